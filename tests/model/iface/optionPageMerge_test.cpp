// Tests of merging pages and carrying values: what a merge copies in, when it drops a user
// value, that merged copies leave their source alone, that values travel only between items of
// one type, and the list operations over two lists.

#include "model/iface/mDllIfaceOptionsC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// This system's page and a newer version of it from the module.
const char* const kMine =
    "OPTPAGE(ID(\"P\") OPTGROUPS(OPTGROUP(ID(\"g1\") DESC(\"mine\"))) "
    "OPTITEMS(OPTITEM(ID(\"same\") TYP(\"int\") VAL(5)) "
    "OPTITEM(ID(\"user\") TYP(\"int\") VAL(7)) OPTITEM(ID(\"novalue\") TYP(\"int\"))))";
// Each element stands for one case of the merge: G1 is present under another case, g2 and "t" are
// missing, SAME has an equal value, "user" a different one, "novalue" a value that the other page
// lacks, and "added" is new.
const char* const kTheirs =
    "OPTPAGE(ID(\"P\") OPTGROUPS(OPTGROUP(ID(\"G1\") DESC(\"theirs\")) "
    "OPTGROUP(ID(\"g2\") DESC(\"new\") EXTRA(1))) OPTTYPES(OPTTYPE(ID(\"t\") TYP(\"file\"))) "
    "OPTITEMS(OPTITEM(ID(\"SAME\") TYP(\"int\") VAL(5)) "
    "OPTITEM(ID(\"user\") TYP(\"int\") VAL(8)) OPTITEM(ID(\"novalue\") TYP(\"int\") VAL(1)) "
    "OPTITEM(ID(\"added\") TYP(\"str\") VAL(\"a\") DEFVAL(\"d\"))))";

// Keeps the two pages in separate trees, so that a test can check one side after working on the
// other. mine() and theirs() give accessors on them, and what is written through these lands in
// the trees.
class optionPageMergeTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_mine = parsed(kMine);
        m_theirs = parsed(kTheirs);
    }
    void TearDown() override {
        // Both trees are released before the base class checks for nodes still held.
        m_mine = metaObjectC();
        m_theirs = metaObjectC();
        metaTreeTestC::TearDown();
    }
    mDllIfaceOptionPageC mine() { return mDllIfaceOptionPageC(m_mine.getNodeHandle(), 0); }
    mDllIfaceOptionPageC theirs() { return mDllIfaceOptionPageC(m_theirs.getNodeHandle(), 0); }

    metaObjectC m_mine;
    metaObjectC m_theirs;
};

TEST_F(optionPageMergeTest, mergeAddsWhatIsMissingAndDropsRedundantValues) {
    mDllIfaceOptionPageC other = theirs();
    // The merge works on the nodes of m_mine, so the temporary accessor is enough and the result
    // is read through a new one.
    mine().merge(other);
    mDllIfaceOptionPageC page = mine();
    // G1 and g1 are one group to the merge, so the existing one keeps its own ID and description.
    EXPECT_EQ(rendered(page.findGroup(text("g1")).getNodeHandle()),
              "OPTGROUP(ID(\"g1\") DESC(\"mine\"))")
        << "an existing group stays";
    EXPECT_EQ(rendered(page.findGroup(text("g2")).getNodeHandle()),
              "OPTGROUP(ID(\"g2\") DESC(\"new\") EXTRA(1))")
        << "a missing group comes whole";
    EXPECT_TRUE(page.findType(text("t")).isStringType());
    // Both sides hold 5, so the value is removed from this page, and a later reading would fall
    // back to a default.
    EXPECT_FALSE(page.findItem(text("same")).hasValue()) << "equal to the incoming value";
    // The values are 7 here and 8 in the incoming page. They differ, so the one in this page wins
    // and the 8 is dropped.
    EXPECT_EQ(page.findItem(text("user")).getValueInt(), 7) << "a differing user value is kept";
    // The incoming VAL(1) is not taken over: a merge adds whole items that are missing but puts no
    // value into one that exists.
    EXPECT_FALSE(page.findItem(text("novalue")).hasValue()) << "an existing item keeps its state";
    EXPECT_EQ(rendered(page.findItem(text("added")).getNodeHandle()),
              "OPTITEM(ID(\"added\") TYP(\"str\") VAL(\"a\") DEFVAL(\"d\"))");
}

