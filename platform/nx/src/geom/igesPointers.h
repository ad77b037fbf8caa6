// The pointers between an IGES file's directory and parameter sections. Each directory entry
// (two records) points to the first record of its parameter data and gives their count; each
// parameter record points back to its entry. The kernel's reader pairs them up by itself and
// loads a file whose pointers lead outside the sections without a word (or blames another
// entry), so they are checked from the records' fixed columns before it looks at the model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nxstandin {

/* The records of an IGES file's sections, in file order (the n-th directory record is D<n>,
   the n-th parameter record P<n>); views into the text, which must outlive them. */
struct igesSectionsS {
    std::vector<std::string_view> global;
    std::vector<std::string_view> directory;
    std::vector<std::string_view> parameters;
    bool terminated = false; // the terminate record closes the file
};

igesSectionsS igesSectionsOf(std::string_view text);

/* The integer a right-justified field of the record holds (columns from 0), none when it holds
   something else. */
std::optional<long long> igesField(std::string_view record, size_t column, size_t width);

/* The first pointer of the IGES text that leads outside its section, named by the directory
   entry it belongs to ("D5: its parameter data pointer 999 is past the parameter section,
   which ends at P49"), "" when every numeric pointer stays inside. A field that holds no
   number is left to the reader, which names it, and so is parameter data missing from a file
   cut short (without its terminate record). */
std::string igesPointerProblem(const std::string& text);

} // namespace nxstandin
