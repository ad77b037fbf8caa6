// Tests of the neutral text reader: token kinds, numbers, locations, malformed texts with their
// line and column, and the format's limits.
#include "metaTreeTestSupport.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace metatree {
namespace {

using testing::childTokens;
using testing::parseOrFail;
using testing::treeGuardC;

TEST(neutralTextParserC, readsEveryKindOfNode) {
    treeGuardC tree(parseOrFail(
        "PART(NAME(\"bolt\") TYPE(EXTRUDE) SIZE(12 -0.5 2.5e-3) EMPTY() V(<i4 7>)) NEXT"));
    nodeHandleT part = tree.get();
    EXPECT_EQ(getKind(part), nodeKindE::NameNode);
    EXPECT_EQ(getTag(part), u"PART");
    nodeHandleT name = getFirstChild(part);
    EXPECT_EQ(getString(getFirstChild(name)), u"bolt");
    nodeHandleT type = getNext(name);
    EXPECT_EQ(getKind(getFirstChild(type)), nodeKindE::NameToken);
    EXPECT_EQ(getTag(getFirstChild(type)), u"EXTRUDE");
    nodeHandleT size = getNext(type);
    EXPECT_EQ(getDouble(getSiblingAt(getFirstChild(size), 0)), 12.0);
    EXPECT_EQ(getDouble(getSiblingAt(getFirstChild(size), 1)), -0.5);
    EXPECT_EQ(getDouble(getSiblingAt(getFirstChild(size), 2)), 2.5e-3);
    nodeHandleT empty = getNext(size);
    EXPECT_EQ(getKind(empty), nodeKindE::NameNode);
    EXPECT_EQ(getFirstChild(empty), 0u);
    nodeHandleT variant = getFirstChild(getNext(empty));
    EXPECT_EQ(getVariant(variant), treeVariantC::makeI4(7));
    // The file's top-level nodes form one chain behind the root.
    EXPECT_EQ(getKind(getNext(part)), nodeKindE::NameToken);
    EXPECT_EQ(getParent(getNext(part)), 0u);
    EXPECT_EQ(countChain(part), 2);
}

TEST(neutralTextParserC, keepsWhetherANumberWasWrittenAsAnInteger) {
    struct caseC {
        const char* text;
        const char* rendered;
    };
    const caseC cases[] = {
        {"12", "12"},
        {"-2147483648", "-2147483648"},
        {"2147483647", "2147483647"},
        {"2147483648", "2147483648.0"},
        {"-2147483649", "-2147483649.0"},
        {"-9223372036854775808", "-9223372036854775808.0"},
        {"-18446744073709551615", "-18446744073709551616.0"},
        {"000000000012", "12"},
        {"-0", "0"},
        {"1.0", "1.0"},
        {"5.", "5.0"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"1E3", "1000.0"},
        {"2.5e-3", "0.0025"},
        {"-0.0", "-0.0"},
        {"0.1", "0.1"},
    };
    for (const caseC& c : cases) {
        treeGuardC tree(parseOrFail(std::string("N(") + c.text + ")"));
        EXPECT_EQ(childTokens(tree.get()), std::vector<std::string>{c.rendered}) << c.text;
    }
}

// Reals read as strtod reads them, bit for bit: those of the quick conversion (a mantissa up to
// 2^53, a power of ten up to 22, digits read eight at a time), those just outside it, and long
// or extreme ones.
TEST(neutralTextParserC, readsRealsAsStrtodDoesBitForBit) {
    const char* const texts[] = {
        "0.1",
        "-0.0",
        "1e22",
        "1e23",
        "9007199254740992.0",
        "9007199254740993",
        "9007199254740993.0",
        "123456789012345678",
        "0.12345678",
        "0.123456789",
        "2938.1978571428572",
        "739.02079285714285",
        "1185.8920342857143",
        "12345678.87654321",
        "0.0000000000000000000001",
        "1234567890123456789.0",
        "12345678901234567890.5",
        "3.14159265358979323846264338327950288",
        "2.2250738585072014e-308",
        "4.9e-324",
        "1.7976931348623157e308",
        "0.99999999999999999999",
        "100000000.00000001",
        "-.00000000",
        "1.00000000",
    };
    for (const char* text : texts) {
        const double expected = std::strtod(text, nullptr);
        std::uint64_t expectedBits = 0;
        std::memcpy(&expectedBits, &expected, sizeof expected);
        // Within a node, and alone, its digits ending the text.
        treeGuardC within(parseOrFail(std::string("N(") + text + ")"));
        treeGuardC alone(parseOrFail(text));
        for (nodeHandleT number : {getFirstChild(within.get()), alone.get()}) {
            const double got = getDouble(number);
            std::uint64_t gotBits = 0;
            std::memcpy(&gotBits, &got, sizeof got);
            EXPECT_EQ(gotBits, expectedBits) << text;
        }
    }
}

// Mantissas of 17 to 19 digits, most above 2^53, with every power of ten up to 22 either way
// and beyond: the full-precision reals models are written with. Among this many, dozens round
// to the middle between two doubles on the way.
TEST(neutralTextParserC, readsLongMantissasAsStrtodDoesBitForBit) {
    std::uint64_t state = 20261217;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state;
    };
    std::vector<std::string> texts;
    for (int i = 0; i < 30000; ++i) {
        char text[64];
        if (i % 3 == 0) {
            // A double as written with 17 significant digits.
            std::snprintf(text, sizeof text, "%.17g", static_cast<double>(next() >> 11) / 7.0e5);
        } else {
            const std::uint64_t mantissa =
                next() % 9000000000000000000ull + (i % 3 == 1 ? 100000000000000000ull : 0);
            const int power = static_cast<int>(next() % 51) - 25;
            std::snprintf(text, sizeof text, "%s%llue%d", i % 2 == 0 ? "-" : "",
                          static_cast<unsigned long long>(mantissa), power);
        }
        texts.emplace_back(text);
        if (i % 3 != 1) {
            continue;
        }
        // The same digits with a point in them instead of the exponent.
        std::string digits = std::to_string(next() % 9000000000000000000ull + 1000000000000000ull);
        const std::size_t point = static_cast<std::size_t>(next() % (digits.size() + 1));
        texts.push_back(digits.substr(0, point) + "." + digits.substr(point));
    }
    std::string text = "N(";
    for (const std::string& number : texts) {
        text += number + " ";
    }
    treeGuardC tree(parseOrFail(text + ")"));
    std::size_t at = 0;
    for (nodeHandleT number = getFirstChild(tree.get()); number != 0; number = getNext(number)) {
        ASSERT_LT(at, texts.size());
        const double expected = std::strtod(texts[at].c_str(), nullptr);
        const double got = getDouble(number);
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << texts[at];
        ++at;
    }
    EXPECT_EQ(at, texts.size());
}