TEST_F(optionPageMergeTest, mergedLeavesThisPageUnchanged) {
    const std::string before = rendered(m_mine.getNodeHandle());
    mDllIfaceOptionPageC other = theirs();
    const mDllIfaceOptionPageC result = mine().merged(other);
    EXPECT_EQ(rendered(m_mine.getNodeHandle()), before);
    EXPECT_TRUE(result.owns());
    // The result is the root of its own tree, so it has no parent and lives as long as its owner
    // holds it.
    EXPECT_EQ(metaApi::getParent(result.getNodeHandle()), 0);
    EXPECT_NE(rendered(result.getNodeHandle()), before);
}

TEST_F(optionPageMergeTest, valuesTravelOnlyBetweenItemsOfTheSameType) {
    metaObjectC source = parsed(
        "OPTPAGE(ID(\"P\") OPTITEMS(OPTITEM(ID(\"USER\") TYP(\"int\") VAL(9) DEFVAL(3)) "
        "OPTITEM(ID(\"same\") TYP(\"Int\") VAL(1)) OPTITEM(ID(\"other\") TYP(\"int\") VAL(2))))");
    mDllIfaceOptionPageC from(source.getNodeHandle(), 0);
    // Items are paired by ID without regard to case, so USER fills "user" and brings its DEFVAL
    // along. TYP is compared exactly: "Int" is not "int", and "same" keeps its 5.
    mine().takeValues(from);
    EXPECT_EQ(rendered(mine().findItem(text("user")).getNodeHandle()),
              "OPTITEM(ID(\"user\") TYP(\"int\") VAL(9) DEFVAL(3))");
    EXPECT_EQ(mine().findItem(text("same")).getValueInt(), 5) << "TYP differs in case only";
    // Carrying values adds no items, unlike a merge.
    EXPECT_FALSE(mine().hasItem(text("other")));
}

TEST_F(optionPageMergeTest, listsMergeAndLoadValuesPageByPage) {
    metaObjectC stored = parsed(
        "TRANSFEROPTPAGES(OPTPAGE(ID(\"P\") OPTITEMS(OPTITEM(ID(\"user\") TYP(\"int\") VAL(1)))))");
    metaObjectC incoming =
        parsed("TRANSFEROPTPAGES(OPTPAGE(ID(\"p\") OPTITEMS(OPTITEM(ID(\"extra\") TYP(\"int\")))) "
               "OPTPAGE(ID(\"Q\")) OPTPAGE(DESC(\"no id\")))");
    mDllIfaceLocalOptionPagesC storedList(stored.getNodeHandle(), 0);
    mDllIfaceLocalOptionPagesC incomingList(incoming.getNodeHandle(), 0);
    // The pages "P" and "p" are paired and merged, which brings in the item "extra". "Q" has no
    // partner and is appended, so the list grows from one page to two.
    EXPECT_TRUE(storedList.mergePages(incomingList));
    EXPECT_EQ(storedList.count(), 2) << "P merged, Q added, the page without ID skipped";
    EXPECT_TRUE(storedList.findPage(text("P")).hasItem(text("extra")));

    metaObjectC user = parsed(
        "TRANSFEROPTPAGES(OPTPAGE(ID(\"P\") OPTITEMS(OPTITEM(ID(\"user\") TYP(\"int\") VAL(0)))))");
    mDllIfaceLocalOptionPagesC userList(user.getNodeHandle(), 0);
    // The values go from the list the method is called on into its argument: the user's 0 becomes
    // the stored 1.
    EXPECT_TRUE(storedList.loadValues(userList));
    EXPECT_EQ(userList.findPage(text("P")).findItem(text("user")).getValueInt(), 1);
    mDllIfaceOptionPageC userPage = userList.getAt(0);
    userPage.findItem(text("user")).setValue(4.0);
    // This is the opposite direction: the page's 4 is written into the stored page of the same ID.
    EXPECT_TRUE(storedList.storeValues(userPage));
    EXPECT_EQ(storedList.findPage(text("P")).findItem(text("user")).getValueInt(), 4);
    // The list has two pages, so index 5 lies past its end. The accessor obtained stands for no
    // page, and both operations report false for it.
    mDllIfaceOptionPageC unknown = storedList.getAt(5);
    EXPECT_FALSE(storedList.storeValues(unknown));
    EXPECT_FALSE(storedList.loadValues(unknown));
    // A default-constructed list has no node; loading into it is reported as false too.
    mDllIfaceLocalOptionPagesC noList;
    EXPECT_FALSE(storedList.loadValues(noList));
}

} // namespace
