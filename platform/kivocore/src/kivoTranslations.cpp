// The core library's translation catalogue: the tests' entries, and the English table read once
// from "translations_en.txt" in the library's own folder.

#include "internal/kivoTranslations.h"

#include "os/osEnvironment.h"
#include "os/osModule.h"
#include "os/osText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

namespace {

// Entries added at run time, looked up by the pair of domain and text. They are kept apart from
// the English table, which needs no lock because it does not change once read.
struct catalogueS {
    std::mutex lock;
    kivoTranslationTableT entries; // guarded
};

catalogueS& catalogue() {
    // Never deleted, so the catalogue stays usable for code that still runs while the process ends
    // and static objects are destroyed.
    static auto* const instance = new catalogueS;
    return *instance;
}

// An address inside this library, to find its file by.
const int kLibraryAnchor = 0;

std::string shippedTablePath() {
    const std::filesystem::path library(osModulePathOfAddress(&kLibraryAnchor));
    return (library.parent_path() / "translations_en.txt").string();
}

const kivoTranslationTableT& englishTable() {
    // The initialiser runs once, on the first call, even when several threads arrive together.
    // Errors are therefore printed a single time, and a missing or partly bad file still leaves a
    // table to search, with the entries that could be read.
    static const kivoTranslationTableT* const table = [] {
        std::string errors;
        auto* read =
            new kivoTranslationTableT(kivoReadTranslationTable(shippedTablePath(), &errors));
        if (!errors.empty()) {
            std::fprintf(stderr, "KivoCore translations: %s", errors.c_str());
        }
        return read;
    }();
    return *table;
}

// Also removes '\r', because the file is read in binary mode and lines ending in CR LF keep it.
// The result is a view into text and lives no longer than that.
std::string_view tableTrimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The quoted text at the start of rest, unescaped; rest moves behind the closing quote.
std::optional<std::string> quoted(std::string_view& rest) {
    // On each failure rest stays as it was; it moves only once the closing quote is found.
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // A backslash as the last character leaves the quote open, so this ends in the same
        // failure as a missing closing quote.
        if (++i == rest.size()) {
            break;
        }
        switch (rest[i]) {
        case 'n':
            text.push_back('\n');
            break;
        case 't':
            text.push_back('\t');
            break;
        case '"':
        case '\\':
            text.push_back(rest[i]);
            break;
        default:
            // An unknown escape rejects the whole text, so a typing error shows up as a reported
            // line and not as a wrong translation.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// One entry line: the source and its translation; nothing when the line has another form.
std::optional<std::pair<std::string, std::string>> entryOf(std::string_view line) {
    // quoted moves line forward, so each step below sees only what the step before has left.
    std::optional<std::string> source = quoted(line);
    line = tableTrimmed(line);
    if (!source || line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    line = tableTrimmed(line.substr(1));
    std::optional<std::string> translation = quoted(line);
    // Only blanks may follow the translation: a line such as "a" = "b" # note is refused.
    if (!translation || !tableTrimmed(line).empty()) {
        return std::nullopt;
    }
    return std::make_pair(std::move(*source), std::move(*translation));
}

std::u16string tableText(std::string_view utf8) {
    return osMultiByteToWide(osCodePage::Utf8, utf8);
}

} // namespace

// A bad line adds one message with file name and line number, and reading goes on, so the table
// holds all good entries even when errors is filled. Messages are appended to *errors, which must
// not be null.
kivoTranslationTableT kivoReadTranslationTable(const std::string& path, std::string* errors) {
    kivoTranslationTableT table;
    std::ifstream file(path, std::ios::binary);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!file) {
        *errors += name + ": cannot be read\n";
        return table;
    }
    // Stays empty until the first [domain] line; entries before it are reported and not stored.
    std::optional<std::u16string> domain;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        const std::string where = name + ":" + std::to_string(number) + ": ";
        const std::string_view text = tableTrimmed(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        // The size test keeps "[]" from opening a domain without a name; that line falls through
        // and is reported as a malformed entry.
        if (text.front() == '[' && text.back() == ']' && text.size() > 2) {
            domain = tableText(text.substr(1, text.size() - 2));
            continue;
        }
        // When a domain has the same source twice, emplace keeps the first translation and the
        // second is only reported.
        const auto entry = entryOf(text);
        if (!entry) {
            *errors +=
                where + "expected \"source\" = \"translation\", found " + std::string(text) + "\n";
        } else if (!domain) {
            *errors += where + "an entry outside any [domain] section\n";
        } else if (!table
                        .emplace(std::make_pair(*domain, tableText(entry->first)),
                                 tableText(entry->second))
                        .second) {
            *errors += where + "a second entry for \"" + entry->first + "\"\n";
        }
    }
    return table;
}

// Added entries win over the shipped table. When nothing is found, *translation is left untouched.
bool kivoFindTranslation(const std::u16string& domain, const std::u16string& text,
                         std::u16string* translation) {
    {
        catalogueS& c = catalogue();
        // Held for the lookup and the copy only, and given up before the English table is used,
        // whose first use reads a file.
        std::lock_guard guard(c.lock);
        const auto it = c.entries.find({domain, text});
        if (it != c.entries.end()) {
            *translation = it->second;
            return true;
        }
    }
    // For this language the English table is neither searched nor loaded; only the added entries
    // above can answer.
    if (osUserLanguage() == "de") {
        return false;
    }
    const kivoTranslationTableT& english = englishTable();
    const auto it = english.find({domain, text});
    if (it == english.end()) {
        return false;
    }
    *translation = it->second;
    return true;
}

// A null domain clears all added entries. A null text or translation with a valid domain changes
// nothing, and a repeated pair replaces the earlier translation, unlike a repeated line in a table
// file.
extern "C" __attribute__((visibility("default"))) void
kivoTestAddTranslation(const char16_t* domain, const char16_t* text, const char16_t* translation) {
    catalogueS& c = catalogue();
    std::lock_guard guard(c.lock);
    if (domain == nullptr) {
        c.entries.clear();
        return;
    }
    if (text != nullptr && translation != nullptr) {
        c.entries[{domain, text}] = translation;
    }
}

// Returns the number of entries read, not of errors. With capacity 0 the buffer is not touched.
extern "C" __attribute__((visibility("default"))) uint32_t
kivoTestReadTranslationTable(const char* path, char* errors, uint32_t capacity) {
    std::string found;
    const kivoTranslationTableT table = kivoReadTranslationTable(path, &found);
    if (capacity > 0) {
        // One place is kept for the closing zero: a capacity of 8 takes at most 7 characters of
        // the messages.
        const size_t length = std::min<size_t>(found.size(), capacity - 1);
        found.copy(errors, length);
        errors[length] = '\0';
    }
    return static_cast<uint32_t>(table.size());
}

// Looks at the English table only, whatever the user's language or the added entries. The pointer
// stays valid because that table is never freed or changed; domain and text must not be null.
extern "C" __attribute__((visibility("default"))) const char16_t*
kivoTestShippedTranslation(const char16_t* domain, const char16_t* text) {
    const kivoTranslationTableT& english = englishTable();
    const auto it = english.find({domain, text});
    return it != english.end() ? it->second.c_str() : nullptr;
}
