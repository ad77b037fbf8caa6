// The script object double: its members count their calls before they answer.

#include "scriptDouble.h"

#include <utility>

namespace testSupport {

namespace {

// Works on its own copy and shifts A to Z only, so "GetItem" and "GETITEM" both become "getitem"
// while an umlaut stays as it is. Counting and asking must both go through it, or their keys would
// not meet.
std::u16string folded(std::u16string name) {
    for (char16_t& unit : name) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return name;
}

} // namespace

scriptDoubleC::scriptDoubleC()
    : m_object(kivocat::makeObject(kivocat::nextLabel(u"test.script"))),
      m_calls(std::make_shared<std::map<std::u16string, int>>()) {}

scriptDoubleC& scriptDoubleC::reply(const std::u16string& member, kivocat::variantC value) {
    return replyWith(member, [value](kivocat::callS&) { return value; });
}

scriptDoubleC& scriptDoubleC::replyWith(const std::u16string& member, kivocat::handlerT handler) {
    // The handler lives inside the object, which a script may hold longer than the doubles do.
    // With a weak reference it then still answers and just stops counting.
    std::weak_ptr<std::map<std::u16string, int>> counts = m_calls;
    m_object->method(
        member,
        [counts, key = folded(member), handler = std::move(handler)](kivocat::callS& call) {
            // Counted before the handler runs, so a call that the handler fails counts too. A
            // member's first call starts from 0.
            if (const auto shared = counts.lock()) {
                ++(*shared)[key];
            }
            return handler(call);
        },
        kivocat::kAnyCount);
    return *this;
}

scriptDoubleC& scriptDoubleC::fail(const std::u16string& member, kivocat::errorS error) {
    return replyWith(member, [error](kivocat::callS& call) -> kivocat::variantC {
        // No return follows, so fail must not come back normally.
        call.fail(error.code, error.source, error.description);
    });
}

int scriptDoubleC::callsOf(const std::u16string& member) const {
    const auto found = m_calls->find(folded(member));
    // find rather than operator[], so that asking for an uncalled member adds no entry.
    return found == m_calls->end() ? 0 : found->second;
}

int scriptDoubleC::calls() const {
    int total = 0;
    for (const auto& entry : *m_calls) {
        total += entry.second;
    }
    return total;
}

} // namespace testSupport
