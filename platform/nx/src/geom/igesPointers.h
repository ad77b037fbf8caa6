// The pointers between an IGES file's directory and parameter sections. Each directory entry
// (two records) points to the first record of its parameter data and gives their count; each
// parameter record points back to its entry. The kernel's reader pairs them up by itself and
// loads a file whose pointers lead outside the sections without a word (or blames another
// entry), so they are checked from the records' fixed columns before it looks at the model.
#pragma once

#include <string>

namespace nxstandin {

/* The first pointer of the IGES text that leads outside its section, named by the directory
   entry it belongs to ("D5: its parameter data pointer 999 is past the parameter section,
   which ends at P49"), "" when every numeric pointer stays inside. A field that holds no
   number is left to the reader, which names it, and so is parameter data missing from a file
   cut short (without its terminate record). */
std::string igesPointerProblem(const std::string& text);

} // namespace nxstandin
