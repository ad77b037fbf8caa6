// Tests of the alternative-format representation: a file embedded as its content round-trips
// byte for byte, a file that cannot be read adds nothing, the first content is the one answered,
// and the representation's geometry operations leave the bytes alone.

#include "model/doc/mGeomRepAltFormatC.h"
#include "model/doc/mGeomRepAltFormatContentC.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using mGeomRepAltFormatCTest = metaTreeTestC;

// The text passes through c_str(), so a NUL inside it would cut it short. That does for the paths
// and labels used here; the embedded bytes take another way, through a file on disk.
mzComStringC str(const std::string& text) {
    return mzComStringC::fromUtf8(text.c_str());
}

// Every byte value once, and a few more so the last six-bit group is partly filled.
std::string everyByte() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    // The result has 256 + 4 = 260 bytes, or 2080 bits: 346 full six-bit groups and 4 bits left
    // over. It also holds a zero byte, which shows up code that treats the content as a C string.
    return bytes + "tail";
}

TEST_F(mGeomRepAltFormatCTest, anEmbeddedFileRoundTripsItsBytesWithItsFormat) {
    const testSupport::tempFolderC folder;
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {{"every byte value", everyByte()}, {"an empty file", std::string()}};
    for (const auto& c : cases) {
        ASSERT_TRUE(testSupport::writeFileBytes(folder.file("in.stp"), c.bytes));
        // Each case starts from a fresh tree. Contents add up under a representation and the first
        // one is answered, so a shared tree would give the second case the bytes of the first.
        metaObjectC tree = parsed("GEOMREPS(ALTFMTREP())");
        // The 0 makes the representation a view: the tree keeps the node, so it has to outlive the
        // view.
        mGeomRepAltFormatC representation(tree.childAtPosition(0), 0);
        ASSERT_TRUE(representation.setContent(str(folder.file("in.stp").string()), str("a.stp"),
                                              str("STEP"), str("214"), str("AP214 schema")))
            << c.label;

        // getContent answers a general object, so its node is viewed again as a content to reach
        // the format values and the data.
        mGeomRepAltFormatContentC content(representation.getContent(), 0);
        ASSERT_TRUE(content.hasNode()) << c.label;
        EXPECT_FALSE(content.owns()) << c.label << ": the tree owns the content";
        EXPECT_EQ(content.getFormatName().toUtf8(), "STEP") << c.label;
        EXPECT_EQ(content.getFormatVersion().toUtf8(), "214") << c.label;
        EXPECT_EQ(content.getFormatOptions().toUtf8(), "AP214 schema") << c.label;
        EXPECT_EQ(content.getFileName().toUtf8(), "a.stp") << c.label;
        // The size counts the bytes of the file, not the characters of its encoded text: 260 in
        // the first case and 0 in the second.
        EXPECT_EQ(content.getSize(), static_cast<int32_t>(c.bytes.size())) << c.label;
        std::string stored;
        // The return value is the number of bytes decoded, so the empty file has to answer 0 here
        // and leave an empty string for the next check.
        EXPECT_EQ(content.getDataAsBytes(stored), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(stored, c.bytes) << c.label;
        if (!c.bytes.empty()) {
            ASSERT_EQ(content.saveBinDataToFile(str(folder.file("out.stp").string())), 1);
            EXPECT_EQ(testSupport::readFileBytes(folder.file("out.stp")), c.bytes) << c.label;
        }
    }
}

TEST_F(mGeomRepAltFormatCTest, aFileThatCannotBeReadAddsNoContent) {
    const testSupport::tempFolderC folder;
    // Three ways to fail: a name with no file behind it, a folder in place of a file, and a path
    // that was never filled.
    const std::string unreadable[] = {folder.file("missing.stp").string(), folder.path().string(),
                                      std::string()};
    for (const std::string& path : unreadable) {
        // The NAME child is there so that the comparison below also shows that a refused call
        // keeps what the representation already held.
        metaObjectC tree = parsed("GEOMREPS(ALTFMTREP(NAME(\"r\")))");
        mGeomRepAltFormatC representation(tree.childAtPosition(0), 0);
        EXPECT_FALSE(
            representation.setContent(str(path), str("a.stp"), str("STEP"), str("214"), str("")))
            << "'" << path << "'";
        EXPECT_EQ(rendered(tree.getNodeHandle()), "GEOMREPS(ALTFMTREP(NAME(\"r\")))")
            << "'" << path << "': no content node, no strings";
    }
    EXPECT_FALSE(mGeomRepAltFormatC().setContent(str(folder.path().string()), str("a"), str("b"),
                                                 str("c"), str("d")));
}

TEST_F(mGeomRepAltFormatCTest, theFirstContentIsAnsweredAndAReadCreatesNone) {
    const testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("one"), "1"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("two"), "22"));
    metaObjectC tree = parsed("GEOMREPS(ALTFMTREP())");
    mGeomRepAltFormatC representation(tree.childAtPosition(0), 0);
    EXPECT_FALSE(representation.getContent().hasNode());
    // The tree is rendered again because a getter that creates its child on demand could still
    // answer the check above with an empty object.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "GEOMREPS(ALTFMTREP())");

    // Both calls succeed on the same representation: setContent appends a content and does not
    // replace the one before it, which is why the count below is 2.
    ASSERT_TRUE(representation.setContent(str(folder.file("one").string()), str("one"), str("STEP"),
                                          str(""), str("")));
    ASSERT_TRUE(representation.setContent(str(folder.file("two").string()), str("two"), str("IGES"),
                                          str(""), str("")));
    EXPECT_EQ(representation.countChildrenByKey(mGeomRepAltFormatContentC::keyword()), 2);
    mGeomRepAltFormatContentC first(representation.getContent(), 0);
    EXPECT_EQ(first.getFileName().toUtf8(), "one");
    // Handles are compared rather than values, so this holds only if both views reach the very
    // same node.
    EXPECT_EQ(first.getNodeHandle(),
              mGeomRepresentationC(tree.childAtPosition(0), 0).getContent().getNodeHandle())
        << "the base operation reaches the class of the tag";
}

TEST_F(mGeomRepAltFormatCTest, theGeometryOperationsLeaveTheBytesAlone) {
    const std::string text = "ALTFMTREP(ALTFMTREPCONTENT(CODE(0) SIZE(1) DATA(\"c0\") "
                             "FMTNAME(\"STEP\")))";
    metaObjectC tree = parsed(text);
    // The view has the base type, so each operation below must first find the class registered for
    // ALTFMTREP. A representation whose tag has no class answers 0 as well, so the results alone
    // prove little and the final comparison of the tree carries the test.
    mGeomRepresentationC representation(tree.getNodeHandle(), 0);
    EXPECT_EQ(representation.scale(2.0), 0);
    mat4x4d shift = mat4x4d::identity();
    // The translation stands in the last row of the matrix, so this moves x by 5.
    shift.m[3][0] = 5.0;
    EXPECT_EQ(representation.transform(shift), 0);
    representation.setUnitBase(25.4, true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);
}

} // namespace
