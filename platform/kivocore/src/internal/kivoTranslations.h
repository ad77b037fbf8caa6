// The core library's translation catalogue: the texts tests enter by domain, and the English
// table shipped beside the library, which users whose language is not German get.
#pragma once

#include <map>
#include <string>
#include <utility>

// The translation of text in domain; false when there is none for the user's language. A text a
// test entered wins; otherwise a German user (osUserLanguage "de") gets none, every other user
// the English table's entry.
bool kivoFindTranslation(const std::u16string& domain, const std::u16string& text,
                         std::u16string* translation);

// A table of translations by (domain, source text).
using kivoTranslationTableT = std::map<std::pair<std::u16string, std::u16string>, std::u16string>;

// Reads a table file: "[domain]" lines open a domain's section, "\"source\" = \"translation\""
// lines enter a text (escapes \" \\ \n \t), lines starting with '#' and blank lines are skipped.
// A line of another form, an entry outside a section and a repeated source are reported in
// *errors as "file:line: message" and left out; the other lines still count. A missing file
// gives an empty table and the error "file: cannot be read".
kivoTranslationTableT kivoReadTranslationTable(const std::string& path, std::string* errors);
