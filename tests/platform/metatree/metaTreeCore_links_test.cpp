// Tests of the structural operations: building chains, positions of new children, detaching
// and releasing, moving linked nodes and refusing links that would make cycles.
#include "metaTreeTestSupport.h"

namespace metatree {
namespace {

using testing::childTokens;
using testing::parseOrFail;
using testing::render;
using testing::treeGuardC;

TEST(metaTreeCore, buildsChainsInCreationOrder) {
    for (bool (*link)(nodeHandleT, nodeHandleT) : {insertAfter, appendSibling}) {
        treeGuardC parent(newNamedNode(u"LIST"));
        nodeHandleT first = newIntToken(1);
        nodeHandleT previous = first;
        for (std::int32_t value : {2, 3}) {
            nodeHandleT token = newIntToken(value);
            ASSERT_TRUE(link(token, previous));
            previous = token;
        }
        EXPECT_EQ(countChain(first), 3);
        ASSERT_TRUE(appendChildren(first, parent.get()));
        EXPECT_EQ(childTokens(parent.get()), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(getParent(previous), parent.get());
    }
    EXPECT_EQ(countChain(0), 0);
}

TEST(metaTreeCore, findsTheSiblingAtAnIndex) {
    treeGuardC tree(parseOrFail("L(1 2 3)"));
    nodeHandleT first = getFirstChild(tree.get());
    EXPECT_EQ(getSiblingAt(first, 0), first);
    EXPECT_EQ(getDouble(getSiblingAt(first, 2)), 3.0);
    EXPECT_EQ(getSiblingAt(first, 3), 0u);
    EXPECT_EQ(getSiblingAt(first, UINT32_MAX), 0u);
    EXPECT_EQ(getSiblingAt(getNext(first), 1), getSiblingAt(first, 2));
    EXPECT_EQ(getSiblingAt(0, 0), 0u);
}

TEST(metaTreeCore, createsNamedChildrenAtTheirPosition) {
    struct caseC {
        std::int32_t position;
        const char* rendered;
    };
    const caseC cases[] = {
        {-1, "P(A() B() N())"}, {0, "P(N() A() B())"},  {1, "P(A() N() B())"},
        {2, "P(A() B() N())"},  {99, "P(A() B() N())"}, {-7, "P(A() B() N())"},
    };
    for (const caseC& c : cases) {
        treeGuardC tree(parseOrFail("P(A() B())"));
        nodeHandleT child = createNamedChild(tree.get(), u"N", c.position);
        EXPECT_EQ(getKind(child), nodeKindE::NameNode) << c.position;
        EXPECT_EQ(getParent(child), tree.get()) << c.position;
        EXPECT_EQ(render(tree.get(), 0), c.rendered) << c.position;
    }
    treeGuardC empty(newNamedNode(u"P"));
    createNamedChild(empty.get(), u"N", 0);
    EXPECT_EQ(render(empty.get(), 0), "P(N())");
    EXPECT_EQ(createNamedChild(0, u"N", -1), 0u);
}

TEST(metaTreeCore, detachesAndReleasesSubtrees) {
    treeGuardC tree(parseOrFail("A(B(1 2) C(3)) D"));
    std::int64_t live = liveNodeCount();
    nodeHandleT b = getFirstChild(tree.get());
    EXPECT_EQ(detach(b), b);
    EXPECT_EQ(getParent(b), 0u);
    EXPECT_EQ(getNext(b), 0u);
    EXPECT_EQ(render(tree.get(), 0), "A(C(3)) D");
    EXPECT_EQ(render(b, 0), "B(1 2)");
    releaseNode(b);
    EXPECT_EQ(liveNodeCount(), live - 3);

    nodeHandleT c = getFirstChild(tree.get());
    releaseNode(getFirstChild(c));
    EXPECT_EQ(render(tree.get(), 0), "A(C()) D") << "releasing a child unlinks it first";
    EXPECT_TRUE(removeChildren(tree.get()));
    EXPECT_EQ(render(tree.get(), 0), "A() D");
    EXPECT_EQ(liveNodeCount(), live - 5);
}

TEST(metaTreeCore, releasesTheWholeChainARootHeads) {
    std::int64_t live = liveNodeCount();
    nodeHandleT root = parseOrFail("A(1) B(2) C");
    nodeHandleT middle = getNext(root);
    releaseNode(root);
    EXPECT_EQ(getKind(middle), nodeKindE::Unused);
    EXPECT_EQ(liveNodeCount(), live);

    treeGuardC chain(parseOrFail("A B C"));
    releaseNode(getNext(chain.get()));
    EXPECT_EQ(render(chain.get(), 0), "A C") << "a node inside a chain goes alone";
}

TEST(metaTreeCore, movesALinkedNodeInsteadOfCopyingIt) {
    treeGuardC tree(parseOrFail("A(X(1) Y(2)) B(Z(3))"));
    nodeHandleT x = getFirstChild(tree.get());
    nodeHandleT z = getFirstChild(getNext(tree.get()));
    EXPECT_TRUE(insertAfter(x, z));
    EXPECT_EQ(render(tree.get(), 0), "A(Y(2)) B(Z(3) X(1))");
    EXPECT_TRUE(insertBefore(x, getFirstChild(tree.get())));
    EXPECT_EQ(render(tree.get(), 0), "A(X(1) Y(2)) B(Z(3))");
    EXPECT_TRUE(prependChild(z, tree.get()));
    EXPECT_EQ(render(tree.get(), 0), "A(Z(3) X(1) Y(2)) B()");
    // The chain from X moves as a whole, leaving Z behind.
    EXPECT_TRUE(appendChildren(x, getNext(tree.get())));
    EXPECT_EQ(render(tree.get(), 0), "A(Z(3)) B(X(1) Y(2))");
}

TEST(metaTreeCore, refusesLinksThatPutANodeBelowItself) {
    treeGuardC tree(parseOrFail("A(B(C(1)) D) E"));
    nodeHandleT a = tree.get();
    nodeHandleT b = getFirstChild(a);
    nodeHandleT c = getFirstChild(b);
    nodeHandleT d = getNext(b);
    std::string before = render(a, 0);
    EXPECT_FALSE(prependChild(a, c));
    EXPECT_FALSE(prependChild(b, b));
    EXPECT_FALSE(insertAfter(b, getFirstChild(c)));
    EXPECT_FALSE(insertBefore(a, c));
    EXPECT_FALSE(insertAfter(d, d));
    EXPECT_FALSE(appendChildren(b, c)) << "C lies below B, the chain's head";
    EXPECT_FALSE(appendChildren(b, d)) << "D follows B in the chain that moves";
    EXPECT_FALSE(appendChildren(a, getNext(a)));
    EXPECT_FALSE(insertAfter(0, a));
    EXPECT_FALSE(appendChildren(a, 0));
    EXPECT_EQ(render(a, 0), before);
    EXPECT_TRUE(appendChildren(d, c)) << "D alone may move below C";
    EXPECT_EQ(render(a, 0), "A(B(C(1 D))) E");
}

} // namespace
} // namespace metatree
