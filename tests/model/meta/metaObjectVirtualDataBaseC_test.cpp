// Tests of the node handle base: the copy rule counted in nodes alive in the tree service
// (deep copies for owning sources, shared nodes for viewing ones, the owns override), and that
// binding, resetting and assigning release exactly the nodes the façade owned.

#include "model/meta/metaObjectVirtualDataBaseC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using metaObjectVirtualDataBaseCTest = metaTreeTestC;

// Releasing the old node before copying would leave nothing valid to copy from, so assigning to
// itself has to be recognised. Both ways in are tried: assign and the assignment operator.
TEST_F(metaObjectVirtualDataBaseCTest, assigningAFacadeToItselfChangesNothing) {
    metaObjectC owner = parsed("A(B(1) C)");
    const metaTreePtrT node = owner.getNodeHandle();
    const int64_t live = liveNodes();
    const metaObjectVirtualDataBaseC& same = owner;
    owner.assign(same);
    // The cast selects the assignment operator of the base class, the one under test, on an object
    // whose own type is metaObjectC.
    static_cast<metaObjectVirtualDataBaseC&>(owner) = same;
    EXPECT_EQ(owner.getNodeHandle(), node);
    EXPECT_TRUE(owner.owns());
    EXPECT_EQ(liveNodes(), live) << "the owned node is neither released nor copied";
}

// The size of the tree is measured, not assumed: with n nodes after parsing, the count must be 2 *
// n above the start while both façades live, and back at the start after the block.
TEST_F(metaObjectVirtualDataBaseCTest, copyingAnOwningFacadeGivesTheCopyADeepCopy) {
    const int64_t before = liveNodes();
    {
        metaObjectC owner = parsed("A(B(1 2) C(\"x\"))");
        const int64_t treeNodes = liveNodes() - before;
        metaObjectVirtualDataBaseC copy(owner);
        EXPECT_NE(copy.getNodeHandle(), owner.getNodeHandle());
        EXPECT_TRUE(copy.owns());
        EXPECT_EQ(metaApi::compareNodes(copy.getNodeHandle(), owner.getNodeHandle(), 1), 0);
        EXPECT_EQ(liveNodes(), before + 2 * treeNodes);
    }
    EXPECT_EQ(liveNodes(), before) << "destroying both façades releases both trees";
}

TEST_F(metaObjectVirtualDataBaseCTest, copyAppliesTheOwnsOverrideAfterTheCopyRule) {
    // An override of -1 keeps the owns bit that the copy rule gave, while 0 or 1 replaces it
    // afterwards. The override does not decide whether the node is shared or copied; that follows
    // from the source.
    struct caseS {
        const char* m_label;
        bool m_sourceOwns;
        int32_t m_override;
        bool m_isShared;
        bool m_copyOwns;
    };
    const caseS cases[] = {
        {"owning source, kept", true, -1, false, true},
        {"owning source, owns 1", true, 1, false, true},
        {"viewing source, kept", false, -1, true, false},
        {"viewing source, owns 0", false, 0, true, false},
        {"viewing source, owns 1 takes over the node", false, 1, true, true},
    };
    for (const caseS& c : cases) {
        const int64_t before = liveNodes();
        const metaTreePtrT node = metaApi::newNamedNode(text("NODE"));
        {
            metaObjectVirtualDataBaseC source(node, c.m_sourceOwns ? 1 : 0);
            // In the last row source and copy hold the same node, but only the copy owns it. The
            // copy is destroyed first and releases the node, and the viewing source then leaves
            // the handle alone.
            metaObjectVirtualDataBaseC copy(source, c.m_override);
            EXPECT_EQ(copy.getNodeHandle() == node, c.m_isShared) << c.m_label;
            EXPECT_NE(copy.getNodeHandle(), 0u) << c.m_label;
            EXPECT_EQ(copy.owns(), c.m_copyOwns) << c.m_label;
        }
        // When neither façade owns the node, nobody has released it at the end of the block, so
        // the test has to. In the other rows a release here would be the second one.
        if (!c.m_sourceOwns && !c.m_copyOwns) {
            metaApi::releaseNode(node);
        }
        EXPECT_EQ(liveNodes(), before) << c.m_label << ": every node has had one owner";
    }
}

