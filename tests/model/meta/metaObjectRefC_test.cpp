// Tests of object references: the target kept as an identity in memory and as a document
// position in files, through the loading and saving of whole trees, with targets moved,
// deleted and missing, and two trees handled in turn on one thread.

#include "model/meta/metaObjectRefC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using metaTestSupport::keyedChild;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The "SIZE" of the record's payload.
int32_t payloadSize(metaTreePtrT record) {
    return metaObjectRefC(record, 0).targetPayload().getSize();
}

// Gtest builds a new fixture for each test, so m_savedText starts empty every time and holds text
// only once that test has called roundTrip.
class metaObjectRefCTest : public metaTreeTestC {
protected:
    // The tree saved to a file and loaded again with the after-load pass (owning).
    metaObjectC roundTrip(const metaObjectC& tree) {
        const std::filesystem::path file = m_folder.file("tree.kv3");
        // A failed save is recorded but does not stop the helper. The ASSERT macros leave with a
        // plain return, so they cannot be used in a function that returns a metaObjectC.
        EXPECT_EQ(tree.saveToFile(text(file.string()), 1, 0), 1);
        m_savedText = testSupport::readFileBytes(file);
        return metaObjectC::loadFromFile(text(file.string()), 1, 1);
    }

    testSupport::tempFolderC m_folder;
    std::string m_savedText;
};

// keyedChild counts equal keys from 0, so the target is PLANE(2) inside the sketch named "sk2",
// while the record sits in "sk1". The target is therefore neither an ancestor nor a sibling of the
// record.
TEST_F(metaObjectRefCTest, aReferenceIntoAnotherBranchSurvivesSavingAndLoading) {
    metaObjectC tree = parsed(R"(PART(
        ITEMS(SKETCH(NAME("sk1") MOREF()) SKETCH(NAME("sk2") ITEMS(PLANE(1) PLANE(2))))))");
    const metaTreePtrT items = keyedChild(tree.getNodeHandle(), "ITEMS");
    const metaTreePtrT target =
        keyedChild(keyedChild(keyedChild(items, "SKETCH", 1), "ITEMS"), "PLANE", 1);
    metaObjectRefC reference(keyedChild(keyedChild(items, "SKETCH"), "MOREF"), 0);
    reference.setTarget(target);
    ASSERT_EQ(reference.getTarget(), target);

    metaObjectC loaded = roundTrip(tree);
    // The handles below all start from this root, so the test ends here if loading gave no tree,
    // and the message shows the last error of the tree service.
    ASSERT_NE(loaded.hasNode(), 0) << metaApi::lastError().message.toUtf8();
    const metaTreePtrT loadedItems = keyedChild(loaded.getNodeHandle(), "ITEMS");
    // The expected node has to be looked up again in the loaded tree. The handle in target belongs
    // to the tree that was saved, which is still alive beside it.
    const metaTreePtrT expected =
        keyedChild(keyedChild(keyedChild(loadedItems, "SKETCH", 1), "ITEMS"), "PLANE", 1);
    metaObjectRefC loadedReference(keyedChild(keyedChild(loadedItems, "SKETCH"), "MOREF"), 0);
    EXPECT_EQ(loadedReference.getTarget(), expected);
    // Eight bytes show that the four-byte position from the file has been replaced by an identity.
    // A size of 4 would mean that the record was still in its file form.
    EXPECT_EQ(payloadSize(loadedReference.getNodeHandle()), 8) << "memory form after loading";
}

TEST_F(metaObjectRefCTest, savingWritesPositionsAndLeavesIdentitiesInMemory) {
    metaObjectC tree = parsed("PART(NAME(\"demo\") ITEMS(SKETCH(1) SKETCH(2)) MOREF())");
    const metaTreePtrT second = keyedChild(keyedChild(tree.getNodeHandle(), "ITEMS"), "SKETCH", 1);
    const metaTreePtrT record = keyedChild(tree.getNodeHandle(), "MOREF");
    metaObjectRefC(record, 0).setTarget(second);
    // Rendered after setTarget, so this text already holds the eight-byte identity. Comparing with
    // it after toText shows that the change to a position did not stay in the tree.
    const std::string before = rendered(tree.getNodeHandle());

    const std::string saved = tree.toText(0, 0).toUtf8();
    // PART 1, NAME 2, "demo" 3, ITEMS 4, SKETCH 5, 1 6, SKETCH 7: position 7, four bytes.
    EXPECT_NE(saved.find(R"(MOREF(REFTRGPTR(CODE(0) SIZE(4) DATA("1M0000"))))"), std::string::npos)
        << saved;
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the tree in memory is unchanged";
    EXPECT_EQ(payloadSize(record), 8);
    EXPECT_EQ(metaObjectRefC(record, 0).getTarget(), second);
}

