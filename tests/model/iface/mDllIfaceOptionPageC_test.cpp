// Tests of an option page's elements and of page lists: lookups by ID with their case rules and
// the IDs they leave behind, adding and deleting, listing, the text-kind test, and adding pages
// to a list.

#include "model/iface/mDllIfaceOptDepInfoC.h"
#include "model/iface/mDllIfaceOptionsC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// Copies the texts into a standard vector, so that a whole listing can be compared in one
// expectation and is printed when it fails.
std::vector<std::string> texts(const pageMemC<mzComStringC>& list) {
    std::vector<std::string> out;
    for (uint64_t i = 0; i < list.count(); ++i) {
        out.push_back(list.at(i).toUtf8());
    }
    return out;
}

// One page with two groups (the first without ID), typed items and named types.
const char* const kPage =
    "OPTPAGE(ID(\"P\") OPTGROUPS(OPTGROUP() OPTGROUP(ID(\"g\"))) "
    "OPTTYPES(OPTTYPE(ID(\"path\") TYP(\"file\")) OPTTYPE(ID(\"count\") TYP(\"int\")) "
    "OPTTYPE(ID(\"alias\") TYP(\"path\"))) "
    "OPTITEMS(OPTITEM(ID(\"batchmode\") TYP(\"bool\") GROUP(\"g\")) "
    "OPTITEM(ID(\"target\") TYP(\"path\") GROUP(\"g\")) OPTITEM(ID(\"n\") TYP(\"count\")) "
    "OPTITEM(ID(\"odd\") TYP(\"alias\")) OPTITEM(ID(\"lost\") TYP(\"nosuchtype\")) "
    "OPTITEM(ID(\"name\") TYP(\"str\") GROUP(\"g\")) OPTITEM(ID(\"target\") TYP(\"int\"))))";

class optionPageTest : public metaTreeTestC {
protected:
    // The page is parsed afresh for each test, because even lookups may add elements to the tree.
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_tree = parsed(kPage);
    }
    void TearDown() override {
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }
    // Gives a new accessor on the same nodes at each call, so a change made through one is seen
    // through the next.
    mDllIfaceOptionPageC page() { return mDllIfaceOptionPageC(m_tree.getNodeHandle(), 0); }

    metaObjectC m_tree;
};

TEST_F(optionPageTest, itemIdsIgnoreCaseAndTheFirstMatchWins) {
    mDllIfaceOptionPageC p = page();
    // Node handles are compared, which proves that the very same node was found and not merely one
    // with equal content.
    EXPECT_EQ(p.findItem(text("BATCHMODE")).getNodeHandle(), p.getItems().getAt(0).getNodeHandle());
    // The page holds two items named "target", the first of type path and the last of type int;
    // the lookup stops at the first.
    EXPECT_EQ(p.findItem(text("target")).getTyp().toUtf8(), "path");
    // "batch" is just the beginning of "batchmode"; the whole ID has to match.
    EXPECT_FALSE(p.hasItem(text("batch")));
}

TEST_F(optionPageTest, findingTheEmptyIdGivesTheFirstGroupWithoutIdAndLeavesItAnEmptyId) {
    mDllIfaceOptionPageC p = page();
    // A group without ID matches the empty ID. Reading its ID creates the element, so OPTGROUP()
    // has become OPTGROUP(ID()) after the search.
    const mDllIfaceOptGroupC found = p.findGroup(text(""));
    EXPECT_EQ(found.getNodeHandle(), p.getGroups().getAt(0).getNodeHandle());
    EXPECT_EQ(rendered(found.getNodeHandle()), "OPTGROUP(ID())");
}

TEST_F(optionPageTest, addingWithoutSearchDuplicatesAndFindGivesTheFirst) {
    mDllIfaceOptionPageC p = page();
    // With the search on, which is the default, "G" matches the existing "g" and that group is
    // returned instead of a new one.
    const mDllIfaceOptGroupC again = p.addGroup(text("G"));
    EXPECT_EQ(again.getNodeHandle(), p.getGroups().getAt(1).getNodeHandle()) << "search finds g";
    // Passing false skips the search, so a second "g" is appended at index 2. Lookups go on
    // returning the one at index 1, so the new group can be reached through the returned accessor
    // or its index.
    const mDllIfaceOptGroupC second = p.addGroup(text("g"), false);
    EXPECT_EQ(p.getGroups().count(), 3);
    EXPECT_EQ(second.getNodeHandle(), p.getGroups().getAt(2).getNodeHandle());
    EXPECT_EQ(p.findGroup(text("g")).getNodeHandle(), p.getGroups().getAt(1).getNodeHandle());
    // Types follow the same rule as groups: "PATH" finds the existing "path" at index 0 and
    // nothing is added.
    const metaTreePtrT type = p.addType(text("PATH")).getNodeHandle();
    EXPECT_EQ(type, p.getTypes().getAt(0).getNodeHandle());
}

