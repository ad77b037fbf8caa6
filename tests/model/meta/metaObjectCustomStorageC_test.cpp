// Tests of the custom-storage passes with records of the test's own: which records the walks
// visit and in what order, the copy that the before-save pass makes and what saving and
// rendering write, with and without records.

#include "model/meta/metaObjectCustomStorageC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// What the records' operations did, in order: "operation:ID" of the record.
std::vector<std::string> g_journal;

// The text of the record's ID child.
std::string idOf(metaTreePtrT record) {
    // The view is made with owning flag 0, so the temporary metaObjectC leaves the record's node
    // alone when it goes. The ID's text is its first child: for TREC(ID("inner")) the result is
    // "inner".
    const metaTreePtrT id = metaObjectC(record, 0).childNamedAt(text("ID"));
    return metaApi::getString(metaApi::getFirstChild(id)).toUtf8();
}

// A record that notes every operation and is saved as an ordinary copy.
class journalRecordC : public metaObjectCustomStorageC {
public:
    // The five hooks all answer 1 through note, so a walk that sums the results counts the records
    // it visited.
    int32_t onLoad(metaTreePtrT root) override { return note("load", root); }
    int32_t onLoadBegin(metaTreePtrT root) override { return note("loadBegin", root); }
    int32_t onLoadEnd(metaTreePtrT root) override { return note("loadEnd", root); }
    int32_t onSaveBegin(metaTreePtrT root) override { return note("saveBegin", root); }
    int32_t onSaveEnd(metaTreePtrT root) override { return note("saveEnd", root); }

    // The context node handed to the latest hook. SetUp clears the journal but not this handle, so
    // it says something only after a walk in the same test.
    static inline metaTreePtrT s_lastRoot = 0;

private:
    int32_t note(const char* operation, metaTreePtrT root) {
        // The walk binds the object to the record, so getNodeHandle names the record while root
        // names the tree; an entry reads like "load:inner".
        g_journal.push_back(std::string(operation) + ":" + idOf(getNodeHandle()));
        s_lastRoot = root;
        return 1;
    }
};

// A record that the saved copy holds as a SWAPPED node with its ID, without its own children.
class swappedRecordC : public metaObjectCustomStorageC {
public:
    // The replacement is built as a loose node, outside the tree being saved, and only the ID is
    // carried over: TSWAP(ID("s") HIDDEN()) becomes SWAPPED(ID("s")).
    metaTreePtrT onSaveCopy(metaTreePtrT /*root*/) override {
        const metaTreePtrT swapped = metaApi::newNamedNode(text("SWAPPED"));
        const metaTreePtrT id = metaApi::createNamedChild(swapped, text("ID"), -1);
        (void)metaApi::appendChildren(metaApi::newStringToken(text(idOf(getNodeHandle()))), id);
        // The caller takes over the node; this class keeps no handle to it and does not release
        // it.
        return swapped;
    }
};

// A record whose copy cannot be made.
class failingRecordC : public metaObjectCustomStorageC {
public:
    metaTreePtrT onSaveCopy(metaTreePtrT /*root*/) override {
        // The throw passes through beforeSavePass to its caller, whereas a replacement that cannot
        // be used is reported by a 0 result and the failed flag.
        throw std::runtime_error("cannot copy");
    }
};

// A record whose replacement no copy can take in: a node of the tree itself, or a node that
// no longer exists.
class strayRecordC : public metaObjectCustomStorageC {
public:
    metaTreePtrT onSaveCopy(metaTreePtrT root) override {
        if (s_answersTreeNode) {
            // This node is still linked into the tree being saved; for R(A(B()) TSTRAY(ID("x"))
            // C()) it is A.
            return metaApi::getFirstChild(root);
        }
        const metaTreePtrT gone = metaApi::newNamedNode(text("GONE"));
        metaApi::releaseNode(gone);
        return gone;
    }
    // Static because the registration, not the test, provides the object the pass calls, so the
    // test has no instance to set. It has to be set before the pass starts.
    static inline bool s_answersTreeNode = false;
};

} // namespace

// The specialisations stand outside the unnamed namespace because they belong to the namespace of
// the primary template, and before the registrations below because a specialisation must be
// declared before its first use.
template <> inline constexpr const char* metaObjectClassKeyword<strayRecordC> = "TSTRAY";
template <> inline constexpr const char* metaObjectClassKeyword<journalRecordC> = "TREC";
template <> inline constexpr const char* metaObjectClassKeyword<swappedRecordC> = "TSWAP";
template <> inline constexpr const char* metaObjectClassKeyword<failingRecordC> = "TFAIL";

