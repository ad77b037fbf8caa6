// The catalogue's process-wide state (see catalogueState.h).

#include "internal/catalogueState.h"

namespace kivocat::internal {

namespace {

struct stateS {
    std::map<std::u16string, ruleS> m_rules; // by folded owner, "\n", folded member
    std::map<const mzIUnknown*, std::u16string> m_live;
    std::map<std::u16string, int> m_labels;
    inventoryS m_inventory;
};

stateS& state() {
    static stateS* const instance = new stateS;
    return *instance;
}

std::u16string ruleKey(std::u16string_view owner, std::u16string_view member) {
    return foldName(owner) + u"\n" + foldName(member);
}

} // namespace

std::recursive_mutex& lock() {
    static std::recursive_mutex* const instance = new std::recursive_mutex;
    return *instance;
}

ruleS& rule(std::u16string_view owner, std::u16string_view member) {
    std::lock_guard guard(lock());
    return state().m_rules[ruleKey(owner, member)];
}

ruleS* ruleFor(const scriptObjectC& object, std::u16string_view member) {
    std::lock_guard guard(lock());
    auto& rules = state().m_rules;
    if (rules.empty()) {
        return nullptr;
    }
    for (const std::u16string& owner : {object.label(), object.className()}) {
        const auto it = rules.find(ruleKey(owner, member));
        if (it != rules.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

void clearRules() {
    std::lock_guard guard(lock());
    state().m_rules.clear();
}

void addLive(const mzIUnknown* object, const std::u16string& label) {
    std::lock_guard guard(lock());
    state().m_live[object] = label;
}

void removeLive(const mzIUnknown* object) {
    std::lock_guard guard(lock());
    state().m_live.erase(object);
}

std::optional<std::u16string> liveLabel(const mzIUnknown* object) {
    std::lock_guard guard(lock());
    const auto it = state().m_live.find(object);
    if (it == state().m_live.end()) {
        return std::nullopt;
    }
    return it->second;
}

int liveCount() {
    std::lock_guard guard(lock());
    return int(state().m_live.size());
}

void resetLabels() {
    std::lock_guard guard(lock());
    state().m_labels.clear();
}

inventoryS& inventory() {
    return state().m_inventory;
}

bool isAbsent(std::u16string_view name) {
    std::lock_guard guard(lock());
    return state().m_inventory.m_absent.count(foldName(name)) != 0;
}

} // namespace kivocat::internal

namespace kivocat {

std::u16string nextLabel(std::u16string_view base) {
    std::lock_guard guard(internal::lock());
    const int n = ++internal::state().m_labels[std::u16string(base)];
    return std::u16string(base) + u"#" + fromUtf8(std::to_string(n));
}

} // namespace kivocat