// Ownership without a node means nothing, so a copy of an empty façade does not own, even when the
// override asks for 1. Assignment follows the same rule and also drops the node and owns bit the
// left side had.
TEST_F(metaObjectVirtualDataBaseCTest, copyingAnEmptyOwningFacadeGivesAnEmptyViewingOne) {
    metaObjectVirtualDataBaseC empty;
    empty.setOwns(1);
    for (int32_t ownsOverride : {-1, 0, 1}) {
        metaObjectVirtualDataBaseC copy(empty, ownsOverride);
        EXPECT_EQ(copy.hasNode(), 0) << ownsOverride;
        EXPECT_FALSE(copy.owns()) << ownsOverride;
    }
    metaObjectVirtualDataBaseC assigned(metaApi::newNamedNode(text("X")), 1);
    assigned = empty;
    EXPECT_EQ(assigned.hasNode(), 0);
    EXPECT_FALSE(assigned.owns());
}

// Follows the count step by step: two nodes at first, one after bindNode, two with OTHER, and one
// again after the test releases OTHER and reset lets go of the viewed node.
TEST_F(metaObjectVirtualDataBaseCTest, lettingGoReleasesOnlyOwnedNodes) {
    const int64_t before = liveNodes();
    const metaTreePtrT viewed = metaApi::newNamedNode(text("VIEWED"));
    metaObjectVirtualDataBaseC facade(metaApi::newNamedNode(text("OWNED")), 1);

    facade.bindNode(viewed, 0);
    EXPECT_EQ(liveNodes(), before + 1) << "bindNode released the owned node";
    const metaTreePtrT other = metaApi::newNamedNode(text("OTHER"));
    facade.bindIfEmpty(other, 1);
    EXPECT_EQ(facade.getNodeHandle(), viewed) << "bindIfEmpty leaves a bound façade";
    // bindIfEmpty did not take this node although owns was 1, so it still belongs to the test.
    metaApi::releaseNode(other);
    facade.reset();
    EXPECT_EQ(liveNodes(), before + 1) << "reset keeps a viewed node";
    EXPECT_FALSE(facade.owns());

    metaObjectVirtualDataBaseC owner(metaApi::newNamedNode(text("SOURCE")), 1);
    facade.assignIfEmpty(owner, 0);
    // The handle is saved here because clearHandle forgets it without releasing the node, and the
    // release at the end needs it.
    const metaTreePtrT copy = facade.getNodeHandle();
    EXPECT_NE(copy, owner.getNodeHandle()) << "a deep copy of an owned node";
    EXPECT_FALSE(facade.owns()) << "the override applies after the copy";
    // Set so that clearHandle runs on an owning façade. That shows it differs from reset, which
    // would release an owned node and clear the bit.
    facade.setOwns(1);
    facade.clearHandle();
    EXPECT_EQ(facade.hasNode(), 0);
    EXPECT_TRUE(facade.owns()) << "clearHandle keeps the owns bit";

    metaApi::releaseNode(copy);
    metaApi::releaseNode(viewed);
}

// The handles 5 and 6 are plain numbers and not nodes, which works because comparing needs no
// access to the tree. Presence differs only when exactly one side is 0, so 5 and 6 are unequal but
// do not differ in presence.
TEST(metaObjectVirtualDataBaseC, comparesItsHandle) {
    struct caseS {
        metaTreePtrT m_node;
        metaTreePtrT m_handle;
        bool m_isEqual;
        bool m_differsInPresence;
    };
    const caseS cases[] = {{0, 0, true, false},
                           {5, 5, true, false},
                           {5, 6, false, false},
                           {5, 0, false, true},
                           {0, 6, false, true}};
    for (const caseS& c : cases) {
        // The façade must not own its handle here, or its destructor would try to release a node
        // that does not exist.
        metaObjectVirtualDataBaseC facade(c.m_node, 0);
        EXPECT_EQ(facade.equalsHandle(c.m_handle), c.m_isEqual) << c.m_node << " " << c.m_handle;
        EXPECT_EQ(facade.differsInPresence(c.m_handle), c.m_differsInPresence)
            << c.m_node << " " << c.m_handle;
    }
}

} // namespace
