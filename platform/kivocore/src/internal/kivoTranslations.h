// The core library's translation catalogue: a small table of translations by domain, which
// the string service's translate consults. Tests fill it through kivoTestAddTranslation.
#pragma once

#include <string>

// The translation of text in domain; false when the table has none.
bool kivoFindTranslation(const std::u16string& domain, const std::u16string& text,
                         std::u16string* translation);
