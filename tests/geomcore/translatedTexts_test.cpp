// Every literal text the program hands to its translator, found in the sources: each has an
// English text in the table shipped with the core library, keeps its placeholders there, is
// UTF-8, and reaches an English user in English and a German user unchanged.
#include "buildercommon/nxText.h"
#include "link/scriptModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace {

namespace fs = std::filesystem;

// The calls that hand their literal argument to a translator, and the domain it lands in; the
// two markers stand for literals of tables and named constants that reach zTR or the static
// domain later.
struct translatorS {
    const char* call;
    const char16_t* domain;
};
constexpr translatorS kTranslators[] = {
    {"zTR", u"vormnx1926_64"},
    {"zTRLiteral", u"vormnx1926_64"},
    {"nxCommandError", u"vormnx1926_64"},
    {"translateStaticResourceText", u"RurEvoZurido_md"},
    {"staticResourceLiteral", u"RurEvoZurido_md"},
};

struct literalS {
    const char16_t* domain;
    std::string text; // the bytes the program holds
    std::string where;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The source with its comments blanked out (line breaks kept), string and character literals
// untouched.
std::string withoutComments(const std::string& source) {
    std::string out = source;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote; ++i) {
                i += out[i] == '\\' ? 1 : 0;
            }
        } else if (out.compare(i, 2, "//") == 0) {
            for (; i < out.size() && out[i] != '\n'; ++i) {
                out[i] = ' ';
            }
        } else if (out.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            for (; i < end; ++i) {
                out[i] = out[i] == '\n' ? '\n' : ' ';
            }
            --i;
        }
    }
    return out;
}

// The bytes of a literal's body with the C escapes the sources use resolved.
std::string unescaped(const std::string& body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 == body.size()) {
            out.push_back(body[i]);
            continue;
        }
        const char c = body[++i];
        if (c == 'x') {
            size_t used = 0;
            out.push_back(static_cast<char>(std::stoi(body.substr(i + 1, 2), &used, 16)));
            i += used;
        } else {
            out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
        }
    }
    return out;
}

int lineOf(const std::string& source, size_t offset) {
    return 1 + static_cast<int>(std::count(source.begin(), source.begin() + offset, '\n'));
}

bool isNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

size_t skipBlanks(const std::string& source, size_t at) {
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])) != 0) {
        ++at;
    }
    return at;
}

// The literals that follow "(" at at, joined as the compiler joins adjacent literals; empty
// when the argument starts with something else.
std::optional<std::string> literalArgument(const std::string& source, size_t at) {
    at = skipBlanks(source, at);
    if (at == source.size() || source[at] != '(') {
        return std::nullopt;
    }
    std::optional<std::string> text;
    for (at = skipBlanks(source, at + 1); at < source.size() && source[at] == '"';
         at = skipBlanks(source, at + 1)) {
        const size_t begin = ++at;
        for (; at < source.size() && source[at] != '"'; ++at) {
            at += source[at] == '\\' ? 1 : 0;
        }
        text = text.value_or("") + unescaped(source.substr(begin, at - begin));
    }
    return text;
}

// Every literal argument of a translator call in the sources under root.
std::vector<literalS> translatedLiterals(const fs::path& root) {
    std::vector<literalS> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") {
            continue;
        }
        const std::string source = withoutComments(readFile(entry.path()));
        for (const translatorS& translator : kTranslators) {
            const std::string name = translator.call;
            for (size_t at = source.find(name); at != std::string::npos;
                 at = source.find(name, at + 1)) {
                const size_t behind = at + name.size();
                if ((at > 0 && isNamePart(source[at - 1])) ||
                    (behind < source.size() && isNamePart(source[behind]))) {
                    continue;
                }
                if (std::optional<std::string> text = literalArgument(source, behind)) {
                    found.push_back({translator.domain, *text,
                                     fs::relative(entry.path(), root).string() + ":" +
                                         std::to_string(lineOf(source, at))});
                }
            }
        }
    }
    return found;
}

// The placeholders of a text in order of their number: "%1" ... "%99", "%s", "%d".
std::vector<std::string> placeholders(const std::string& text) {
    static const std::regex placeholder("%(?:[0-9]{1,2}|s|d)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string utf8(const std::u16string& text) {
    return mzComStringC::fromUtf16(text.c_str(), static_cast<int32_t>(text.size())).toUtf8();
}

mzComStringC translatedBy(const literalS& literal) {
    return std::u16string(literal.domain) == u"vormnx1926_64"
               ? zTR(literal.text.c_str())
               : KivoCadComm::translateStaticResourceText(literal.text.c_str());
}

class translatedTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        literals() = translatedLiterals(fs::path(VORMNX_SOURCE_DIR) / "src");
    }
    static std::vector<literalS>& literals() {
        static std::vector<literalS> found;
        return found;
    }
    const std::vector<literalS>& m_literals = literals();
};

TEST_F(translatedTexts, theSourcesAreWalkedWithTheirTablesAndConstants) {
    const auto has = [&](const char16_t* domain, const char* text) {
        return std::any_of(m_literals.begin(), m_literals.end(), [&](const literalS& l) {
            return std::u16string(l.domain) == domain && l.text == text;
        });
    };
    EXPECT_TRUE(has(u"vormnx1926_64", "Fehler in ")) << "a direct zTR call";
    EXPECT_TRUE(has(u"vormnx1926_64", "Seedpart kann nicht geöffnet werden"))
        << "a call over lines";
    EXPECT_TRUE(has(u"vormnx1926_64", "NX kann nicht gesperrt werden")) << "a named constant";
    EXPECT_TRUE(has(u"vormnx1926_64", "Stop in DocOnSave. Datei: %1")) << "a table row";
    EXPECT_TRUE(has(u"RurEvoZurido_md", "Bohrungen erzeugen")) << "a table of the static domain";
    EXPECT_FALSE(has(u"vormnx1926_64", "Konnte die STP214-Einstellungsdatei nicht finden. "))
        << "adjacent literals are one text";
}

TEST_F(translatedTexts, everyLiteralHasAnEnglishTextWithItsPlaceholders) {
    for (const literalS& literal : m_literals) {
        const std::string label = literal.where + " \"" + literal.text + "\"";
        const mzComStringC source = mzComStringC::fromUtf8(literal.text.c_str());
        EXPECT_EQ(source.toUtf8(), literal.text) << label << ": not UTF-8";
        const std::u16string units = source.toStdWString();
        const std::optional<std::u16string> english =
            kivoCoreTestAccess::shippedTranslation(literal.domain, units.c_str());
        if (!english) {
            ADD_FAILURE() << label << ": no English text";
            continue;
        }
        EXPECT_FALSE(english->empty()) << label;
        EXPECT_EQ(placeholders(utf8(*english)), placeholders(literal.text)) << label;
    }
}

TEST_F(translatedTexts, englishUsersGetTheTableAndGermanUsersTheSource) {
    for (const literalS& literal : m_literals) {
        const std::string label = literal.where + " \"" + literal.text + "\"";
        const mzComStringC source = mzComStringC::fromUtf8(literal.text.c_str());
        const std::u16string units = source.toStdWString();
        const std::optional<std::u16string> english =
            kivoCoreTestAccess::shippedTranslation(literal.domain, units.c_str());
        {
            testSupport::scopedEnvironmentC language("LC_ALL", "en_US.UTF-8");
            EXPECT_EQ(translatedBy(literal).toUtf8(), utf8(english.value_or(u"(none)"))) << label;
        }
        testSupport::scopedEnvironmentC language("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(translatedBy(literal).toUtf8(), literal.text) << label;
    }
}

} // namespace
