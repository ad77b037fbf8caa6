// The catalogue's journal: entries of calls and notes, and their text lines.

#include "kivocat/Journal.h"

#include "internal/catalogueState.h"
#include "kivocat/Variant.h"
#include "kivocore/mzIDispatch.h"

namespace kivocat {

journalC& journal() {
    static journalC* const instance = new journalC;
    return *instance;
}

std::string journalC::render(const journalEntryS& entry) {
    if (entry.note) {
        return toUtf8(entry.label + u": " + entry.outcome);
    }
    std::u16string line = entry.label + u"." + entry.member + u"(";
    for (size_t i = 0; i < entry.args.size(); ++i) {
        line += (i == 0 ? u"" : u", ") + entry.args[i];
    }
    line += u")";
    if ((entry.flags & kDispatchAsync) != 0) {
        line += u" async";
    }
    line += (entry.failed ? u" !! " : u" -> ") + entry.outcome;
    return toUtf8(line);
}

std::vector<std::string> journalC::lines() const {
    return linesSince(0);
}

std::vector<std::string> journalC::linesOf(std::u16string_view label) const {
    std::lock_guard guard(internal::lock());
    std::vector<std::string> out;
    for (const journalEntryS& entry : m_entries) {
        if (entry.label == label) {
            out.push_back(render(entry));
        }
    }
    return out;
}

std::vector<std::string> journalC::linesOfMember(std::u16string_view label,
                                                 std::u16string_view member) const {
    std::lock_guard guard(internal::lock());
    std::vector<std::string> out;
    for (const journalEntryS& entry : m_entries) {
        if (entry.label == label && !entry.note && sameName(entry.member, member)) {
            out.push_back(render(entry));
        }
    }
    return out;
}

std::vector<std::string> journalC::linesSince(uint64_t mark) const {
    std::lock_guard guard(internal::lock());
    std::vector<std::string> out;
    for (const journalEntryS& entry : m_entries) {
        if (entry.seq >= mark) {
            out.push_back(render(entry));
        }
    }
    return out;
}

uint64_t journalC::mark() const {
    std::lock_guard guard(internal::lock());
    return m_next;
}

std::vector<journalEntryS> journalC::entries() const {
    std::lock_guard guard(internal::lock());
    return m_entries;
}

void journalC::add(journalEntryS entry) {
    std::lock_guard guard(internal::lock());
    entry.seq = m_next++;
    entry.thread = std::this_thread::get_id();
    m_entries.push_back(std::move(entry));
}

void journalC::note(std::u16string label, std::u16string text) {
    add({0, std::move(label), {}, 0, {}, false, true, std::move(text)});
}

void journalC::clear() {
    std::lock_guard guard(internal::lock());
    m_entries.clear();
}

} // namespace kivocat