TEST(neutralTextParserC, reportsTheLineOfEachNode) {
    // LF, CRLF and a lone CR each end a line; a string may span lines.
    treeGuardC tree(parseOrFail("A(\n  B(1)\r\n  \"two\nlines\" C\r  D(\n# comment\n  2)\n)"));
    nodeHandleT a = tree.get();
    nodeHandleT b = getFirstChild(a);
    nodeHandleT text = getNext(b);
    nodeHandleT c = getNext(text);
    nodeHandleT d = getNext(c);
    EXPECT_EQ(getLocation(a), 1u);
    EXPECT_EQ(getLocation(b), 2u);
    EXPECT_EQ(getLocation(getFirstChild(b)), 2u);
    EXPECT_EQ(getLocation(text), 3u);
    EXPECT_EQ(getLocation(c), 4u);
    EXPECT_EQ(getLocation(d), 5u);
    EXPECT_EQ(getLocation(getFirstChild(d)), 7u);
    treeGuardC made(newIntToken(1));
    EXPECT_EQ(getLocation(made.get()), 0u) << "nodes made otherwise have no line";
}

// Lines are kept as distances from a line of nearby nodes: lines far from it, before or after,
// are kept as well.
TEST(neutralTextParserC, reportsLinesFarApartInOneTree) {
    const std::string farDown(100000, '\n');
    treeGuardC tree(parseOrFail("A(1" + farDown + "2 B(" + farDown + "3)\n4)"));
    nodeHandleT one = getFirstChild(tree.get());
    nodeHandleT two = getNext(one);
    nodeHandleT b = getNext(two);
    EXPECT_EQ(getLocation(tree.get()), 1u);
    EXPECT_EQ(getLocation(one), 1u);
    EXPECT_EQ(getLocation(two), 100001u);
    EXPECT_EQ(getLocation(b), 100001u);
    EXPECT_EQ(getLocation(getFirstChild(b)), 200001u);
    EXPECT_EQ(getLocation(getNext(b)), 200002u);
    // A later tree's lines may lie below the first line its slots' neighbours had.
    treeGuardC high(parseOrFail(std::string(70000, '\n') + "H(1)"));
    treeGuardC low(parseOrFail("L(1 2)"));
    EXPECT_EQ(getLocation(high.get()), 70001u);
    EXPECT_EQ(getLocation(low.get()), 1u);
    EXPECT_EQ(getLocation(getNext(getFirstChild(low.get()))), 1u);
}

