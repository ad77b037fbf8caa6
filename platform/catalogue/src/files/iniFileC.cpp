// The catalogue's INI files (see iniFileC.h): the line rules of the reader and the writer.

#include "internal/iniFileC.h"

#include <fstream>
#include <sstream>

namespace kivocat::internal {

namespace {

// Carriage returns count as blanks because the reader splits at line feeds only; without this, a
// CRLF file would leave one at the end of every value.
std::u16string_view trim(std::u16string_view text) {
    const auto blank = [](char16_t u) { return u == u' ' || u == u'\t' || u == u'\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// An empty line counts as a comment too. The reader asks this first, so the code after it may use
// front() and back() on the line.
bool isComment(std::u16string_view line) {
    return line.empty() || line.front() == u'#' || line.front() == u';';
}

// The value of "Key = value": empty text, a quoted text, a typed token or plain text.
bool parseValue(std::u16string_view text, variantC* out, std::string* message) {
    // Only quoted and bracketed values go through parseToken; the rest stays text. So 'n = 3'
    // gives the text 3, and 'n = <i4 3>' the integer.
    if (text.empty()) {
        *out = variantC(u"");
        return true;
    }
    if (text.front() == u'"') {
        if (!parseToken(text, out)) {
            *message = "unterminated quoted value";
            return false;
        }
        return true;
    }
    // Both ends must fit: '<b' stays plain text, while '<b>' has to parse as a token or the line
    // is an error.
    if (text.front() == u'<' && text.back() == u'>') {
        if (!parseToken(text, out)) {
            *message = "bad typed value " + toUtf8(text);
            return false;
        }
        return true;
    }
    *out = variantC(std::u16string(text));
    return true;
}

struct parserS {
    const std::string& m_file;
    iniFileC& m_target;
    std::vector<std::string>& m_warnings;
    std::u16string m_section;
    bool m_inSection = false;
};

std::string at(const std::string& file, int line, const std::string& message) {
    return file + ":" + std::to_string(line) + ": " + message;
}

} // namespace

// Reads into a local file and moves it out at the end, so a failed parse leaves *out and *warnings
// untouched. The first bad line stops the reading; a duplicate key only adds a note. On success
// *warnings is replaced, not extended.
bool iniFileC::parse(std::string_view bytes, const std::string& fileName, iniFileC* out,
                     std::string* error, std::vector<std::string>* warnings) {
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a '[' or a comment
    // sign there.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    iniFileC file;
    std::vector<std::string> notes;
    std::u16string section;
    bool inSection = false;
    int number = 0;
    const std::u16string text = fromUtf8(bytes);
    size_t start = 0;
    // With <= the loop also runs for an empty text and for the empty rest after a final line feed,
    // both skipped as empty lines. A last line without a line feed sets start to size + 1, which
    // ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        const std::u16string_view line = trim(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        ++number;
        if (isComment(line)) {
            continue;
        }
        if (line.front() == u'[') {
            if (line.back() != u']' || line.size() < 3) {
                *error = at(fileName, number, "bad section header " + toUtf8(line));
                return false;
            }
            // The header creates its section at once, so one without keys is still written. A name
            // seen before, in either case, leads back to the first section of that name and later
            // keys join it.
            section = std::u16string(trim(line.substr(1, line.size() - 2)));
            (void)file.sectionFor(section);
            inSection = true;
            continue;
        }
        // The first equals sign divides the line, so 'a = b=c' is key a with the text b=c.
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos || trim(line.substr(0, equals)).empty()) {
            *error = at(fileName, number, "expected 'key = value', found " + toUtf8(line));
            return false;
        }
        std::u16string_view key = trim(line.substr(0, equals));
        if (!inSection) {
            *error = at(fileName, number, "key '" + toUtf8(key) + "' outside any section");
            return false;
        }
        variantC value;
        std::string message;
        if (!parseValue(trim(line.substr(equals + 1)), &value, &message)) {
            *error = at(fileName, number, message);
            return false;
        }
        const bool isArray = key.size() > 2 && key.substr(key.size() - 2) == u"[]";
        if (isArray) {
            key = trim(key.substr(0, key.size() - 2));
        }
        bool existed = false;
        iniEntryS& entry = file.entryFor(section, key, &existed);
        // Repeated 'k[]' lines build one array and are no duplicates. Past this branch the entry
        // is either new and single, or gets replaced with a note: a single value by another or by
        // an array starting with this element, an array by a single value.
        if (isArray && (!existed || entry.isArray)) {
            entry.isArray = true;
            entry.elements.push_back(std::move(value));
            continue;
        }
        if (existed) {
            notes.push_back(at(fileName, number,
                               "duplicate key '" + toUtf8(key) + "' in [" + toUtf8(section) +
                                   "], the later one wins"));
        }
        // A replaced entry keeps its first place and spelling: 'a = 1' and then 'A = 2' leaves one
        // entry a with the text 2.
        entry.isArray = isArray;
        entry.elements.clear();
        if (isArray) {
            entry.elements.push_back(std::move(value));
            entry.value = variantC();
        } else {
            entry.value = std::move(value);
        }
    }
    *out = std::move(file);
    if (warnings != nullptr) {
        *warnings = std::move(notes);
    }
    return true;
}

bool iniFileC::load(const std::filesystem::path& path, iniFileC* out, std::string* error,
                    std::vector<std::string>* warnings) {
    // Binary mode keeps the bytes as they are; parse deals with the mark and the line ends itself.
    // An empty file parses to no sections.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        *error = path.filename().string() + ":0: cannot read " + path.string();
        return false;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return parse(bytes.str(), path.filename().string(), out, error, warnings);
}

// Appends an empty section when no name fits, so a lookup that must not change the file belongs in
// find.
iniSectionS& iniFileC::sectionFor(std::u16string_view name) {
    for (iniSectionS& section : m_sections) {
        if (sameName(section.name, name)) {
            return section;
        }
    }
    m_sections.push_back({std::u16string(name), {}});
    return m_sections.back();
}

// Creates the section as well as the entry when they are missing. The caller learns from *existed
// whether it is about to overwrite something.
iniEntryS& iniFileC::entryFor(std::u16string_view section, std::u16string_view key, bool* existed) {
    iniSectionS& s = sectionFor(section);
    for (iniEntryS& entry : s.entries) {
        if (sameName(entry.key, key)) {
            *existed = true;
            return entry;
        }
    }
    *existed = false;
    s.entries.push_back({std::u16string(key), {}, false, {}});
    return s.entries.back();
}

// Adds nothing, unlike entryFor. The pointer leads into this file's own entry and is null when the
// section or the key is missing.
const iniEntryS* iniFileC::find(std::u16string_view section, std::u16string_view key) const {
    for (const iniSectionS& s : m_sections) {
        if (!sameName(s.name, section)) {
            continue;
        }
        for (const iniEntryS& entry : s.entries) {
            if (sameName(entry.key, key)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void iniFileC::set(std::u16string_view section, std::u16string_view key, variantC value) {
    bool existed = false;
    iniEntryS& entry = entryFor(section, key, &existed);
    // An entry uses either value or elements, as isArray says; set and setArray both reset the
    // unused one, so no old content lingers after a change of form.
    entry.isArray = false;
    entry.elements.clear();
    entry.value = std::move(value);
}

void iniFileC::setArray(std::u16string_view section, std::u16string_view key,
                        std::vector<variantC> elements) {
    bool existed = false;
    iniEntryS& entry = entryFor(section, key, &existed);
    entry.isArray = true;
    entry.value = variantC();
    entry.elements = std::move(elements);
}

bool iniFileC::remove(std::u16string_view section, std::u16string_view key) {
    for (iniSectionS& s : m_sections) {
        if (!sameName(s.name, section)) {
            continue;
        }
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
            if (sameName(it->key, key)) {
                // Erasing invalidates the iterator, so the loop must end here. The section stays
                // even when this was its last entry, and write still puts out its header.
                s.entries.erase(it);
                return true;
            }
        }
    }
    return false;
}

std::vector<std::u16string> iniFileC::keys(std::u16string_view section,
                                           std::u16string_view prefix) const {
    std::vector<std::u16string> out;
    const std::u16string folded = foldName(prefix);
    for (const iniSectionS& s : m_sections) {
        if (!sameName(s.name, section)) {
            continue;
        }
        for (const iniEntryS& entry : s.entries) {
            // Both sides are folded, so case does not matter. A key shorter than the prefix
            // compares unequal, and an empty prefix fits every key. The answer keeps the stored
            // spelling and order.
            if (foldName(entry.key).compare(0, folded.size(), folded) == 0) {
                out.push_back(entry.key);
            }
        }
    }
    return out;
}

namespace {

// A value as the reader reads it back: plain text when it needs no quotes, else its token.
std::u16string valueText(const variantC& value) {
    if (value.kind() != kindE::Str) {
        return value.render();
    }
    const std::u16string& text = value.text();
    // The empty test comes first because front() and back() need a character. A text such as '<i4
    // 3>' gets quotes, or it would read back as an integer; outer blanks would be trimmed away,
    // and a line feed would split the line.
    const bool plain = !text.empty() && text.front() != u' ' && text.back() != u' ' &&
                       text.front() != u'"' && text.front() != u'<' &&
                       text.find_first_of(u"\n\t\\") == std::u16string::npos;
    return plain ? text : value.render();
}

} // namespace

std::string iniFileC::write() const {
    std::u16string out;
    for (const iniSectionS& s : m_sections) {
        out += u"[" + s.name + u"]\n";
        for (const iniEntryS& entry : s.entries) {
            if (!entry.isArray) {
                out += entry.key + u" = " + valueText(entry.value) + u"\n";
                continue;
            }
            // Each element takes a 'key[] = ' line of its own, which parse gathers again in the
            // same order. An array without elements writes nothing.
            for (const variantC& element : entry.elements) {
                out += entry.key + u"[] = " + valueText(element) + u"\n";
            }
        }
    }
    return toUtf8(out);
}

} // namespace kivocat::internal
