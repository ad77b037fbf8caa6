// Tests of the keyed container: lookups by key and index through the child-node cache, which
// follows edits made through other façades, never answers a keyed lookup from a plain walk,
// and fills only as far as asked; growing, removing and copying children by key.

#include "model/meta/metaObjKeyContainerC.h"

#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaObjKeyContainerCTest = metaTreeTestC;

TEST_F(metaObjKeyContainerCTest, countFollowsAnAppendMadeThroughAnotherFacade) {
    metaObjectC tree = parsed("L(P(1) Q P(2))");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.countByKey(text("P")), 2);
    EXPECT_EQ(list.countByKey(text("P")), 2) << "answered from the complete cache";

    metaObjectC other(tree.getNodeHandle(), 0);
    other.addNamedChild(text("P"), metaObjectC(), 0);
    EXPECT_EQ(list.countByKey(text("P")), 3) << "the edit changed the stamp: the cache is reset";
    EXPECT_EQ(rendered(list.lastByKey(text("P"))), "P()");

    const metaObjKeyContainerC none;
    EXPECT_EQ(none.countByKey(text("P")), 0);
    EXPECT_EQ(none.anyChildAt(0), 0u);
    EXPECT_EQ(none.lastByKey(text("P")), 0u);
}

TEST_F(metaObjKeyContainerCTest, aLookupPastTheEndLeavesTheCacheUsable) {
    metaObjectC tree = parsed("L(A(0) B(1) C(2))");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.anyChildAt(5), 0u);
    EXPECT_EQ(list.childCache().cachedCount(), 3);
    EXPECT_EQ(rendered(list.anyChildAt(1)), "B(1)");
    EXPECT_EQ(list.anyChildAt(-1), 0u);
    EXPECT_EQ(list.anyChildAt(-2), 0u);
    EXPECT_EQ(rendered(list.anyChildAt(2)), "C(2)");
}

TEST_F(metaObjKeyContainerCTest, fillsTheCacheOnlyAsFarAsAsked) {
    metaObjectC tree = parsed("L(A(0) A(1) A(2) A(3) A(4) A(5))");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(rendered(list.childByKeyAt(text("A"), 2)), "A(2)");
    EXPECT_EQ(list.childCache().cachedCount(), 3);
    EXPECT_EQ(rendered(list.childByKeyAt(text("A"), 1)), "A(1)");
    EXPECT_EQ(list.childCache().cachedCount(), 3) << "answered from the cache";
    EXPECT_EQ(rendered(list.childByKeyAt(text("A"), 3)), "A(3)");
    EXPECT_EQ(list.childCache().cachedCount(), 4) << "extended from the last cached child";
}

TEST_F(metaObjKeyContainerCTest, aKeyedLookupIsNeverAnsweredFromAnotherWalk) {
    // Mixed walks on one container before any edit: each answer must come from its own walk.
    metaObjectC tree = parsed("L(A(0) B(1) A(2) C(3) B(4) A(5))");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    struct caseS {
        const char* m_key; // "" asks anyChildAt
        int32_t m_index;
        const char* m_child;
    };
    const caseS cases[] = {
        {"", 4, "B(4)"},  {"A", 1, "A(2)"}, {"B", 1, "B(4)"}, {"", 0, "A(0)"},
        {"A", 2, "A(5)"}, {"C", 0, "C(3)"}, {"C", 1, ""},     {"A", 0, "A(0)"},
    };
    for (const caseS& c : cases) {
        const std::string key = c.m_key;
        const metaTreePtrT child =
            key.empty() ? list.anyChildAt(c.m_index) : list.childByKeyAt(text(key), c.m_index);
        EXPECT_EQ(child != 0 ? rendered(child) : "", c.m_child) << key << " " << c.m_index;
    }
    EXPECT_EQ(list.countByKey(text("B")), 2);
    EXPECT_EQ(list.firstByKey(text("C")), list.childByKeyAt(text("C"), 0));
    EXPECT_EQ(list.indexOfByKey(text("A"), list.anyChildAt(5)), 2);
    EXPECT_EQ(list.indexOfByKey(text("B"), list.anyChildAt(5)), -1);

    pageMemC<metaTreePtrT> found;
    found.append(0); // replaced, not appended to
    EXPECT_EQ(list.collectByKey(text("A"), found), 3);
    ASSERT_EQ(found.count(), 3u);
    EXPECT_EQ(rendered(found.at(2)), "A(5)");
}

