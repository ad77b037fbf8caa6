// The catalogue's journal: one process-wide record of every call its objects had (object,
// member, flags, arguments, answer or error) and of its notes (load warnings), which tests
// read as text lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kivocat {

/// One journal entry. A note has no flags and its text in outcome.
struct journalEntryS {
    uint64_t seq;
    std::u16string label;
    std::u16string member; // as the caller spelled it
    uint32_t flags;
    std::vector<std::u16string> args; // rendered tokens
    bool failed;
    bool note;
    std::u16string outcome;   // rendered answer, "code source: description", or the note's text
    std::thread::id thread{}; // the thread that made the call (set when the entry is added)
};

/// The journal. Entries stay until reset (a server stop keeps them). Any thread; the
/// catalogue's lock guards it.
class journalC {
public:
    /// Lines "label.Member(arg, arg) -> answer", "label.Member(...) !! 1 catalogue: text"
    /// (" async" before the arrow for flags 513), notes "label: text", oldest first.
    std::vector<std::string> lines() const;
    /// The lines of one object label, of one member (ASCII case ignored), or since a mark.
    std::vector<std::string> linesOf(std::u16string_view label) const;
    std::vector<std::string> linesOfMember(std::u16string_view label,
                                           std::u16string_view member) const;
    std::vector<std::string> linesSince(uint64_t mark) const;
    /// The sequence number the next entry will get.
    uint64_t mark() const;
    std::vector<journalEntryS> entries() const;

    void add(journalEntryS entry);
    void note(std::u16string label, std::u16string text);
    void clear();

    static std::string render(const journalEntryS& entry);

private:
    std::vector<journalEntryS> m_entries;
    uint64_t m_next = 1;
};

/// The process-wide journal.
journalC& journal();

} // namespace kivocat