namespace {

// Initialising this constant makes the registration, so it happens without a call from any test;
// nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kJournal = metaObjectInterfaceHelperC<
    journalRecordC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();
[[maybe_unused]] const bool kSwapped = metaObjectInterfaceHelperC<
    swappedRecordC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();
[[maybe_unused]] const bool kCustomStorageStray = metaObjectInterfaceHelperC<
    strayRecordC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();
[[maybe_unused]] const bool kCustomStorageFailing = metaObjectInterfaceHelperC<
    failingRecordC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();

class metaObjectCustomStorageCTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        g_journal.clear();
    }
};

using journalT = std::vector<std::string>;

TEST_F(metaObjectCustomStorageCTest, aTreeWithoutRecordsIsSavedItselfWithoutAnyWalk) {
    testSupport::tempFolderC folder;
    metaObjectC tree = parsed("PART(NAME(\"p\") ITEMS(SKETCH() CUT())) OTHER(1)");
    EXPECT_EQ(metaObjectCustomStorageC::hasCustomStorage(tree.getNodeHandle(), 0), 0);
    // A result of 0 here means that no copy was needed; a failing pass can also answer 0 and is
    // told apart by its failed argument.
    EXPECT_EQ(metaObjectCustomStorageC::beforeSavePass(tree.getNodeHandle(), 0), 0U);

    const std::string path = folder.file("plain.kv3").string();
    ASSERT_EQ(tree.saveToFile(text(path), 0, 0), 1);
    metaObjectC reloaded = metaObjectC::loadFromFile(text(path), 1, 1);
    EXPECT_EQ(rendered(reloaded.getNodeHandle()), rendered(tree.getNodeHandle()));
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(metaObjectCustomStorageCTest, loadingRunsTheThreeWalksChildrenBeforeTheirParent) {
    metaObjectC tree = metaObjectC::loadFromString(
        text("A(TREC(ID(\"outer\") B(TREC(ID(\"inner\")))) TREC(ID(\"last\")))"), 1, 1);
    ASSERT_NE(tree.hasNode(), 0);
    // Each walk finishes the whole tree before the next one starts. Within a walk "inner" comes
    // before "outer", which contains it, and "last" follows as the later sibling, giving three
    // entries per walk and nine in all.
    const journalT expected = {
        "loadBegin:inner", "loadBegin:outer", "loadBegin:last", "load:inner",   "load:outer",
        "load:last",       "loadEnd:inner",   "loadEnd:outer",  "loadEnd:last",
    };
    EXPECT_EQ(g_journal, expected);
    EXPECT_EQ(journalRecordC::s_lastRoot, tree.getNodeHandle()) << "the root is the context";

    g_journal.clear();
    metaObjectC unconverted = metaObjectC::loadFromString(text("TREC(ID(\"x\"))"), 1, 0);
    EXPECT_TRUE(g_journal.empty()) << "without the pass flag nothing runs";
}

TEST_F(metaObjectCustomStorageCTest, theNoSiblingsFlagKeepsTheWalksOnTheStartNode) {
    metaObjectC tree = parsed("TREC(ID(\"first\")) S(TREC(ID(\"second\")))");
    const metaTreePtrT root = tree.getNodeHandle();
    const metaTreePtrT sibling = metaApi::getNext(root);
    // The start node S is no record itself; the answer comes from the TREC below it. The flag 1
    // leaves out siblings but not descendants.
    EXPECT_EQ(metaObjectCustomStorageC::hasCustomStorage(sibling, 1), 1);
    EXPECT_EQ(metaObjectCustomStorageC::hasCustomStorage(metaApi::getFirstChild(sibling), 0), 1);
    const metaObjectC plain = parsed("X(Y(Z))");
    EXPECT_EQ(metaObjectCustomStorageC::hasCustomStorage(plain.getNodeHandle(), 0), 0);

    metaObjectCustomStorageC::afterLoadPass(root, 1);
    EXPECT_EQ(g_journal, (journalT{"loadBegin:first", "load:first", "loadEnd:first"}));

    g_journal.clear();
    metaObjectCustomStorageC holder;
    // The call through the member pointer is virtual, so it reaches journalRecordC::onLoad even
    // though holder is a plain base object. Two records answer 1 each, hence 2.
    EXPECT_EQ(holder.recordWalk(&metaObjectCustomStorageC::onLoad, root, root, 0), 2)
        << "the sum of the results";
    EXPECT_EQ(g_journal, (journalT{"load:first", "load:second"}));

    // The copy belongs to the caller, so the test releases it once it has been compared.
    const metaTreePtrT copy = metaObjectCustomStorageC::beforeSavePass(root, 1);
    ASSERT_NE(copy, 0U);
    EXPECT_EQ(metaApi::getNext(copy), 0U) << "the siblings are not copied";
    EXPECT_EQ(rendered(copy), "TREC(ID(\"first\"))");
    metaApi::releaseNode(copy);
}

TEST_F(metaObjectCustomStorageCTest, theSavedCopyHoldsEachReplacementAtItsRecordsPlace) {
    metaObjectC tree = parsed("R(A() TSWAP(ID(\"s\") HIDDEN()) TREC(ID(\"t\") KEPT()) B())");
    const std::string before = rendered(tree.getNodeHandle());

    const metaTreePtrT copy = metaObjectCustomStorageC::beforeSavePass(tree.getNodeHandle(), 0);
    ASSERT_NE(copy, 0U);
    EXPECT_EQ(rendered(copy), "R(A() SWAPPED(ID(\"s\")) TREC(ID(\"t\") KEPT()) B())")
        << "a replacement stands for the record and its children; a record without one is "
           "copied with its children";
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "the tree itself is unchanged";
    // Only TREC writes to the journal; TSWAP is replaced through onSaveCopy and has no noting
    // hooks.
    EXPECT_EQ(g_journal, (journalT{"saveBegin:t", "saveEnd:t"}));
    EXPECT_EQ(journalRecordC::s_lastRoot, copy) << "the last walk runs over the copy";
    metaApi::releaseNode(copy);
}

TEST_F(metaObjectCustomStorageCTest, savingAndRenderingWriteTheCopyOfWhatTheServiceWrites) {
    testSupport::tempFolderC folder;
    // A root without parent is written with the siblings after it, also one node per line.
    metaObjectC tree = parsed("A() TSWAP(ID(\"s\") HIDDEN())");
    const std::string path = folder.file("swapped.kv3").string();
    ASSERT_EQ(tree.saveToFile(text(path), 1, 0), 1);
    // Read back without the load pass, so the comparison sees the nodes as the file holds them.
    metaObjectC reloaded = metaObjectC::loadFromFile(text(path), 1, 0);
    EXPECT_EQ(rendered(reloaded.getNodeHandle()), "A() SWAPPED(ID(\"s\"))");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A() TSWAP(ID(\"s\") HIDDEN())");

    EXPECT_EQ(tree.toText(0, 0).toUtf8(), "A() SWAPPED(ID(\"s\"))");
    // A node with a parent is written alone.
    metaObjectC parent = parsed("P(TSWAP(ID(\"i\")) Z())");
    const metaObjectC child(parent.childAtPosition(0), 0);
    EXPECT_EQ(child.toText(0, 0).toUtf8(), "SWAPPED(ID(\"i\"))");
}

TEST_F(metaObjectCustomStorageCTest, aFailingRecordLeavesNoHalfMadeCopy) {
    // A(B()) stands before TFAIL so that copying in tree order has nodes to clean up when the
    // throw comes.
    metaObjectC tree = parsed("R(A(B()) TFAIL())");
    EXPECT_THROW((void)metaObjectCustomStorageC::beforeSavePass(tree.getNodeHandle(), 0),
                 std::runtime_error);
    // The fixture checks that no node of the copy outlives the throw.
}

// A record that cannot be put into the saved copy fails the pass: the save and the rendering
// answer 0, nothing is written, the log names the record, and the tree stays as it was.
TEST_F(metaObjectCustomStorageCTest, aRecordTheCopyCannotHoldFailsTheSave) {
    struct caseS {
        const char* label;
        bool answersTreeNode;
    };
    const caseS cases[] = {{"a node that no longer exists", false},
                           {"a node of the tree being saved", true}};
    for (const caseS& c : cases) {
        // The choice is static and outlives a case, so it is set anew before the tree is passed to
        // beforeSavePass.
        strayRecordC::s_answersTreeNode = c.answersTreeNode;
        testSupport::tempFolderC folder;
        metaObjectC tree = parsed("R(A(B()) TSTRAY(ID(\"x\")) C())");
        const std::string before = rendered(tree.getNodeHandle());
        bool failed = false;
        // The 0 alone could also mean a tree without records; failed starts as false, so finding
        // it true shows that the pass reported the failure.
        EXPECT_EQ(metaObjectCustomStorageC::beforeSavePass(tree.getNodeHandle(), 0, &failed), 0U)
            << c.label;
        EXPECT_TRUE(failed) << c.label;

        const std::string path = folder.file("stray.kv3").string();
        kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 40000);
        // Capturing starts after the direct call to beforeSavePass, so the texts checked below
        // come from the save and the rendering.
        kivoCoreTestAccess::logCaptureC capture;
        EXPECT_EQ(tree.saveToFile(text(path), 1, 0), 0) << c.label;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.label;
        mzComStringC written;
        EXPECT_EQ(tree.toText(written, 0, 0), 0) << c.label;
        EXPECT_TRUE(written.isEmpty()) << c.label;
        ASSERT_FALSE(capture.texts().empty()) << c.label;
        EXPECT_NE(capture.texts()[0].find("TSTRAY"), std::string::npos) << capture.texts()[0];
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << c.label;
    }
}

} // namespace
