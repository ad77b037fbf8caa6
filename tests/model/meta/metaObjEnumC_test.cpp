// Tests of the child enumerator: a walk visits every child once while children are removed or
// inserted around it, keeps its place on the last child, and a frozen walk ignores changes.

#include "model/meta/metaObjEnumC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaObjEnumCTest = metaTreeTestC;

// The tags of the nodes the walk visits from where it stands, separated by spaces.
std::string visitRest(metaObjEnumC& walk) {
    std::string tags;
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT node = walk.current();
        if (node == 0) {
            break;
        }
        tags += (tags.empty() ? "" : " ") + metaApi::getTag(node).toUtf8();
    }
    return tags;
}

metaTreePtrT childNamed(const metaObjectC& tree, const char* tag) {
    return tree.childNamedAt(text(tag));
}

// Node numbers are 32 bits and may repeat among live nodes once more than 2^32 nodes were made;
// the walk tells children apart by identity, so a child whose number repeats one already
// visited is still visited.
TEST_F(metaObjEnumCTest, visitsChildrenWhoseNodeNumbersRepeat) {
    metaObjectC tree = parsed("L(A())");
    const auto low = static_cast<uint32_t>(metaApi::getNumber(childNamed(tree, "A")));
    bool isSkipped = false;
    for (uint64_t round = 1; round < 64 && !isSkipped; ++round) {
        isSkipped = metaTreeApiTestAccess::skipNodeNumbers((round << 32) | low);
    }
    ASSERT_TRUE(isSkipped);
    const metaTreePtrT second = metaApi::createNamedChild(tree.getNodeHandle(), text("B"), -1);
    ASSERT_EQ(metaApi::getNumber(second), metaApi::getNumber(childNamed(tree, "A")));
    metaObjEnumC walk = tree.begin();
    EXPECT_EQ(visitRest(walk), "A B");
}

TEST_F(metaObjEnumCTest, walksTheChildrenInOrder) {
    metaObjectC tree = parsed("L(A() B() C())");
    metaObjEnumC walk = tree.begin();
    EXPECT_TRUE(walk.isValid());
    EXPECT_EQ(walk.totalCount(), 3);
    EXPECT_EQ(walk.remainingCount(), 3);
    EXPECT_TRUE(walk.currentHasTag(text("A")));
    EXPECT_FALSE(walk.currentHasTag(text("a")));
    EXPECT_EQ(visitRest(walk), "A B C");

    EXPECT_FALSE(walk.next()) << "on the last node next answers false";
    EXPECT_EQ(walk.current(), childNamed(tree, "C")) << "and stays there";
    EXPECT_FALSE(walk.hasNext());
    EXPECT_EQ(walk.remainingCount(), 1);

    walk.restart();
    EXPECT_EQ(visitRest(walk), "A B C") << "restart forgets what was visited";

    metaObjEnumC none = metaObjectC().begin();
    EXPECT_FALSE(none.isValid());
    EXPECT_FALSE(none.next());
    EXPECT_EQ(none.totalCount(), 0);
    EXPECT_FALSE(metaObjEnumC::begin(parsed("L()")).isValid());
}

TEST_F(metaObjEnumCTest, removingTheCurrentNodeContinuesWithTheFirstUnvisited) {
    metaObjectC tree = parsed("L(A() B() C() D())");
    metaObjEnumC walk = tree.begin();
    ASSERT_TRUE(walk.next());
    EXPECT_EQ(walk.current(), childNamed(tree, "B"));
    EXPECT_EQ(tree.removeChildByKey(text("B")), 1);
    EXPECT_EQ(walk.current(), childNamed(tree, "C")) << "a query catches up at once";
    EXPECT_EQ(visitRest(walk), "C D");
}

TEST_F(metaObjEnumCTest, aNodeInsertedBeforeTheCurrentOneIsVisited) {
    metaObjectC tree = parsed("L(A() B() C())");
    metaObjEnumC walk = tree.begin();
    ASSERT_TRUE(walk.next()); // on B
    tree.insertNode(childNamed(tree, "B"), 0, metaApi::newNamedNode(text("X")), 0);
    EXPECT_EQ(walk.current(), childNamed(tree, "B")) << "B is still there: the walk stays";
    ASSERT_TRUE(walk.next());
    EXPECT_EQ(walk.current(), childNamed(tree, "X"));
    EXPECT_EQ(visitRest(walk), "X C") << "then on with the nodes not visited yet";
}

TEST_F(metaObjEnumCTest, aFrozenEnumeratorNeverRestarts) {
    struct caseS {
        const char* m_label;
        bool m_frozen;
        const char* m_rest;
    };
    const caseS cases[] = {
        {"frozen: follows the next siblings", true, "D"},
        {"not frozen: goes back for the new node", false, "X D"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("L(A() B() C() D())");
        metaObjEnumC walk = metaObjEnumC::begin(tree, c.m_frozen);
        ASSERT_TRUE(walk.next() && walk.next()) << c.m_label; // on C
        tree.insertNode(childNamed(tree, "A"), 0, metaApi::newNamedNode(text("X")), 0);
        EXPECT_EQ(tree.removeChildByKey(text("B")), 1) << c.m_label;
        ASSERT_TRUE(walk.next()) << c.m_label;
        EXPECT_EQ(visitRest(walk), c.m_rest) << c.m_label;
        EXPECT_EQ(walk.isFrozen(), c.m_frozen) << c.m_label;
    }
}

TEST_F(metaObjEnumCTest, copiesStartAnewOnTheCurrentNode) {
    metaObjectC tree = parsed("L(A() B() C())");
    metaObjEnumC walk = metaObjEnumC::begin(tree, true);
    ASSERT_TRUE(walk.next());
    metaObjEnumC copy(walk);
    EXPECT_EQ(copy.current(), childNamed(tree, "B"));
    EXPECT_TRUE(copy.isFrozen());
    EXPECT_EQ(visitRest(copy), "B C");

    metaObjEnumC unfrozen(walk, false);
    EXPECT_FALSE(unfrozen.isFrozen());
    metaObjEnumC assigned;
    EXPECT_FALSE(assigned.isValid());
    assigned = walk;
    EXPECT_EQ(assigned.current(), childNamed(tree, "B"));
    EXPECT_TRUE(assigned.isFrozen());
    assigned = childNamed(tree, "C");
    EXPECT_EQ(visitRest(assigned), "C");
}

TEST_F(metaObjEnumCTest, refreshMovesOnlyWhenTheCurrentNodeIsGone) {
    metaObjectC tree = parsed("L(A() B() C())");
    metaObjEnumC walk = tree.begin();
    tree.addNamedChild(text("D"), metaObjectC(), 0);
    EXPECT_FALSE(walk.refresh()) << "A is still a child";
    EXPECT_EQ(walk.current(), childNamed(tree, "A"));
    EXPECT_TRUE(walk.refreshForced()) << "the forced form restarts on any change";
    EXPECT_EQ(walk.current(), childNamed(tree, "B")) << "A was visited";
    EXPECT_FALSE(walk.refreshForced()) << "no change since";
}

} // namespace