// A text of `count` numbers under A(, one a line after `offset` empty lines, each number the
// line it stands on.
std::string numberedLines(int offset, int count) {
    std::string text(static_cast<std::size_t>(offset), '\n');
    text += "A(\n";
    for (int i = 0; i < count; ++i) {
        text += std::to_string(offset + 2 + i) + "\n";
    }
    return text + ")";
}

// Every number of a numberedLines tree lies on the line it names.
void expectNumbersOnTheirLines(nodeHandleT tree, int offset) {
    EXPECT_EQ(getLocation(tree), static_cast<std::uint32_t>(offset + 1));
    for (nodeHandleT number = getFirstChild(tree); number != 0; number = getNext(number)) {
        ASSERT_EQ(getLocation(number), static_cast<std::uint32_t>(getDouble(number)));
    }
}

// Trees of far apart lines take the slots of one another as they are released, while others
// stay alive beside them: each node keeps its own line.
TEST(neutralTextParserC, keepsTheLinesOfTreesThatTakeTheSlotsOfOthers) {
    struct parsedC {
        std::unique_ptr<treeGuardC> tree;
        int offset;
    };
    std::deque<parsedC> alive;
    for (int round = 0; round < 24; ++round) {
        const int offset = (round * 37813) % 150000;
        const int count = 500 + (round * 1217) % 9000;
        alive.push_back(
            {std::make_unique<treeGuardC>(parseOrFail(numberedLines(offset, count))), offset});
        expectNumbersOnTheirLines(alive.back().tree->get(), offset);
        // Two trees of three go at once, and the oldest of those kept once four are: their
        // slots serve the next trees.
        if (round % 3 != 2) {
            alive.pop_back();
        } else if (alive.size() > 4) {
            alive.pop_front();
        }
    }
    for (const parsedC& parsed : alive) {
        expectNumbersOnTheirLines(parsed.tree->get(), parsed.offset);
    }
}

// The slots a thread frees serve that thread's next nodes once the slots it holds already are
// used; a new thread holds none, so within a few thousand nodes it takes back its own.
void expectFreedParsedSlotsHaveNoLine() {
    std::set<std::uint32_t> parsedSlots;
    {
        treeGuardC tree(parseOrFail("A(\n B(1 2)\n C(3)\n)"));
        for (nodeHandleT node = getFirstChild(tree.get()); node != 0; node = getNext(node)) {
            ASSERT_GT(getLocation(node), 1u);
            parsedSlots.insert(static_cast<std::uint32_t>(node));
            for (nodeHandleT token = getFirstChild(node); token != 0; token = getNext(token)) {
                parsedSlots.insert(static_cast<std::uint32_t>(token));
            }
        }
    }
    std::deque<treeGuardC> made; // guards stay in place
    std::size_t reused = 0;
    for (int i = 0; i < 16384 && reused < parsedSlots.size(); ++i) {
        made.emplace_back(newIntToken(i));
        if (parsedSlots.count(static_cast<std::uint32_t>(made.back().get())) != 0) {
            ++reused;
            EXPECT_EQ(getLocation(made.back().get()), 0u) << "slot " << made.back().get();
        }
    }
    EXPECT_EQ(reused, parsedSlots.size()) << "the new nodes take the freed slots";
}

