// The in-memory registry of os/osRegistry.h: one map from (root, folded key, folded value name)
// to the value, guarded by one mutex.

#include "os/osRegistry.h"

#include "os/osModule.h"

#include <map>
#include <mutex>
#include <tuple>

namespace {

using entryKeyT = std::tuple<osRegistryRootE, std::u16string, std::u16string>;
using tableT = std::map<entryKeyT, osRegistryValueS>;

// Folds only A to Z, independent of any locale; other letters keep their case, so "Ä" and "ä"
// remain different names.
std::u16string folded(std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& unit : result) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return result;
}

// Every lookup, store and erase builds its key here, so differently cased spellings meet in one
// entry.
entryKeyT entryKey(osRegistryRootE root, std::u16string_view key, std::u16string_view name) {
    return {root, folded(key), folded(name)};
}

// Held for every use of table(), including the swaps of osRegistryScopeC.
std::mutex s_mutex;

// Never destroyed: exit-time code may still read the registry.
tableT& table() {
    static tableT* entries = [] {
        auto* made = new tableT();
        osKeepForProcessLife(made);
        return made;
    }();
    return *entries;
}

} // namespace

struct osRegistryScopeC::savedS {
    tableT m_entries;
};

std::optional<osRegistryValueS> osRegQueryValue(osRegistryRootE root, std::u16string_view key,
                                                std::u16string_view valueName) {
    std::lock_guard<std::mutex> lock(s_mutex);
    auto found = table().find(entryKey(root, key, valueName));
    if (found == table().end()) {
        return std::nullopt;
    }
    // Copied while the lock is held, so later writes do not touch the caller's value.
    return found->second;
}

void osRegSetValue(osRegistryRootE root, std::u16string_view key, std::u16string_view valueName,
                   osRegistryValueS value) {
    std::lock_guard<std::mutex> lock(s_mutex);
    table()[entryKey(root, key, valueName)] = std::move(value);
}

void osRegDeleteValue(osRegistryRootE root, std::u16string_view key,
                      std::u16string_view valueName) {
    std::lock_guard<std::mutex> lock(s_mutex);
    table().erase(entryKey(root, key, valueName));
}

osRegistryScopeC::osRegistryScopeC() : m_saved(new savedS) {
    std::lock_guard<std::mutex> lock(s_mutex);
    // The new savedS is empty, so the swap both sets the old entries aside and leaves an empty
    // registry for the scope.
    m_saved->m_entries.swap(table());
}

osRegistryScopeC::~osRegistryScopeC() {
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Brings the old entries back; whatever was written during the scope lands in m_saved and
        // goes with it. Nested scopes must therefore end in reverse order, or an outer table is
        // put back too early.
        table().swap(m_saved->m_entries);
    }
    delete m_saved;
}