TEST_F(metaObjKeyContainerCTest, resizeByKeyAppendsTheMissingChildrenInOrder) {
    metaObjectC tree = parsed("L(X(1))");
    metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    const metaTreePtrT third = list.resizeByKey(text("K"), 2);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(X(1) K() K() K())");
    EXPECT_EQ(third, list.childByKeyAt(text("K"), 2));
    EXPECT_EQ(list.resizeByKey(text("K"), 1), list.childByKeyAt(text("K"), 1)) << "nothing added";
    EXPECT_EQ(list.countByKey(text("K")), 3);

    // The new children are name nodes: a value written under one is saved with the tree.
    metaApi::appendChildren(metaApi::newIntToken(7), third);
    EXPECT_EQ(metaApi::writeText(tree.getNodeHandle(), 0, 0).toUtf8(), "L(X(1) K() K() K(7))");

    list.ensureCountByKey(text("K"), 5);
    list.ensureCountByKey(text("K"), 2);
    EXPECT_EQ(list.countByKey(text("K")), 5) << "never removes";
    metaObjKeyContainerC empty;
    EXPECT_EQ(empty.resizeByKey(text("K"), 0), 0u);
    empty.ensureCountByKey(text("K"), 3);
}

TEST_F(metaObjKeyContainerCTest, removesChildrenByKeyAndPosition) {
    metaObjectC tree = parsed("L(A(0) B A(1) C(A(9)) A(2) B)");
    metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    const int64_t live = liveNodes();
    EXPECT_EQ(list.removeAllByKey(text("A")), 3);
    EXPECT_EQ(liveNodes(), live - 6) << "released with their subtrees";
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(B C(A(9)) B)") << "children only, no descent";
    EXPECT_EQ(list.removeAllByKey(text("A")), 0);

    EXPECT_EQ(list.removeByKeyAt(text("B"), 1), 1);
    EXPECT_EQ(list.removeByKeyAt(text("B"), 1), 0);
    EXPECT_EQ(list.removeAt(-1), 0);
    EXPECT_EQ(list.removeAt(0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "L(C(A(9)))");
    EXPECT_EQ(list.countByKey(text("B")), 0);
}

TEST_F(metaObjKeyContainerCTest, copiesItsChildrenUnderAnotherNode) {
    metaObjectC tree = parsed("L(A(1) B(2))");
    metaObjectC target = parsed("T(Z)");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(rendered(list.copyChildrenTo(target)), "A(1)");
    EXPECT_EQ(rendered(target.getNodeHandle()), "T(Z A(1) B(2))");

    pageMemC<metaTreePtrT> copies;
    EXPECT_EQ(list.copyChildrenCollect(target, copies), 2);
    EXPECT_EQ(rendered(target.getNodeHandle()), "T(Z A(1) B(2) A(1) B(2))")
        << "each child copied once";
    EXPECT_EQ(rendered(copies.at(1)), "B(2)");
    EXPECT_EQ(metaApi::getParent(copies.at(1)), target.getNodeHandle());
    EXPECT_EQ(metaObjKeyContainerC().copyChildrenTo(target), 0u);
}

TEST_F(metaObjKeyContainerCTest, copiesStartWithAnEmptyCacheAndAssignmentEmptiesIt) {
    metaObjectC first = parsed("L(A(1) A(2) A(3))");
    metaObjectC second = parsed("M(A(9))");
    metaObjKeyContainerC list(first.getNodeHandle(), 0);
    EXPECT_EQ(list.countByKey(text("A")), 3);

    const metaObjKeyContainerC copy(list);
    EXPECT_EQ(copy.getNodeHandle(), list.getNodeHandle());
    EXPECT_EQ(copy.childCache().cachedCount(), 0);

    list = metaObjKeyContainerC(second.getNodeHandle(), 0);
    EXPECT_EQ(list.childCache().cachedCount(), 0) << "assignment empties the cache";
    EXPECT_EQ(rendered(list.childByKeyAt(text("A"), 0)), "A(9)");
    EXPECT_EQ(list.countByKey(text("A")), 1);

    // Over another façade's node by the copy rule: a view is shared, an owned node copied.
    const metaObjectC view(first.getNodeHandle(), 0);
    const metaObjKeyContainerC overView(view, -1);
    EXPECT_EQ(overView.getNodeHandle(), first.getNodeHandle());
    EXPECT_FALSE(overView.owns());
    const metaObjKeyContainerC overOwner(first, -1);
    EXPECT_NE(overOwner.getNodeHandle(), first.getNodeHandle());
    EXPECT_TRUE(overOwner.owns());
    EXPECT_EQ(overOwner.countByKey(text("A")), 3);
}

} // namespace
