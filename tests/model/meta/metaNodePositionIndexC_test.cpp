// Tests of the node position index: document-order positions both ways, lookups by identity,
// when the index lists its tree again, and the identity search that climbs out of a subtree.

#include "model/meta/metaNodePositionIndexC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using metaNodePositionIndexCTest = metaTreeTestC;

// The nodes of the chain from first in document order.
std::vector<metaTreePtrT> documentOrder(metaTreePtrT first) {
    std::vector<metaTreePtrT> nodes;
    for (metaTreePtrT node = first; node != 0; node = metaApi::getNext(node)) {
        nodes.push_back(node);
        // A node is listed before its children, and these before its next sibling, so A(B(C) D)
        // E(F) gives A B C D E F. A leaf passes 0 down and gets an empty list back. The tests use
        // this plain recursion as the reference for the index's own listing.
        const std::vector<metaTreePtrT> below = documentOrder(metaApi::getFirstChild(node));
        nodes.insert(nodes.end(), below.begin(), below.end());
    }
    return nodes;
}

std::string tagOf(metaTreePtrT node) {
    return metaApi::getTag(node).toUtf8();
}

// The node reached from the root by child indexes.
metaTreePtrT nodeAtPath(metaTreePtrT root, std::initializer_list<uint32_t> path) {
    // The indexes count from 0, one per level: {0, 1, 0} in R(A(A1 A2(A21))) goes to A, A2 and
    // A21. An empty path gives the root itself.
    metaTreePtrT node = root;
    for (uint32_t index : path) {
        node = metaApi::getSiblingAt(metaApi::getFirstChild(node), index);
    }
    return node;
}

TEST_F(metaNodePositionIndexCTest, numbersTheChainInDocumentOrder) {
    // The text has two top-level nodes. The index is given A, yet it must number the whole chain
    // from there, so E and F get positions 5 and 6.
    metaObjectC tree = parsed("A(B(C) D) E(F)");
    metaObjectC other = parsed("A(B)");
    metaNodePositionIndexC index;
    index.setRoot(tree.getNodeHandle());

    const char* expected[] = {"A", "B", "C", "D", "E", "F"};
    const std::vector<metaTreePtrT> nodes = documentOrder(tree.getNodeHandle());
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Positions begin at 1, which leaves 0 free as the answer for a node that is not listed.
        const int32_t position = static_cast<int32_t>(i) + 1;
        EXPECT_EQ(tagOf(index.nodeAt(position)), expected[i]) << "position " << position;
        EXPECT_EQ(index.positionOf(nodes[i]), position) << expected[i];
    }
    EXPECT_EQ(index.count(), 6);
    EXPECT_EQ(index.positionOf(tree.getNodeHandle()), 1) << "the root";
    EXPECT_EQ(index.positionOf(metaApi::getFirstChild(tree.getNodeHandle())), 2) << "its child";

    struct caseS {
        const char* label;
        int32_t position;
    };
    // With six nodes the valid positions are 1 to 6; those on either side and a negative one give
    // handle 0.
    for (const caseS& c : {caseS{"position 0", 0}, caseS{"count + 1", 7}, caseS{"negative", -3}}) {
        EXPECT_EQ(index.nodeAt(c.position), 0U) << c.label;
    }
    EXPECT_EQ(index.positionOf(other.getNodeHandle()), 0) << "a node of another tree";
    EXPECT_EQ(index.positionOf(0), 0);
}

TEST_F(metaNodePositionIndexCTest, withoutRootEveryLookupAnswersNothing) {
    metaObjectC tree = parsed("A(B)");
    metaNodePositionIndexC index;
    EXPECT_EQ(index.positionOf(tree.getNodeHandle()), 0);
    EXPECT_EQ(index.nodeAt(1), 0U);
    EXPECT_EQ(index.nodeByIdentity(metaApi::getIdentity(tree.getNodeHandle())), 0U);
    index.setRoot(tree.getNodeHandle());
    index.setRoot(0);
    EXPECT_EQ(index.nodeAt(1), 0U) << "a root of 0 forgets the listed tree";
    EXPECT_EQ(index.count(), 0);
}

TEST_F(metaNodePositionIndexCTest, findsEveryNodeOfALargeTreeByPositionAndIdentity) {
    // Enough nodes for several sort gaps, in an order whose handles are not sorted by position.
    std::string neutral = "ROOT(";
    // Every third N gets an extra L(X Y), so the subtrees differ in size and a position cannot be
    // computed from the entry number alone.
    for (int32_t i = 0; i < 60; ++i) {
        neutral +=
            "N(" + std::string(i % 3 == 0 ? "L(X Y) " : "") + "V(" + std::to_string(i) + ")) ";
    }
    neutral += ")";
    metaObjectC tree = parsed(neutral);
    for (int32_t i = 0; i < 5; ++i) {
        // Made last, placed first: handle order and document order part.
        (void)tree.insertNode(tree.childAtPosition(0), 0, metaApi::newNamedNode(text("EARLY")), 0);
    }
    metaNodePositionIndexC index;
    index.setRoot(tree.getNodeHandle());

    const std::vector<metaTreePtrT> nodes = documentOrder(tree.getNodeHandle());
    ASSERT_EQ(index.count(), static_cast<int32_t>(nodes.size()));
    // Both directions are checked for each node, by position and by identity. ASSERT ends the test
    // at the first wrong entry, as one shifted position would make all later ones fail too.
    for (size_t i = 0; i < nodes.size(); ++i) {
        ASSERT_EQ(index.positionOf(nodes[i]), static_cast<int32_t>(i) + 1) << "entry " << i;
        ASSERT_EQ(index.nodeByIdentity(metaApi::getIdentity(nodes[i])), nodes[i]) << "entry " << i;
    }
}