// The parser takes slots for its nodes several at a time; those it does not use go back to the
// thread, so the trees of small texts parsed one after the other lie side by side.
void expectSmallTreesToLieSideBySide() {
    std::deque<treeGuardC> trees;
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    for (int i = 0; i < 1000; ++i) {
        trees.emplace_back(parseOrFail("A(1)"));
        auto slot = static_cast<std::uint32_t>(trees.back().get());
        lowest = std::min(lowest, slot);
        highest = std::max(highest, slot);
    }
    EXPECT_LT(highest - lowest, 2u * 4096u) << "2,000 nodes must not spread over more slots";
}

TEST(neutralTextParserC, slotsTakenAndNotUsedServeTheNextParse) {
    std::thread(expectSmallTreesToLieSideBySide).join();
}

// Lines are kept beside the node records: a slot freed by a parsed node and taken again by a
// node made by a call must not lend the new node the old line.
TEST(neutralTextParserC, aSlotTakenAgainDoesNotKeepTheLineOfItsParsedNode) {
    std::thread(expectFreedParsedSlotsHaveNoLine).join();
}

TEST(neutralTextParserC, skipsByteOrderMarkCommentsAndBlankText) {
    treeGuardC tree(parseOrFail("\xEF\xBB\xBF# head\nA(1 # one\n 2)#tail"));
    EXPECT_EQ(childTokens(tree.get()), (std::vector<std::string>{"1", "2"}));
    for (const char* blank : {"", "  \n\t", "# only a comment", "\xEF\xBB\xBF"}) {
        EXPECT_EQ(parseUtf8(blank), 0u) << blank;
        EXPECT_FALSE(lastError().hasError()) << blank;
    }
}

TEST(neutralTextParserC, rejectsMalformedTextWithLineAndColumn) {
    struct caseC {
        const char* text;
        std::uint32_t line;
        std::uint32_t column;
        const char* message;
    };
    // clang-format off
    const caseC cases[] = {
        {"A(",                       1, 3,  "expected ')' to close A opened at line 1"},
        {"PART(\n  ITEMS(\n    X()\n", 4, 1, "expected ')' to close ITEMS opened at line 2"},
        {"A()\n)",                   2, 1,  "unexpected ')' with no node open"},
        {"A(\r\n)\r\n)",             3, 1,  "unexpected ')' with no node open"},
        {"A (1)",                    1, 3,  "unexpected '(': a name node's '(' must follow its tag directly"},
        {"A(\"abc)",                 1, 3,  "unterminated string"},
        {"A(\"a\\qb\")",             1, 5,  "unknown escape '\\q' in a string"},
        {"\"\\u{110000}\"",          1, 2,  "invalid escape: above U+10FFFF, not a code point"},
        {"\"\\u{}\"",                1, 2,  "invalid escape: \\u must be followed by {1 to 6 hex digits}"},
        {"\"\\u{1234567}\"",         1, 2,  "invalid escape: \\u must be followed by {1 to 6 hex digits}"},
        {"\"\\u41\"",                1, 2,  "invalid escape: \\u must be followed by {1 to 6 hex digits}"},
        {"P(1.2.3)",                 1, 3,  "invalid number '1.2.3'"},
        {"P(-inf)",                  1, 3,  "invalid number '-inf'"},
        {"P(12abc)",                 1, 3,  "invalid number '12abc'"},
        {"P(1e)",                    1, 3,  "invalid number '1e'"},
        {"P(-)",                     1, 3,  "invalid number '-'"},
        {"P(1e999)",                 1, 3,  "number out of range '1e999'"},
        {"A()B()",                   1, 4,  "expected white space between nodes"},
        {"\"a\"\"b\"",               1, 4,  "expected white space between nodes"},
        {"A(1)@",                    1, 5,  "expected white space between nodes"},
        {"A(@)",                     1, 3,  "unexpected character '@'"},
        {"\"\xC3\xA4\" \xC3\xA9",    1, 5,  "unexpected character U+00E9"},
        {"A(\n  \"ok\" \"\xFF\")",   2, 9,  "invalid UTF-8"},
        {"\"\xED\xA0\x80\"",         1, 2,  "invalid UTF-8"},
        {"\xC0\xAF",                 1, 1,  "invalid UTF-8"},
        {"<foo 1>",                  1, 2,  "unknown variant type 'foo'"},
        {"<>",                       1, 2,  "expected a variant type after '<'"},
        {"<i4 2147483648>",          1, 5,  "i4 value out of range '2147483648'"},
        {"<i8 99999999999999999999>", 1, 5, "i8 value out of range '99999999999999999999'"},
        {"<i4 x>",                   1, 5,  "invalid i4 value 'x'"},
        {"<bool 2>",                 1, 7,  "a bool variant holds 0 or 1, not '2'"},
        {"<r8 1",                    1, 1,  "expected '>' to close the variant"},
        {"<r8 inf>",                 1, 5,  "invalid number 'inf'"},
        {"<str x>",                  1, 6,  "expected a string after 'str'"},
        {"<cy 1.23456>",             1, 5,  "a cy value has at most 4 decimals: '1.23456'"},
        {"<cy 922337203685478>",     1, 5,  "cy value out of range '922337203685478'"},
        {"<empty 1>",                1, 8,  "expected '>' to close the variant"},
        {"A(\n  B(1 2)\n  C(\"x\" <i4 1 2>)\n)", 3, 15, "expected '>' to close the variant"},
    };
    // clang-format on
    for (const caseC& c : cases) {
        std::int64_t live = liveNodeCount();
        EXPECT_EQ(parseUtf8(c.text), 0u) << c.text;
        treeErrorC error = lastError();
        EXPECT_EQ(toUtf8(error.message), c.message) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(liveNodeCount(), live) << "nothing of a failed parse stays: " << c.text;
    }
}

