// The catalogue's INI reader and writer, shared by the option store, "qtrtools.config" and the
// text table: sections and keys compared without case, texts trimmed or quoted, typed values
// in the variant-token syntax, array keys ("Key[] = a"), and errors as "file:line: message".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kivocat/Variant.h"

namespace kivocat::internal {

struct iniEntryS {
    std::u16string key;
    variantC value;                 // a single value (text unless typed)
    bool isArray = false;           // made of "Key[] =" lines
    std::vector<variantC> elements; // the array's values, in file order
};

struct iniSectionS {
    std::u16string name;
    std::vector<iniEntryS> entries; // in file order
};

/// One parsed file. A value type; not locked (its owner's lock guards it).
class iniFileC {
public:
    /// Parses the bytes of the file named fileName (used in messages). On success *out holds
    /// the whole file and warnings the notes of replaced duplicate keys; on failure *error is
    /// "fileName:line: message" and *out is untouched.
    static bool parse(std::string_view bytes, const std::string& fileName, iniFileC* out,
                      std::string* error, std::vector<std::string>* warnings);
    /// Reads and parses the file at path; a missing or unreadable file is an error.
    static bool load(const std::filesystem::path& path, iniFileC* out, std::string* error,
                     std::vector<std::string>* warnings);

    const iniEntryS* find(std::u16string_view section, std::u16string_view key) const;
    void set(std::u16string_view section, std::u16string_view key, variantC value);
    void setArray(std::u16string_view section, std::u16string_view key,
                  std::vector<variantC> elements);
    /// False when there was no such key.
    bool remove(std::u16string_view section, std::u16string_view key);
    /// The keys of section that start with prefix (ASCII case ignored), in file order.
    std::vector<std::u16string> keys(std::u16string_view section, std::u16string_view prefix) const;
    /// The file's text: sections in order, texts quoted where blanks or quotes need it.
    std::string write() const;

private:
    iniSectionS& sectionFor(std::u16string_view name);
    iniEntryS& entryFor(std::u16string_view section, std::u16string_view key, bool* existed);

    std::vector<iniSectionS> m_sections;
};

} // namespace kivocat::internal