// Covers both sides of a deletion: the identity of a removed node already reads as null in memory,
// and saving it writes position 0, which loads as null again.
TEST_F(metaObjectRefCTest, aTargetDeletedBeforeSavingIsNullAfterLoading) {
    metaObjectC tree = parsed("PART(SKETCH(1) SKETCH(2) MOREF())");
    const metaTreePtrT record = keyedChild(tree.getNodeHandle(), "MOREF");
    metaObjectRefC(record, 0).setTarget(keyedChild(tree.getNodeHandle(), "SKETCH", 1));
    // The number counts from 0 as in keyedChild, so this removes SKETCH(2), the node just set as
    // target, and leaves SKETCH(1) in place.
    ASSERT_EQ(tree.removeChildByKeyNr(1, text("SKETCH")), 1);
    EXPECT_EQ(metaObjectRefC(record, 0).getTarget(), metaTreePtrT{0});

    metaObjectC loaded = roundTrip(tree);
    EXPECT_NE(m_savedText.find("DATA(\"000000\")"), std::string::npos) << m_savedText;
    metaObjectRefC reference(keyedChild(loaded.getNodeHandle(), "MOREF"), 0);
    EXPECT_EQ(reference.getTarget(), metaTreePtrT{0});
    // A null reference also gets the eight-byte memory form when it is loaded; it does not keep
    // the four bytes of the file.
    EXPECT_EQ(payloadSize(reference.getNodeHandle()), 8);
}

TEST_F(metaObjectRefCTest, recordsWithoutPayloadDoNotShiftLaterPositions) {
    // The first record has no payload; were it saved with one added only in the copy, every
    // position after it would point that many nodes too far.
    metaObjectC tree = parsed("PART(MOREF() MOREF() SKETCH(NAME(\"a\")) SKETCH(NAME(\"b\")))");
    const metaTreePtrT target = keyedChild(tree.getNodeHandle(), "SKETCH", 1);
    // The target stands after both records in document order. A node in front of them would keep
    // its number whatever happened to the first record's payload, and the test could not notice a
    // shift.
    metaObjectRefC(keyedChild(tree.getNodeHandle(), "MOREF", 1), 0).setTarget(target);

    metaObjectC loaded = roundTrip(tree);
    EXPECT_EQ(metaObjectRefC(keyedChild(loaded.getNodeHandle(), "MOREF", 1), 0).getTarget(),
              keyedChild(loaded.getNodeHandle(), "SKETCH", 1));
    EXPECT_EQ(metaObjectRefC(keyedChild(loaded.getNodeHandle(), "MOREF"), 0).getTarget(),
              metaTreePtrT{0});
}

// In the first tree A is 1 and X is 2. In the second B is 1, the Y nodes are 2, 4 and 6, so the
// target Y(3) has position 6. An index left over from the other tree would resolve these numbers
// to the wrong nodes.
TEST_F(metaObjectRefCTest, treesSavedInTurnOnOneThreadEachNumberTheirOwnNodes) {
    metaObjectC first = parsed("A(X(1) MOREF())");
    metaObjectC second = parsed("B(Y(1) Y(2) Y(3) MOREF())");
    metaObjectRefC(keyedChild(first.getNodeHandle(), "MOREF"), 0)
        .setTarget(keyedChild(first.getNodeHandle(), "X"));
    metaObjectRefC(keyedChild(second.getNodeHandle(), "MOREF"), 0)
        .setTarget(keyedChild(second.getNodeHandle(), "Y", 2));
    // The second round starts with the first tree right after the second one was handled, so each
    // tree is saved and loaded with the other as its predecessor.
    for (int32_t round = 0; round < 2; ++round) {
        metaObjectC firstLoaded = metaObjectC::loadFromString(first.toText(0, 0), 1, 1);
        metaObjectC secondLoaded = metaObjectC::loadFromString(second.toText(0, 0), 1, 1);
        EXPECT_EQ(metaObjectRefC(keyedChild(firstLoaded.getNodeHandle(), "MOREF"), 0).getTarget(),
                  keyedChild(firstLoaded.getNodeHandle(), "X"))
            << "round " << round;
        EXPECT_EQ(metaObjectRefC(keyedChild(secondLoaded.getNodeHandle(), "MOREF"), 0).getTarget(),
                  keyedChild(secondLoaded.getNodeHandle(), "Y", 2))
            << "round " << round;
    }
}