TEST(neutralTextParserC, acceptsNestingUpToTheLimit) {
    const std::size_t limit = 10000;
    std::string deepest;
    for (std::size_t i = 0; i < limit; ++i) {
        deepest += "A(";
    }
    treeGuardC tree(parseOrFail(deepest + "1" + std::string(limit, ')')));
    EXPECT_NE(tree.get(), 0u);

    EXPECT_EQ(parseUtf8(deepest + "A(" + std::string(limit + 1, ')')), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "nesting deeper than 10000 levels");
    EXPECT_EQ(lastError().column, 2 * limit + 1);
}

TEST(neutralTextParserC, acceptsStringsUpToSixtyFourMebibytes) {
    const std::size_t limit = std::size_t{64} << 20;
    std::string text = "S(\"" + std::string(limit, 'x') + "\")";
    {
        treeGuardC tree(parseOrFail(text));
        EXPECT_EQ(getString(getFirstChild(tree.get())).size(), limit);
    }
    text.insert(3, "y");
    EXPECT_EQ(parseUtf8(text), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "a string longer than 64 MiB");
    EXPECT_EQ(lastError().column, 3u);
}

// Texts made to exhaust the parser fail with their error before memory grows with them.
TEST(neutralTextParserC, failsOversizedTokensWithinBoundedMemory) {
    const std::size_t limit = std::size_t{64} << 20;
    const std::string longString =
        "S(\"" + std::string(limit + (std::size_t{1} << 20), 'x') + "\")";
    const std::string manyDigits = "N(" + std::string(1000000, '7') + ")";
    const std::string manyZeros = "N(0." + std::string(1000000, '0') + "1)";
    struct caseC {
        const std::string* text;
        std::string message;
    };
    const caseC cases[] = {
        {&longString, "a string longer than 64 MiB"},
        {&manyDigits, "number out of range '" + std::string(40, '7') + "'"},
        {&manyZeros, "number out of range '0." + std::string(38, '0') + "'"},
    };
    for (const caseC& c : cases) {
        long growth = testSupport::peakGrowthKilobytes([&] {
            EXPECT_EQ(parseUtf8(*c.text), 0u);
            EXPECT_EQ(toUtf8(lastError().message), c.message);
        });
        if (growth >= 0) {
            EXPECT_LT(growth, 16 * 1024) << c.message;
        }
    }
}

