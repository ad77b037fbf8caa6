// Tests of the neutral text writer: the format fixture renders back byte for byte, rendering
// then parsing gives an equal tree, token texts, and what the text cannot hold is refused.
#include "metaTreeTestSupport.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace metatree {
namespace {

using testing::chainsAreEqual;
using testing::dataPath;
using testing::expectMatchesGolden;
using testing::parseOrFail;
using testing::render;
using testing::treeGuardC;
using testSupport::readFileBytes;

// The fixture is both the input and the expected output of mode 1, the indented layout, so it must
// already be written exactly as the writer lays it out. Changing that layout means changing both
// golden files with it.
TEST(neutralTextWriterC, rendersTheFormatFixtureBackByteIdentical) {
    treeGuardC tree(loadFile(dataPath("format.kv3")));
    ASSERT_NE(tree.get(), 0u) << toUtf8(lastError().message);
    expectMatchesGolden(render(tree.get(), 1), dataPath("format.kv3"));
    expectMatchesGolden(render(tree.get(), 0), dataPath("format.line.kv3"));

    // Reading the one-line golden and comparing trees shows that the two layouts differ in white
    // space only and carry the same nodes.
    treeGuardC again(parseOrFail(readFileBytes(dataPath("format.line.kv3"))));
    EXPECT_TRUE(chainsAreEqual(tree.get(), again.get()));
}

TEST(neutralTextWriterC, rendersASubtreeOrTheChainARootHeads) {
    treeGuardC tree(parseOrFail("A(B(1) C(D(2))) E F(3)"));
    // C has a parent, so it is rendered alone and its indentation starts again at column one. The
    // root A has no parent and heads a chain, so E and F(3) are written with it.
    nodeHandleT c = getNext(getFirstChild(tree.get()));
    EXPECT_EQ(render(c, 1), "C(\n  D(2)\n)\n");
    EXPECT_EQ(render(c, 0), "C(D(2))");
    EXPECT_EQ(render(tree.get(), 0), "A(B(1) C(D(2))) E F(3)");
    EXPECT_EQ(render(tree.get(), 1), "A(\n  B(1)\n  C(\n    D(2)\n  )\n)\nE\nF(3)\n");
    std::u16string text = u"kept ";
    // B is followed by its sibling C, yet only B(1) is written: siblings are followed from a
    // top-level node only. The text already in the string stays, since rendering appends.
    EXPECT_TRUE(renderText(getFirstChild(tree.get()), text, 0, 0));
    EXPECT_EQ(text, u"kept B(1)");
    EXPECT_EQ(writeText(getFirstChild(tree.get()), 1, 0), u"B(1)\n");
}

// Doubles must come back bit for bit, which the comparison (by value) does not show for -0.0.
bool sameBits(double first, double second) {
    return std::memcmp(&first, &second, 8) == 0;
}

TEST(neutralTextWriterC, rendersThenParsesToAnEqualTree) {
    // These values sit at the edges of the format: 5e-324 is the smallest subnormal double,
    // 2147483648.0 is one above the largest 32-bit integer, and 100000.0 is a whole number that
    // must still come back as a double.
    const double doubles[] = {0.1,
                              1.0 / 3.0,
                              -0.0,
                              1e-300,
                              5e-324,
                              std::numeric_limits<double>::max(),
                              123456789012.0,
                              2147483648.0,
                              -1.5e21,
                              100000.0};
    // 0xD800 before 'x' and 0xDC00 before another high surrogate are unpaired, while 0xD83D 0xDE00
    // form the pair for U+1F600. The parser rejects a raw lone surrogate as invalid UTF-8, so the
    // unpaired ones can only survive as escapes.
    const char16_t oddText[] = {u'"', u'\\',  u'\n',  u'\r',  u'\t',  0x01,   0x7F,  0xD800,
                                u'x', 0xDC00, 0xD83D, 0xDE00, 0x00E4, 0x20AC, 0xFFFF};
    // The order of the groups under ROOT matters: the checks below find NUMBERS as the first child
    // and VARIANTS as the sibling at index 2. A new group belongs behind these.
    treeGuardC root(newNamedNode(u"ROOT"));
    nodeHandleT numbers = createNamedChild(root.get(), u"NUMBERS", -1);
    for (double value : doubles) {
        ASSERT_TRUE(appendChildren(newDoubleToken(value), numbers));
    }
    appendChildren(newIntToken(INT32_MIN), numbers);
    nodeHandleT texts = createNamedChild(root.get(), u"TEXTS", -1);
    appendChildren(newStringToken(std::u16string_view(oddText, std::size(oddText))), texts);
    appendChildren(newStringToken(u""), texts);
    appendChildren(newNameToken(u"KEY.x$-_9"), texts);
    nodeHandleT variants = createNamedChild(root.get(), u"VARIANTS", -1);
    // A cy value is a 64-bit count of ten-thousandths, so makeCy(-5) stands for -0.0005. Its whole
    // part is 0, which cannot carry the minus sign, so the writer has to put the sign there
    // itself.
    const treeVariantC values[] = {
        treeVariantC(),
        treeVariantC::makeNull(),
        treeVariantC::makeBool(true),
        treeVariantC::makeI4(INT32_MIN),
        treeVariantC::makeI8(INT64_MIN),
        treeVariantC::makeI8(INT64_MAX),
        treeVariantC::makeR8(0.1),
        treeVariantC::makeR8(-0.0),
        treeVariantC::makeStr(std::u16string_view(oddText, std::size(oddText))),
        treeVariantC::makeDate(45292.25),
        treeVariantC::makeCy(INT64_MIN),
        treeVariantC::makeCy(INT64_MAX),
        treeVariantC::makeCy(-5),
    };
    for (const treeVariantC& value : values) {
        nodeHandleT token = newVariantToken();
        setVariant(token, value);
        appendChildren(token, variants);
    }
    // A named node without children must come back as a node and not as a name token, which is
    // what its empty parentheses tell the parser.
    createNamedChild(createNamedChild(root.get(), u"EMPTY", -1), u"INNER", -1);

    for (std::uint32_t mode : {0u, 1u}) {
        treeGuardC parsed(parseOrFail(render(root.get(), mode)));
        EXPECT_TRUE(chainsAreEqual(root.get(), parsed.get())) << "mode " << mode;
        // Both lists are walked in step, which relies on the tree comparison above for their equal
        // length. The walk ends with the INT32_MIN integer token, whose value getDouble returns as
        // well.
        nodeHandleT original = getFirstChild(numbers);
        nodeHandleT read = getFirstChild(getFirstChild(parsed.get()));
        for (; original != 0; original = getNext(original), read = getNext(read)) {
            EXPECT_TRUE(sameBits(getDouble(original), getDouble(read))) << getDouble(original);
        }
        nodeHandleT readVariant = getFirstChild(getSiblingAt(getFirstChild(parsed.get()), 2));
        for (const treeVariantC& value : values) {
            treeVariantC back = getVariant(readVariant);
            EXPECT_TRUE(back == value || sameBits(back.asReal(), value.asReal()))
                << variantTypeName(value.type());
            readVariant = getNext(readVariant);
        }
    }
}

TEST(neutralTextWriterC, writesDoublesInTheirShortestForm) {
    // Short decimals take a path of their own; it must write what std::to_chars writes.
    const double values[] = {0.001,    0.0001, 0.5,    1.0,           12.375,           100000.0,
                             123456.0, 1e8,    1.5e8,  0.1 + 0.2,     999999999.999999, 1e9,
                             2.5e-07,  0.3,    7.0e-3, 123456.789012, 33.333333};
    // The values fall on both sides of the choice std::to_chars makes between fixed and scientific
    // form. It takes the shorter and prefers fixed on a tie: 100000.0 gives 1e+05, 123456.0 gives
    // 123456, and 0.001 stays fixed because 1e-03 is just as long.
    for (double value : values) {
        for (double signedValue : {value, -value}) {
            char digits[32];
            auto result = std::to_chars(digits, digits + sizeof(digits), signedValue);
            std::string expected(digits, result.ptr);
            // A whole number in fixed form has neither a point nor an exponent and would read back
            // as an integer token, so 1 becomes 1.0. A text such as 1e+08 already reads as a real
            // and stays as it is.
            if (expected.find_first_of(".e") == std::string::npos) {
                expected += ".0";
            }
            treeGuardC token(newDoubleToken(signedValue));
            std::u16string text;
            writeTokenText(token.get(), text);
            EXPECT_EQ(toUtf8(text), expected) << signedValue;
        }
    }
}

TEST(neutralTextWriterC, writesTheTokenTextOfOneNode) {
    treeGuardC tree(parseOrFail(
        "N(NAME(\"x\") KEY \"a\\\"b\\n\u00e9\" 7 2.0 1e-07 <i4 7> <str \"s\"> <cy 0.5> <bool 0>)"));
    // The first child is NAME("x"), but only its tag is expected: the token text of a named node
    // leaves out its parentheses and children.
    const char* expected[] = {"NAME",  "KEY",    "\"a\\\"b\\n\u00e9\"", "7",        "2.0",
                              "1e-07", "<i4 7>", "<str \"s\">",         "<cy 0.5>", "<bool 0>"};
    nodeHandleT child = getFirstChild(tree.get());
    for (const char* text : expected) {
        // Starting from a non-empty string shows that the token text is appended and does not
        // replace what is there.
        std::u16string token = u"<";
        EXPECT_TRUE(writeTokenText(child, token));
        EXPECT_EQ(toUtf8(token), std::string("<") + text);
        child = getNext(child);
    }
    std::u16string none;
    EXPECT_FALSE(writeTokenText(0, none));
}

TEST(neutralTextWriterC, refusesWhatTheTextCannotHold) {
    struct caseC {
        const char* label;
        nodeHandleT (*make)();
        const char* message;
    };
    // Each case would be misread or refused if it were written: a tag "A B" would read as two
    // nodes, and a tag starting with a digit as a malformed number. The parser has no form for
    // infinity either.
    const caseC cases[] = {
        {"tag with a space", [] { return newNamedNode(u"A B"); },
         "the tag \"A B\" is not a keyword the text can hold"},
        {"empty tag", [] { return newNameToken(u""); },
         "the tag \"\" is not a keyword the text can hold"},
        {"tag starting with a digit", [] { return newNamedNode(u"9A"); },
         "the tag \"9A\" is not a keyword the text can hold"},
        {"non-ASCII tag", [] { return newNamedNode(u"\u00c4"); },
         "the tag \"\u00c4\" is not a keyword the text can hold"},
        {"not a number", [] { return newDoubleToken(std::nan("")); },
         "a number that is not finite cannot be written as text"},
        {"infinite", [] { return newDoubleToken(-HUGE_VAL); },
         "a number that is not finite cannot be written as text"},
        {"infinite variant",
         [] {
             nodeHandleT token = newVariantToken();
             setVariant(token, treeVariantC::makeR8(HUGE_VAL));
             return token;
         },
         "a number that is not finite cannot be written as text"},
        {"string with children",
         [] {
             nodeHandleT token = newStringToken(u"s");
             prependChild(newIntToken(1), token);
             return token;
         },
         "a token with children cannot be written as text"},
        {"name token with children",
         [] {
             // Written out, this token would be KEY(1), which reads back as a name node and no
             // longer as a name token, so the tree would change without an error.
             nodeHandleT token = newNameToken(u"KEY");
             prependChild(newIntToken(1), token);
             return token;
         },
         "the name token KEY has children, which the text cannot hold"},
    };
    testSupport::tempFolderC folder;
    std::filesystem::path file = folder.file("model.kv3");
    for (const caseC& c : cases) {
        treeGuardC root(parseOrFail("DOC(KEEP(1))"));
        nodeHandleT bad = c.make();
        // The bad node goes in behind the 1 inside KEEP, so the writer has passed valid nodes
        // before it meets the bad one. The checks that follow therefore also cover output that was
        // already begun.
        appendChildren(bad, getFirstChild(root.get()));
        std::string text = "before";
        EXPECT_FALSE(renderUtf8(root.get(), text, 1)) << c.label;
        EXPECT_EQ(text, "before") << c.label;
        // The message is checked before saveFile and writeText run, because they fail on the same
        // tree and may set the last error again.
        EXPECT_EQ(toUtf8(lastError().message), c.message) << c.label;

        testSupport::writeFileBytes(file, "OLD()");
        EXPECT_EQ(saveFile(root.get(), file, 1, 0), 0) << c.label;
        EXPECT_EQ(readFileBytes(file), "OLD()") << "a refused save leaves the file: " << c.label;
        EXPECT_EQ(writeText(root.get(), 0, 0), u"") << c.label;
    }
}

TEST(neutralTextWriterC, namesTheLineOfAParsedNodeItCannotWrite) {
    treeGuardC root(parseOrFail("DOC(\n KEEP(1)\n\n BAD(2))"));
    nodeHandleT bad = getNext(getFirstChild(root.get()));
    ASSERT_TRUE(setTag(bad, u"not a keyword"));
    std::string text;
    EXPECT_FALSE(renderUtf8(root.get(), text, 1));
    EXPECT_EQ(lastError().line, 4u);
    treeGuardC made(newNamedNode(u"not a keyword"));
    EXPECT_FALSE(renderUtf8(made.get(), text, 1));
    EXPECT_EQ(lastError().line, 0u) << "a node made by a call has no line";
}

TEST(neutralTextWriterC, savesAFileWholeAndKeepsItsPermissions) {
    testSupport::tempFolderC temporary;
    const std::filesystem::path& folder = temporary.path();
    std::filesystem::path file = folder / "model.kv3";
    testSupport::writeFileBytes(file, "OLD()");
    // Owner read and write plus group read is 0640, which differs from the usual 0644 of a new
    // file and from a private 0600, so a save that did not carry the permissions over would show.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::path link = folder / "link.kv3";
    std::filesystem::create_symlink(file, link);

    treeGuardC tree(parseOrFail("PART(NAME(\"p\"))"));
    EXPECT_EQ(saveFile(tree.get(), link, 1, 0), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link is followed, not replaced";
    EXPECT_EQ(readFileBytes(file), "PART(\n  NAME(\"p\")\n)\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    // The two entries are model.kv3 and link.kv3; a third would be a leftover of the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";

    // The parent folder does not exist and saving does not create it, so the call returns 0 and
    // reports the system's reason.
    EXPECT_EQ(saveFile(tree.get(), folder / "missing" / "x.kv3", 1, 0), 0);
    EXPECT_EQ(toUtf8(lastError().message), "cannot write the file: No such file or directory");
}

} // namespace
} // namespace metatree