// Takes one record through its states: no payload, an empty payload, a four-byte position, an
// eight-byte identity and a null identity. The payload size decides which of the two getters gives
// a value; the other answers 0.
TEST_F(metaObjectRefCTest, storedPositionsAreFourLittleEndianBytes) {
    metaObjectC record = parsed("MOREF()");
    metaObjectRefC reference(record.getNodeHandle(), 0);
    EXPECT_EQ(reference.getTarget(), metaTreePtrT{0});
    EXPECT_EQ(rendered(record.getNodeHandle()), "MOREF(REFTRGPTR(SIZE()))")
        << "the payload is made on first access";
    // The payload exists by now but its SIZE is empty, which reads as position 0, the number that
    // stands for no target.
    EXPECT_EQ(reference.getStoredPosition(), 0);

    reference.setStoredPosition(1);
    EXPECT_EQ(rendered(record.getNodeHandle()),
              R"(MOREF(REFTRGPTR(CODE(0) SIZE(4) DATA("0g0000"))))");
    EXPECT_EQ(reference.getStoredPosition(), 1);
    EXPECT_EQ(reference.getTarget(), metaTreePtrT{0}) << "a position is no identity";
    // 70000 is 0x00011170, so it needs three of the four bytes (70 11 01 00). A value such as 1
    // would not show whether the higher bytes are written and read in the right order.
    reference.setStoredPosition(70000);
    EXPECT_EQ(reference.getStoredPosition(), 70000);

    // The record refers to itself here, which is allowed: the target may be any node with an
    // identity, including the one that holds the reference.
    reference.setTarget(record.getNodeHandle());
    EXPECT_EQ(reference.getStoredPosition(), 0) << "an identity does not fit in 4 bytes";
    EXPECT_EQ(reference.getTarget(), record.getNodeHandle());
    // Clearing the target keeps the payload and its eight-byte size; only the identity in it
    // becomes null.
    reference.setTarget(0);
    EXPECT_EQ(payloadSize(record.getNodeHandle()), 8);
    EXPECT_EQ(reference.getTarget(), metaTreePtrT{0});
}

// Positions count from 1 at the root, which leaves 0 free for "no target". The rows cover both
// kinds of valid position, then the values that must give null instead of some node: zero, out of
// range, negative, wrong size and empty.
TEST_F(metaObjectRefCTest, loadingResolvesStoredPositionsOfAFile) {
    struct caseS {
        const char* m_label;
        const char* m_payload;
        const char* m_targetTag; // null: no target
    };
    // clang-format off
    const caseS cases[] = {
        {"position 1, the root",     R"(CODE(0) SIZE(4) DATA("0g0000"))", "ROOT"},
        {"position 12",              R"(CODE(0) SIZE(4) DATA("300000"))", "B"},
        {"position 0",               R"(CODE(0) SIZE(4) DATA("000000"))", nullptr},
        {"beyond the last node",     R"(CODE(0) SIZE(4) DATA("3w0000"))", nullptr},
        {"negative position",        R"(CODE(0) SIZE(4) DATA(";;;;;M"))", nullptr},
        {"eight bytes in the file",  R"(CODE(0) SIZE(8) DATA("00000000000"))", nullptr},
        {"no payload",               "",                                   nullptr},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // ROOT 1, A 2, 1 3, MOREF 4, REFTRGPTR 5, CODE 6, 0 7, SIZE 8, 4 9, DATA 10, its
        // text 11, B 12, 2 13.
        const std::string source =
            std::string("ROOT(A(1) MOREF(REFTRGPTR(") + c.m_payload + ")) B(2))";
        // The row's payload is placed inside an existing REFTRGPTR, so the "no payload" row tests
        // an empty REFTRGPTR() and not a record without that child.
        metaObjectC tree = metaObjectC::loadFromString(text(source), 1, 1);
        ASSERT_NE(tree.hasNode(), 0) << c.m_label;
        const metaTreePtrT target =
            metaObjectRefC(keyedChild(tree.getNodeHandle(), "MOREF"), 0).getTarget();
        if (c.m_targetTag == nullptr) {
            EXPECT_EQ(target, metaTreePtrT{0}) << c.m_label;
            continue;
        }
        ASSERT_NE(target, metaTreePtrT{0}) << c.m_label;
        // Comparing tags is enough to identify the node, because ROOT and B each occur once in the
        // source.
        EXPECT_EQ(metaApi::getTag(target).toUtf8(), c.m_targetTag) << c.m_label;
    }
}