// Pages of their own holding `count` one-character tokens, one a line; unmapped on destruction.
class tokenPagesC {
public:
    explicit tokenPagesC(std::size_t count) : m_size(2 * count) {
        void* pages =
            ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_data = pages != MAP_FAILED && m_size >= 2 ? static_cast<char*>(pages) : nullptr;
        if (m_data == nullptr) {
            return;
        }
        std::memcpy(m_data, "a\n", 2);
        for (std::size_t filled = 2; filled < m_size; filled *= 2) {
            std::memcpy(m_data + filled, m_data, std::min(filled, m_size - filled));
        }
    }
    ~tokenPagesC() {
        if (m_data != nullptr) {
            ::munmap(m_data, m_size);
        }
    }
    tokenPagesC(const tokenPagesC&) = delete;
    tokenPagesC& operator=(const tokenPagesC&) = delete;
    std::string_view text() const { return {m_data, m_data != nullptr ? m_size : 0}; }

private:
    std::size_t m_size;
    char* m_data;
};

// A parse builds at most its budget of nodes and fails at the first node past it, in its place,
// leaving nothing behind and within the memory of the budget, however long the text. (The
// default budget, one node for every 4 bytes and 1,048,576 more, is shown through kv3.)
TEST(neutralTextParserC, failsTextsOfMoreNodesThanTheirBudget) {
    {
        treeGuardC tree(parseUtf8("A(1 2)\nB", 4));
        EXPECT_NE(tree.get(), 0u) << "exactly the budget";
    }
    const std::uint32_t budget = 65536;
    const tokenPagesC hundredMillion(100000000);
    ASSERT_FALSE(hundredMillion.text().empty());
    struct caseC {
        const char* label;
        std::string_view text;
        std::uint64_t budget;
        std::string message;
        std::uint32_t line;
        std::uint32_t column;
    };
    const caseC cases[] = {
        {"a small text", "A(1 2)\nB C", 4, "too many nodes: more than 4", 2, 3},
        {"100 M one-character tokens", hundredMillion.text(), budget,
         "too many nodes: more than 65536", budget + 1, 1},
    };
    for (const caseC& c : cases) {
        const std::int64_t live = liveNodeCount();
        long growth = testSupport::peakGrowthKilobytes(
            [&] { EXPECT_EQ(parseUtf8(c.text, c.budget), 0u) << c.label; });
        EXPECT_EQ(liveNodeCount(), live) << c.label;
        EXPECT_EQ(toUtf8(lastError().message), c.message + " for a text of this size") << c.label;
        EXPECT_EQ(lastError().line, c.line) << c.label;
        EXPECT_EQ(lastError().column, c.column) << c.label;
        if (growth >= 0) {
            EXPECT_LT(growth, 16 * 1024) << c.label;
        }
    }
}

// The distinct name of eight letters numbered `number` (a base-26 count), padded to `length`.
std::string distinctName(std::uint32_t number, std::size_t length) {
    std::string name(length, 'q');
    for (std::size_t i = 0; i < 8; ++i, number /= 26) {
        name[i] = static_cast<char>('a' + number % 26);
    }
    return name;
}

// A root holding `count` lines, the line numbered i made by `line(i)`.
std::string rootOfLines(std::uint32_t count,
                        const std::function<std::string(std::uint32_t)>& line) {
    std::string text = "M(\n";
    for (std::uint32_t i = 0; i < count; ++i) {
        text += line(i) + "\n";
    }
    return text + ")\n";
}