TEST_F(optionPageTest, deletingRemovesOnlyTheFirstMatch) {
    mDllIfaceOptionPageC p = page();
    // Seven items become six. The ID is matched without regard to case, and the remaining "target"
    // is the one of type int, which lookups now find.
    EXPECT_TRUE(p.deleteItem(text("TARGET")));
    EXPECT_EQ(p.getItems().count(), 6);
    EXPECT_EQ(p.findItem(text("target")).getTyp().toUtf8(), "int") << "the second one stays";
    // An unknown ID is reported as false and leaves the count alone.
    EXPECT_FALSE(p.deleteItem(text("unknown")));
    EXPECT_EQ(p.getItems().count(), 6);
    EXPECT_TRUE(p.deleteGroup(text("g")));
    EXPECT_FALSE(p.hasGroup(text("g")));
    EXPECT_TRUE(p.deleteType(text("count")));
    EXPECT_FALSE(p.hasType(text("count")));
}

TEST_F(optionPageTest, listingsKeepItemOrder) {
    mDllIfaceOptionPageC p = page();
    // Seven items give six IDs, because "target" occurs twice and is listed once, at the place of
    // its first occurrence.
    EXPECT_EQ(texts(p.getItemIds()),
              (std::vector<std::string>{"batchmode", "target", "n", "odd", "lost", "name"}));
    // Each group name is listed once, in the order in which the items first use it. The items
    // without GROUP stand for the empty name, which comes second because "n" is the third item.
    EXPECT_EQ(texts(p.getItemGroups()), (std::vector<std::string>{"g", ""}));
    EXPECT_EQ(texts(p.getGroupItemIds(text("g"))),
              (std::vector<std::string>{"batchmode", "target", "name"}));
    // Group names are compared exactly here, unlike in findGroup, where "G" finds "g".
    EXPECT_EQ(texts(p.getGroupItemIds(text("G"))), std::vector<std::string>{}) << "exact";
    // This listing returns items, not IDs, so the second "target" is included: "n", "odd", "lost"
    // and that one make four.
    const pageMemC<mDllIfaceOptItemC> members = p.getGroupItems(text(""));
    ASSERT_EQ(members.count(), 4u);
    EXPECT_EQ(members.at(0).getNodeHandle(), p.findItem(text("n")).getNodeHandle());
}

TEST_F(optionPageTest, itemsWithoutGroupListOneEmptyGroupAndGainOne) {
    metaObjectC tree = parsed("OPTPAGE(OPTITEMS(OPTITEM(ID(\"a\")) OPTITEM(ID(\"b\"))))");
    mDllIfaceOptionPageC p(tree.getNodeHandle(), 0);
    // Listing the groups reads GROUP on each item, and that read creates the missing element, so
    // both items end up with an empty GROUP().
    EXPECT_EQ(texts(p.getItemGroups()), std::vector<std::string>{""});
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "OPTPAGE(OPTITEMS(OPTITEM(ID(\"a\") GROUP()) OPTITEM(ID(\"b\") GROUP())))");
}

// An item's type is first taken as a base type; if it is none, the page's own types are searched
// once for that name and the TYP found there decides.
TEST_F(optionPageTest, anItemIsTextWhenItsTypeOrTheNamedTypeIsOne) {
    struct caseS {
        const char* item;
        bool isText;
    };
    // "odd" has the type "alias", whose TYP is "path", again a named type. The search is not
    // repeated for "path", so the item is not text although "path" itself stands for a file.
    const caseS cases[] = {
        {"name", true},       // base type "str"
        {"batchmode", false}, // base type "bool"
        {"target", true},     // named type "path" of TYP "file"
        {"n", false},         // named type "count" of TYP "int"
        {"odd", false},       // a type naming another type is not followed
        {"lost", false},      // no such type
        {"missing", false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(page().isStringItem(text(c.item)), c.isText) << c.item;
    }
}

// A list of two pages, the second without ID.
class pageListTest : public metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_tree = parsed("OPTIONS(TRANSFEROPTPAGES(OPTPAGE(ID(\"First\") DESC(\"one\")) "
                        "OPTPAGE(DESC(\"x\"))))");
    }
    void TearDown() override {
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }
    // Gives the list accessor on the TRANSFEROPTPAGES node of m_tree, so separate calls of list()
    // work on the same pages.
    mDllIfaceLocalOptionPagesC list() {
        return mDllIfaceOptionsC(m_tree.getNodeHandle(), 0).getTransferPages();
    }

    metaObjectC m_tree;
};

TEST_F(pageListTest, findingAPageLeavesAnEmptyIdInEveryPagePassed) {
    // No page matches, so the search passes both of them and leaves ID() in the second, which had
    // none.
    EXPECT_EQ(list().findPage(text("nothing")).hasNode(), 0);
    EXPECT_EQ(rendered(m_tree.getNodeHandle()),
              "OPTIONS(TRANSFEROPTPAGES(OPTPAGE(ID(\"First\") DESC(\"one\")) "
              "OPTPAGE(DESC(\"x\") ID())))");
    // The ID is matched without regard to case; "FIRST" gives the page stored as "First".
    EXPECT_EQ(list().findPage(text("FIRST")).getNodeHandle(), list().getAt(0).getNodeHandle());
}

