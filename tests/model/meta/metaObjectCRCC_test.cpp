// Tests of checksum records: what the masked rendering holds, which edits change the checksum,
// which node a record covers, the refresh before saving and the check after loading, also of a
// model file with a reference and a checksum.

#include "model/meta/metaObjectCRCC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::keyedChild;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The checksum of the root's subtree.
uint32_t checksumOf(const std::string& neutralText) {
    metaObjectC tree = parsed(neutralText);
    return metaObjectCRCC::computeSubtreeCrc(tree.getNodeHandle(), 1).m_checksum;
}

using metaObjectCRCCTest = metaTreeTestC;

TEST_F(metaObjectCRCCTest, crc32IsTheIsoHdlcChecksum) {
    const std::string check = "123456789";
    EXPECT_EQ(metaObjectCRCC::crc32(reinterpret_cast<const uint8_t*>(check.data()), 9),
              0xCBF43926u);
    EXPECT_EQ(metaObjectCRCC::crc32(nullptr, 0), 0u);
}

TEST_F(metaObjectCRCCTest, theRenderingMasksNumbersAndLeavesRecordsOut) {
    metaObjectC tree =
        parsed(R"(PART(NAME("a b") X(1 -2.5) MOCRC(CRCVALUE(5)) MOREF() <i4 7> Y) NEXT(9))");
    const metaObjectCRCC::renderingS single =
        metaObjectCRCC::computeSubtreeCrc(tree.getNodeHandle(), 1);
    EXPECT_EQ(single.m_text.toUtf8(), R"(PARTNAME"a b"XVALVAL<i4 7>Y)");
    const std::string bytes = single.m_text.toUtf8();
    EXPECT_EQ(single.m_checksum,
              metaObjectCRCC::crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(metaObjectCRCC::computeSubtreeCrc(tree.getNodeHandle(), 0).m_text.toUtf8(),
              R"(PARTNAME"a b"XVALVAL<i4 7>YNEXTVAL)")
        << "without the single-node flag the following siblings count";
    EXPECT_EQ(
        metaObjectCRCC::computeSubtreeCrc(keyedChild(tree.getNodeHandle(), "MOREF"), 1).m_checksum,
        0u)
        << "an empty rendering";
}

TEST_F(metaObjectCRCCTest, numbersMayChangeButTagsAndTextsMayNot) {
    const std::string base = R"(PART(NAME("demo") ITEMS(SKETCH(1 2.5))) TAIL("x"))";
    struct caseS {
        const char* m_label;
        const char* m_tree;
        bool m_same;
    };
    // clang-format off
    const caseS cases[] = {
        {"a changed number",              R"(PART(NAME("demo") ITEMS(SKETCH(7 -1e9))) TAIL("x"))", true},
        {"a changed following sibling",   R"(PART(NAME("demo") ITEMS(SKETCH(1 2.5))) TAIL("y"))", true},
        {"another checksum record",       R"(PART(NAME("demo") MOCRC(CRCVALUE(3)) ITEMS(SKETCH(1 2.5))) TAIL("x"))", true},
        {"a changed string",              R"(PART(NAME("dema") ITEMS(SKETCH(1 2.5))) TAIL("x"))", false},
        {"a changed tag",                 R"(PART(NAME("demo") ITEMS(PLANE(1 2.5))) TAIL("x"))", false},
        {"a number made a string",        R"(PART(NAME("demo") ITEMS(SKETCH("1" 2.5))) TAIL("x"))", false},
        {"a node added",                  R"(PART(NAME("demo") ITEMS(SKETCH(1 2.5) SKETCH())) TAIL("x"))", false},
    };
    // clang-format on
    const uint32_t expected = checksumOf(base);
    for (const caseS& c : cases) {
        EXPECT_EQ(checksumOf(c.m_tree) == expected, c.m_same) << c.m_label;
    }
}

TEST_F(metaObjectCRCCTest, theCoveredNodeIsTheTargetOrElseTheParent) {
    metaObjectC tree = parsed("PART(SKETCH(1) SKETCH(2) MOCRC(MOREF()) MOCRC())");
    const metaTreePtrT part = tree.getNodeHandle();
    metaObjectCRCC referring(keyedChild(part, "MOCRC"), 0);
    metaObjectCRCC plain(keyedChild(part, "MOCRC", 1), 0);
    EXPECT_TRUE(referring.hasReference());
    EXPECT_FALSE(plain.hasReference());
    EXPECT_EQ(plain.coveredNode(), part);
    EXPECT_EQ(referring.coveredNode(), part) << "a reference without target";

    const metaTreePtrT second = keyedChild(part, "SKETCH", 1);
    referring.referenceRecord().setTarget(second);
    EXPECT_EQ(referring.coveredNode(), second);
    ASSERT_EQ(referring.onSaveBegin(part), 1);
    EXPECT_EQ(referring.getCrcValue(),
              int32_t(metaObjectCRCC::computeSubtreeCrc(second, 1).m_checksum));

    ASSERT_EQ(tree.removeChildByKeyNr(1, text("SKETCH")), 1);
    EXPECT_EQ(referring.coveredNode(), part) << "a deleted target leaves the parent covered";
    EXPECT_EQ(referring.verifyChecksum(), 0);
    ASSERT_EQ(referring.onSaveBegin(part), 1);
    EXPECT_EQ(referring.verifyChecksum(), 1);
}

// A check changes nothing: a record without a stored value (or with an empty one) fails it and
// is left as it was, and the tree's text stays the same.
TEST_F(metaObjectCRCCTest, verifyingLeavesTheRecordAsItWas) {
    // The reference's payload is read without its missing children being made.
    const char* const records[] = {"MOCRC(CRCTYPE(0))", "MOCRC()", "MOCRC(CRCTYPE(0) CRCVALUE())",
                                   "MOCRC(MOREF() CRCVALUE(5))",
                                   "MOCRC(MOREF(REFTRGPTR(CODE(0))) CRCVALUE(5))"};
    for (const char* record : records) {
        metaObjectC tree = parsed(std::string("PART(NAME(\"p\") ") + record + ")");
        metaObjectCRCC checksum(tree.childNamedAt(text("MOCRC")), 0);
        const std::string before = rendered(tree.getNodeHandle());
        EXPECT_EQ(checksum.verifyChecksum(), 0) << record;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << record;
    }
}

TEST_F(metaObjectCRCCTest, aRecordAtTheRootCoversNothing) {
    metaObjectC record = parsed("MOCRC(CRCTYPE(0) CRCVALUE(0))");
    metaObjectCRCC checksum(record.getNodeHandle(), 0);
    EXPECT_EQ(checksum.coveredNode(), metaTreePtrT{0});
    EXPECT_EQ(checksum.onSaveBegin(record.getNodeHandle()), 0);
    EXPECT_EQ(checksum.verifyChecksum(), 0);
    EXPECT_EQ(metaObjectCRCC().onSaveBegin(0), 0);
}

class metaObjectCRCCFileTest : public metaTreeTestC {
protected:
    metaObjectC roundTrip(const metaObjectC& tree) {
        const std::filesystem::path file = m_folder.file("tree.kv3");
        EXPECT_EQ(tree.saveToFile(text(file.string()), 1, 0), 1);
        return metaObjectC::loadFromFile(text(file.string()), 1, 1);
    }

    testSupport::tempFolderC m_folder;
};

TEST_F(metaObjectCRCCFileTest, savingRefreshesTheChecksumAndItHoldsAfterLoading) {
    // A name whose checksum has its top bit set: stored as a negative integer.
    int32_t nameNumber = 0;
    std::string source;
    do {
        source = "PART(NAME(\"n" + std::to_string(++nameNumber) + "\") MOCRC())";
    } while ((checksumOf(source) & 0x80000000u) == 0);
    metaObjectC tree = parsed(source);
    metaObjectCRCC record(keyedChild(tree.getNodeHandle(), "MOCRC"), 0);
    EXPECT_EQ(record.verifyChecksum(), 0);

    metaObjectC loaded = roundTrip(tree);
    EXPECT_EQ(record.verifyChecksum(), 1) << "refreshed in memory before the copy was saved";
    metaObjectCRCC loadedRecord(keyedChild(loaded.getNodeHandle(), "MOCRC"), 0);
    int32_t found = 0;
    EXPECT_LT(loadedRecord.getCrcValue(&found), 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(metaObjIntC(loadedRecord.childNamedAt(text("CRCTYPE")), 0).getInt(), 0);
    EXPECT_EQ(loadedRecord.verifyChecksum(), 1);
}

TEST_F(metaObjectCRCCFileTest, aModelFileWithReferenceAndChecksumRoundTrips) {
    metaObjectC tree = metaObjectC::loadFromFile(text(VORMNX_REFS_FIXTURE), 1, 1);
    ASSERT_NE(tree.hasNode(), 0) << metaApi::lastError().message.toUtf8();
    const metaTreePtrT second = keyedChild(keyedChild(tree.getNodeHandle(), "ITEMS"), "SKETCH", 1);
    metaObjectRefC reference(keyedChild(tree.getNodeHandle(), "MOREF"), 0);
    ASSERT_EQ(reference.getTarget(), second) << "position 10 is the second sketch";
    metaObjectCRCC checksum(keyedChild(tree.getNodeHandle(), "MOCRC"), 0);
    EXPECT_EQ(checksum.verifyChecksum(), 0) << "the file's checksum is stale";

    metaObjectC loaded = roundTrip(tree);
    ASSERT_NE(loaded.hasNode(), 0);
    const metaTreePtrT loadedItems = keyedChild(loaded.getNodeHandle(), "ITEMS");
    const metaTreePtrT loadedSecond = keyedChild(loadedItems, "SKETCH", 1);
    EXPECT_EQ(metaObjectRefC(keyedChild(loaded.getNodeHandle(), "MOREF"), 0).getTarget(),
              loadedSecond);
    metaObjectCRCC loadedChecksum(keyedChild(loaded.getNodeHandle(), "MOCRC"), 0);
    EXPECT_EQ(loadedChecksum.verifyChecksum(), 1);

    metaObjIntC(keyedChild(loaded.getNodeHandle(), "UNITBASE"), 0).setInt(42);
    EXPECT_EQ(loadedChecksum.verifyChecksum(), 1) << "after editing a number";
    ASSERT_EQ(metaObjectC(loadedSecond, 0).setTag(text("PLANE")), 1);
    EXPECT_EQ(loadedChecksum.verifyChecksum(), 0) << "after editing a tag";
}

TEST_F(metaObjectCRCCFileTest, aChecksumNamingItsNodeByReferenceHoldsAfterLoading) {
    metaObjectC tree = parsed(R"(PART(SKETCH(NAME("a") 1) SKETCH(NAME("b") 2) MOCRC(MOREF())))");
    const metaTreePtrT second = keyedChild(tree.getNodeHandle(), "SKETCH", 1);
    metaObjectCRCC(keyedChild(tree.getNodeHandle(), "MOCRC"), 0)
        .referenceRecord()
        .setTarget(second);

    metaObjectC loaded = roundTrip(tree);
    metaObjectCRCC record(keyedChild(loaded.getNodeHandle(), "MOCRC"), 0);
    const metaTreePtrT covered = record.coveredNode();
    EXPECT_EQ(covered, keyedChild(loaded.getNodeHandle(), "SKETCH", 1));
    EXPECT_EQ(record.verifyChecksum(), 1);
    ASSERT_EQ(metaObjectC(keyedChild(loaded.getNodeHandle(), "SKETCH"), 0).setTag(text("PLANE")),
              1);
    EXPECT_EQ(record.verifyChecksum(), 1) << "a node outside the covered one";
    metaObjStrC(keyedChild(covered, "NAME"), 0).setString(text("c"));
    EXPECT_EQ(record.verifyChecksum(), 0) << "a text inside the covered node";
}

} // namespace