// What a model takes beside its nodes counts against the same budget, a node for each 24 bytes
// (the first 1.5 MiB free): texts of fewer nodes than their budget are refused when their names,
// long strings or variants take more than that, and accepted when those lie in the nodes or are
// one name used again.
TEST(neutralTextParserC, countsTheMemoryOfNamesStringsAndVariantsAgainstTheBudget) {
    const std::uint64_t budget = 30000;
    const std::string longString(200000, 's');
    struct caseC {
        const char* label;
        std::string text;
        bool isAccepted;
    };
    const caseC cases[] = {
        {"29,000 distinct names of 8 characters",
         rootOfLines(29000, [](std::uint32_t i) { return distinctName(i, 8) + "()"; }), false},
        {"10,000 distinct names of 60 characters",
         rootOfLines(10000, [](std::uint32_t i) { return distinctName(i, 60) + "()"; }), false},
        {"one name of 60 characters 29,000 times",
         rootOfLines(29000, [](std::uint32_t) { return distinctName(7, 60) + "()"; }), true},
        {"ten strings of 200,000 characters",
         rootOfLines(10, [&](std::uint32_t) { return '"' + longString + '"'; }), false},
        {"29,000 strings of five characters, each in its node",
         rootOfLines(29000, [](std::uint32_t) { return std::string("\"abcde\""); }), true},
        {"29,000 variants", rootOfLines(29000, [](std::uint32_t) { return std::string("<i4 1>"); }),
         false},
        {"a variant string of 200,000 characters",
         rootOfLines(10, [&](std::uint32_t) { return "<str \"" + longString + "\">"; }), false},
    };
    for (const caseC& c : cases) {
        const std::int64_t live = liveNodeCount();
        nodeHandleT tree = 0;
        long growth = testSupport::peakGrowthKilobytes([&] { tree = parseUtf8(c.text, budget); });
        if (c.isAccepted) {
            EXPECT_NE(tree, 0u) << c.label << ": " << toUtf8(lastError().message);
            releaseNode(tree);
            continue;
        }
        EXPECT_EQ(tree, 0u) << c.label;
        EXPECT_EQ(liveNodeCount(), live) << c.label;
        EXPECT_EQ(toUtf8(lastError().message),
                  "too many nodes: more than 30000, each 24 bytes of the model's names, long "
                  "strings and variants counted as a node for a text of this size")
            << c.label;
        EXPECT_GT(lastError().line, 1u) << c.label << ": refused at a node past the root";
        if (growth >= 0) {
            // The budget and the free 1.5 MiB of 24-byte nodes, with the text's own room.
            EXPECT_LT(growth, 16 * 1024) << c.label;
        }
    }
}

TEST(neutralTextParserC, refusesFilesAndTextsLargerThanTwoGibibytes) {
    const std::size_t tooLarge = (std::size_t{2} << 30) + 1;
    testSupport::tempFolderC folder;
    std::filesystem::path file = folder.file("large.kv3");
    {
        int fd = ::open(file.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(tooLarge)), 0); // sparse: costs no disk
        ::close(fd);
    }
    EXPECT_EQ(loadFile(file), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "a file larger than 2 GiB");

    void* pages =
        ::mmap(nullptr, tooLarge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    EXPECT_EQ(parseUtf8(std::string_view(static_cast<const char*>(pages), tooLarge)), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "a text larger than 2 GiB");
    ::munmap(pages, tooLarge);
}

TEST(neutralTextParserC, reportsUnreadableFiles) {
    EXPECT_EQ(loadFile("/nonexistent-folder/model.kv3"), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "cannot open the file: No such file or directory");
    EXPECT_EQ(lastError().line, 0u);
    EXPECT_EQ(loadFile(std::filesystem::temp_directory_path()), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "cannot read the file: not a regular file");
}

TEST(neutralTextParserC, parsesUtf16TextAsItsUtf8) {
    treeGuardC tree(parseText(u"N(\"Ø \U0001F600\" 3)"));
    ASSERT_NE(tree.get(), 0u);
    EXPECT_EQ(getString(getFirstChild(tree.get())), u"Ø \U0001F600");
    // A lone surrogate in the text itself is no character.
    const char16_t lone[] = {u'"', 0xD800, u'"'};
    EXPECT_EQ(parseText(std::u16string_view(lone, 3)), 0u);
    EXPECT_EQ(toUtf8(lastError().message), "invalid UTF-8");
}

} // namespace
} // namespace metatree