TEST_F(metaNodePositionIndexCTest, keepsItsListUntilANewRootOrAForcedRefresh) {
    metaObjectC tree = parsed("A(B C)");
    metaNodePositionIndexC index;
    index.setRoot(tree.getNodeHandle());
    // This lookup makes sure the tree is listed before the edit. Without it, a listing made only
    // on first use could already contain NEW.
    ASSERT_EQ(tagOf(index.nodeAt(3)), "C");

    (void)tree.insertNode(tree.childAtPosition(0), 0, metaApi::newNamedNode(text("NEW")), 0);
    EXPECT_EQ(tagOf(index.nodeAt(2)), "B") << "an edit alone changes no answer";
    EXPECT_EQ(index.count(), 3);

    // After the refresh the order is A, NEW, B, C, so position 2 passes from B to NEW and the
    // count rises to 4.
    index.refresh(1);
    EXPECT_EQ(tagOf(index.nodeAt(2)), "NEW") << "a forced refresh sees the changed stamp";
    EXPECT_EQ(index.count(), 4);

    metaObjectC second = parsed("Z(Y)");
    index.setRoot(second.getNodeHandle());
    EXPECT_EQ(tagOf(index.nodeAt(2)), "Y") << "a new root is listed afresh";
    // The nodes of the earlier tree are dropped with the new root, so its root now has no
    // position.
    EXPECT_EQ(index.positionOf(tree.getNodeHandle()), 0);
}

TEST_F(metaNodePositionIndexCTest, identityZeroFindsNothingThoughPositionsStay) {
    metaObjectC tree = parsed("A(B(C) D)");
    metaNodePositionIndexC index;
    index.setRoot(tree.getNodeHandle());
    // Asking for the count has the tree listed while B and C are still in it, as A 1, B 2, C 3 and
    // D 4.
    ASSERT_EQ(index.count(), 4);
    // The handle is kept only to be compared with the list's entry after the removal; the removed
    // node is not read through it.
    const metaTreePtrT removed = tree.childAtPosition(0);
    ASSERT_EQ(tree.removeChildAt(0), 1); // B and C are gone: their identities read 0

    // The list still holds B and C, whose identities now read 0, so a search for 0 would hit one
    // of them if that value were not ruled out.
    EXPECT_EQ(index.nodeByIdentity(0), 0U) << "identity 0 is never found";
    EXPECT_EQ(index.nodeAt(2), removed) << "the list still holds the position";
    // With B removed, D has become the first child.
    EXPECT_EQ(index.nodeByIdentity(metaApi::getIdentity(tree.childAtPosition(0))),
              tree.childAtPosition(0))
        << "D is still found";
}

TEST_F(metaNodePositionIndexCTest, theIdentitySearchClimbsOutOfItsSubtree) {
    metaObjectC tree = parsed("R(A(A1 A2(A21)) B(B1(B11)) C)");
    const metaTreePtrT root = tree.getNodeHandle();
    const metaTreePtrT a = nodeAtPath(root, {0});
    const metaTreePtrT a2 = nodeAtPath(root, {0, 1});
    const metaTreePtrT a21 = nodeAtPath(root, {0, 1, 0});
    const metaTreePtrT b11 = nodeAtPath(root, {1, 0, 0});
    const metaTreePtrT a1 = nodeAtPath(root, {0, 0});
    const uint64_t wanted = metaApi::getIdentity(b11);

    struct caseS {
        const char* label;
        metaTreePtrT start;
        int32_t lower;
        int32_t upper;
        uint64_t identity;
        metaTreePtrT found;
    };
    // From A21 the way to B11 climbs two levels to A, goes along to B and descends through B1. A
    // lower limit of -1 stops at A2, whose chain holds only A1 and A2. From A, B11 lies two levels
    // deeper, so an upper limit of 1 ends one level short. With both limits 0 the start node is
    // still tested. A handle of 0 in the last column means nothing is found.
    const caseS cases[] = {
        {"up two levels and down two into a sibling subtree", a21, -1000, 1000, wanted, b11},
        {"the lower limit is taken as minus its size", a21, 1000, 1000, wanted, b11},
        {"one level up is not enough", a21, -1, 1000, wanted, 0},
        {"the upper limit stops the descent", a, -1000, 1, wanted, 0},
        {"the start node itself", a2, 0, 0, metaApi::getIdentity(a2), a2},
        {"a node before the start in its chain is found from the parent", a2, -1, 1,
         metaApi::getIdentity(a1), a1},
        {"no such identity", a21, -1000, 1000, 1ULL << 62, 0},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(metaNodePositionIndexC::findByIdentity(c.start, c.lower, c.upper, c.identity),
                  c.found)
            << c.label;
    }
    // This form takes no limits but a node at which the climb must end; 0 excludes none. Climbing
    // from A21 meets A2 first, so excluding A2 keeps the search from ever reaching B.
    EXPECT_EQ(metaNodePositionIndexC::findByIdentity(a21, wanted, 0), b11);
    EXPECT_EQ(metaNodePositionIndexC::findByIdentity(a21, wanted, a2), 0U)
        << "the search does not climb to the excluded node";
}

} // namespace