// If the first record got REFTRGPTR(SIZE()) before positions were resolved, two nodes would be
// added in front and number 11 would be the DATA node of the second record instead of B.
TEST_F(metaObjectRefCTest, aFileRecordWithoutPayloadDoesNotShiftTheOthers) {
    // ROOT 1, MOREF 2, MOREF 3, REFTRGPTR 4, CODE 5, 0 6, SIZE 7, 4 8, DATA 9, its text 10,
    // B 11: the positions of the file, before any record gets its payload in memory.
    metaObjectC tree = metaObjectC::loadFromString(
        text(R"(ROOT(MOREF() MOREF(REFTRGPTR(CODE(0) SIZE(4) DATA("2M0000"))) B(1)))"), 1, 1);
    ASSERT_NE(tree.hasNode(), 0);
    EXPECT_EQ(metaObjectRefC(keyedChild(tree.getNodeHandle(), "MOREF", 1), 0).getTarget(),
              keyedChild(tree.getNodeHandle(), "B"));
    EXPECT_EQ(metaObjectRefC(keyedChild(tree.getNodeHandle(), "MOREF"), 0).getTarget(),
              metaTreePtrT{0});
}

TEST_F(metaObjectRefCTest, threadsSavingAndLoadingAtOnceKeepTheirOwnIndexes) {
    // Each thread numbers its own tree; a shared index would resolve one thread's positions
    // in the other's tree.
    const auto run = [](int32_t width, bool* intact) {
        std::string source = "ROOT(";
        for (int32_t i = 0; i < width; ++i) {
            source += "N" + std::to_string(i) + "(" + std::to_string(i) + ") ";
        }
        metaObjectC tree = metaObjectC::loadFromString(text(source + "MOREF())"), 1, 0);
        // Node Ni has position 2 + 2 * i, since each N node is followed by its number. Width 5
        // gives target N4 at position 10, width 40 gives N39 at position 80, far past the end of
        // the narrow tree.
        const metaTreePtrT target =
            keyedChild(tree.getNodeHandle(), ("N" + std::to_string(width - 1)).c_str());
        metaObjectRefC(keyedChild(tree.getNodeHandle(), "MOREF"), 0).setTarget(target);
        *intact = true;
        for (int32_t round = 0; round < 50 && *intact; ++round) {
            metaObjectC loaded = metaObjectC::loadFromString(tree.toText(0, 0), 1, 1);
            const metaTreePtrT found =
                metaObjectRefC(keyedChild(loaded.getNodeHandle(), "MOREF"), 0).getTarget();
            *intact =
                found != 0 && metaApi::getTag(found).toUtf8() == "N" + std::to_string(width - 1);
        }
    };
    bool firstIntact = false;
    bool secondIntact = false;
    std::thread first(run, 5, &firstIntact);
    std::thread second(run, 40, &secondIntact);
    // Both joins must come before the flags are read. They order the threads' writes before the
    // reads, and a std::thread destroyed while still joinable would end the program.
    first.join();
    second.join();
    EXPECT_TRUE(firstIntact);
    EXPECT_TRUE(secondIntact);
}

} // namespace