TEST_F(pageListTest, addingAPageOfAPresentIdOrWithoutIdChangesNothing) {
    metaObjectC present = parsed("OPTPAGE(ID(\"first\") DESC(\"other\"))");
    metaObjectC withoutId = parsed("OPTPAGE(DESC(\"no id\"))");
    // Taken before the first attempt, so that ID elements left by a search would count as a change
    // too. The search for "first" ends at the first page and therefore does not touch the second.
    const std::string before = rendered(m_tree.getNodeHandle());
    // "first" counts as the ID of the page "First", so the call is refused and the stored DESC
    // stays "one"; a present page is not replaced.
    EXPECT_FALSE(list().addPage(mDllIfaceOptionPageC(present.getNodeHandle(), 0)));
    EXPECT_FALSE(list().addPage(mDllIfaceOptionPageC(withoutId.getNodeHandle(), 0)));
    // An accessor without a node is refused in the same way as a page without ID.
    EXPECT_FALSE(list().addPage(mDllIfaceOptionPageC()));
    EXPECT_EQ(rendered(m_tree.getNodeHandle()), before);
    EXPECT_EQ(rendered(withoutId.getNodeHandle()), "OPTPAGE(DESC(\"no id\"))") << "no ID added";
}

TEST_F(pageListTest, anAddedPageIsAnIndependentCopy) {
    metaObjectC source = parsed("OPTPAGE(ID(\"New\") OPTITEMS(OPTITEM(ID(\"a\") VAL(1))))");
    ASSERT_TRUE(list().addPage(mDllIfaceOptionPageC(source.getNodeHandle(), 0)));
    // The list held two pages, so the added one is at index 2.
    mDllIfaceOptionPageC added = list().getAt(2);
    EXPECT_EQ(added.typeName().toUtf8(), "OPTPAGE");
    EXPECT_EQ(rendered(added.getNodeHandle()), rendered(source.getNodeHandle()));
    // The source is changed after the adding. The page in the list still gives 1, which shows that
    // it has nodes of its own.
    mDllIfaceOptionPageC(source.getNodeHandle(), 0).findItem(text("a")).setValue(2.0);
    EXPECT_EQ(added.findItem(text("a")).getValueInt(), 1);
}

TEST_F(pageListTest, addingByIdFindsOrMakesAPage) {
    // An existing page is returned as it is; the description passed along is used just for a page
    // that has to be made.
    mDllIfaceOptionPageC found = list().addPage(text("first"), text("ignored"));
    EXPECT_EQ(found.getNodeHandle(), list().getAt(0).getNodeHandle());
    EXPECT_EQ(rendered(found.getNodeHandle()), "OPTPAGE(ID(\"First\") DESC(\"one\"))");
    mDllIfaceOptionPageC made = list().addPage(text("Third"), text("three"));
    EXPECT_EQ(rendered(made.getNodeHandle()), "OPTPAGE(ID(\"Third\") DESC(\"three\"))");
    // Deleting ignores case as the lookup does, so "THIRD" removes the page stored as "Third".
    EXPECT_TRUE(list().deletePage(text("THIRD")));
    EXPECT_FALSE(list().hasPage(text("Third")));
}

TEST_F(pageListTest, dependencyRecordsCompareTheirIdsExactly) {
    metaObjectC tree = parsed("DEPS(DEP(ID(\"Mode\")) DEP(ID(\"mode\")))");
    metaObjListContainerC deps(tree.getNodeHandle(), 0);
    // "Mode" stands before "mode" in the list, so a search that ignored case would stop at index 0
    // instead of 1.
    EXPECT_EQ(mDllIfaceOptDepInfoC::findDepInfo(deps, text("mode")).getNodeHandle(),
              mDllIfaceOptDepInfoC::getAt(deps, 1).getNodeHandle());
    EXPECT_FALSE(mDllIfaceOptDepInfoC::hasDepInfo(deps, text("MODE")));
    // With exact matching "MODE" equals neither record, so a third one is created. "Mode" further
    // down does match and returns the record at index 0.
    mDllIfaceOptDepInfoC added = mDllIfaceOptDepInfoC::addDepInfo(deps, text("MODE"));
    EXPECT_EQ(rendered(added.getNodeHandle()), "DEP(ID(\"MODE\"))");
    const metaTreePtrT again = mDllIfaceOptDepInfoC::addDepInfo(deps, text("Mode")).getNodeHandle();
    EXPECT_EQ(again, mDllIfaceOptDepInfoC::getAt(deps, 0).getNodeHandle());
}

} // namespace
