// Tests of metaObjectC: finding and creating children, ancestors, moving, replacing and
// removing children, giving a node another's content, and loading and saving whole trees.
// Every test checks that it leaves no node of the tree service alive.

#include "model/meta/metaObjectC.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using metaTestSupport::liveNodes;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;
using metaTestSupport::tokens;

using metaObjectCTest = metaTreeTestC;

TEST_F(metaObjectCTest, childByNameCreatesExactlyOneMissingChild) {
    metaObjectC tree = parsed("A(B())");
    const int64_t live = liveNodes();
    EXPECT_EQ(tree.childNamedAt(text("NAME")), 0u);
    EXPECT_EQ(tree.hasChildNamed(text("NAME")), 0);
    EXPECT_EQ(liveNodes(), live) << "looking up creates nothing";

    const metaTreePtrT name = tree.childByName("NAME");
    EXPECT_NE(name, 0u);
    EXPECT_EQ(liveNodes(), live + 1);
    EXPECT_EQ(tree.childByName("NAME"), name) << "a second call finds the child";
    EXPECT_EQ(tree.childByKey(text("NAME")), name);
    EXPECT_EQ(liveNodes(), live + 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(B() NAME())");

    metaObjectC empty;
    EXPECT_EQ(empty.childByName("NAME"), 0u);
}

TEST_F(metaObjectCTest, ancestorsAreSoughtFromTheParentUp) {
    metaObjectC tree = parsed("A(A(B(A())))");
    const metaTreePtrT outer = tree.getNodeHandle();
    const metaTreePtrT middle = tree.childNamedAt(text("A"));
    const metaTreePtrT b = metaApi::getFirstChild(middle);
    const metaObjectC inner(metaApi::getFirstChild(b), 0);

    EXPECT_EQ(inner.ancestorByKey(text("A")), middle) << "never the node itself";
    EXPECT_EQ(inner.ancestorByKey(text("")), b) << "the empty key: the parent";
    EXPECT_EQ(inner.ancestorByKey(text("a")), 0u) << "tags compare case-sensitively";
    EXPECT_EQ(inner.outermostAncestorByKey(text("A")), outer);
    EXPECT_EQ(inner.outermostAncestorByKey(text("")), outer);
    EXPECT_EQ(inner.rootNode(), outer);
    EXPECT_EQ(tree.ancestorByKey(text("A")), 0u);
    EXPECT_EQ(tree.rootNode(), 0u) << "a root has no topmost ancestor";
}

TEST_F(metaObjectCTest, findsChildrenByKeyAndPosition) {
    metaObjectC list = parsed("L(A(1) B A(2) \"A\" A(3))");
    EXPECT_EQ(list.childCount(), 5);
    EXPECT_EQ(list.countChildrenByKey(text("A")), 3) << "neither the name token nor the string";
    EXPECT_EQ(rendered(list.childByKeyNr(1, text("A"))), "A(2)");
    EXPECT_EQ(list.childByKeyNr(3, text("A")), 0u);
    EXPECT_EQ(rendered(list.childAtPosition(4)), "A(3)");
    EXPECT_EQ(list.childAtPosition(5), 0u);
    EXPECT_EQ(list.hasChildNamed(text("B")), 1) << "a name token is found by its tag";
}

TEST_F(metaObjectCTest, positionsAndCountsFollowEveryEditOfTheChildren) {
    // More lists than the per-thread position cache keeps, read in turns, each edited in between.
    std::vector<metaObjectC> lists;
    for (int32_t i = 0; i < 20; ++i) {
        lists.push_back(parsed("L(A B C)"));
    }
    for (int32_t round = 0; round < 3; ++round) {
        for (metaObjectC& list : lists) {
            const int32_t before = list.childCount();
            const metaTreePtrT last = list.childAtPosition(static_cast<uint32_t>(before - 1));
            ASSERT_NE(last, 0u);
            const metaTreePtrT added = list.addChild(text("N"));
            EXPECT_EQ(list.childCount(), before + 1);
            EXPECT_EQ(list.childAtPosition(static_cast<uint32_t>(before)), added);
            EXPECT_EQ(list.removeChildAt(0), 1);
            EXPECT_EQ(list.childCount(), before);
            EXPECT_EQ(list.childAtPosition(static_cast<uint32_t>(before - 1)), added);
            EXPECT_EQ(list.childAtPosition(static_cast<uint32_t>(before)), 0u);
        }
    }
    EXPECT_EQ(rendered(lists.front().getNodeHandle()), "L(N() N() N())");
    EXPECT_EQ(metaObjectC().childCount(), 0);
    EXPECT_EQ(lists.front().childAtPosition(0xFFFFFFFFu), 0u);
}

TEST_F(metaObjectCTest, moveChildLinksTheChildBeforeTheOneAtTheTarget) {
    struct caseS {
        int32_t m_from;
        int32_t m_to;
        const char* m_moved;
        const char* m_after;
    };
    const caseS cases[] = {
        {1, 1, "B()", "L(A() B() C())"}, {0, -1, "A()", "L(B() C() A())"},
        {0, 2, "A()", "L(B() A() C())"}, {2, 0, "C()", "L(C() A() B())"},
        {0, 5, "", "L(A() B() C())"},    {5, 0, "", "L(A() B() C())"},
    };
    for (const caseS& c : cases) {
        metaObjectC list = parsed("L(A() B() C())");
        const metaTreePtrT moved = list.moveChild(c.m_from, c.m_to);
        EXPECT_EQ(moved != 0 ? rendered(moved) : "", c.m_moved) << c.m_from << " to " << c.m_to;
        EXPECT_EQ(rendered(list.getNodeHandle()), c.m_after) << c.m_from << " to " << c.m_to;
    }
}

TEST_F(metaObjectCTest, setNamedChildReplacesWhatIsUnderTheChild) {
    metaObjectC tree = parsed("A(K(1 2) K(3) M(4))");
    metaObjectC source = parsed("S(\"s\")");
    EXPECT_EQ(rendered(tree.setNamedChild(text("K"), metaApi::newIntToken(9), 0)), "K(9)");
    EXPECT_EQ(rendered(tree.setNamedChildNr(1, text("K"), source.getNodeHandle(), 1)),
              "K(S(\"s\"))");
    EXPECT_EQ(rendered(source.getNodeHandle()), "S(\"s\")") << "a clone went under the child";
    EXPECT_EQ(rendered(tree.setNamedChild(text("NEW"), 0, 0)), "NEW()");
    EXPECT_EQ(rendered(tree.setChildContentAt(2, metaApi::newStringToken(text("x")), 0)),
              "M(\"x\")");
    EXPECT_EQ(tree.setChildContentAt(9, 0, 0), 0u);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(K(9) K(S(\"s\")) M(\"x\") NEW())");
}

TEST_F(metaObjectCTest, assignContentCopiesAllTheOtherNodesChildrenInOrder) {
    struct caseS {
        const char* m_label;
        int32_t m_keepOwn;
        const char* m_after;
    };
    const caseS cases[] = {
        {"own content taken", 0, "S(A(1) B(2) C(3))"},
        {"own content kept", 1, "T(A(1) B(2) C(3))"},
    };
    for (const caseS& c : cases) {
        metaObjectC target = parsed("T(X(0))");
        metaObjectC source = parsed("S(A(1) B(2) C(3))");
        target.assignContent(source.getNodeHandle(), c.m_keepOwn);
        EXPECT_EQ(rendered(target.getNodeHandle()), c.m_after) << c.m_label;
        EXPECT_EQ(rendered(source.getNodeHandle()), "S(A(1) B(2) C(3))") << c.m_label;
    }

    metaObjectC tree = parsed("P(Q(1 2) R)");
    tree.assignContent(tree.childNamedAt(text("Q")), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "Q(1 2)") << "a node from below gives its content";
    tree.assignContent(tree.getNodeHandle(), 0);
    tree.assignContent(0, 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "Q(1 2)") << "itself or no node: nothing";
}

TEST_F(metaObjectCTest, addsLinksAndRemovesChildren) {
    metaObjectC tree = parsed("A(B(1) C(2) B(3))");
    metaObjectC other = parsed("O(\"o\")");
    EXPECT_EQ(rendered(tree.addNamedChild(text("W"), other, 1)), "W(O(\"o\"))");
    const metaTreePtrT first = metaApi::newIntToken(7);
    metaApi::insertAfter(metaApi::newIntToken(8), first);
    EXPECT_EQ(tree.attachNode(first, 0), first);
    const metaTreePtrT c = tree.childNamedAt(text("C"));
    EXPECT_EQ(rendered(tree.insertNode(c, 0, other.getNodeHandle(), 1)), "O(\"o\")");
    EXPECT_EQ(rendered(tree.insertNode(0, c, metaApi::newNamedNode(text("D")), 0)), "D()");
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(B(1) O(\"o\") C(2) D() B(3) W(O(\"o\")) 7 8)");

    const int64_t live = liveNodes();
    EXPECT_EQ(tree.removeChildByKeyNr(1, text("B")), 1);
    EXPECT_EQ(tree.removeChildByKey(text("O")), 1);
    EXPECT_EQ(tree.removeChildAt(5), 1);
    EXPECT_EQ(tree.removeChildByKey(text("NONE")), 0);
    EXPECT_EQ(tree.removeChildAt(9), 0);
    EXPECT_EQ(liveNodes(), live - 5) << "removed children are released with their subtrees";
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(B(1) C(2) D() W(O(\"o\")) 7)");

    tree.removeNode(tree.childNamedAt(text("D")), 1);
    const metaTreePtrT w = tree.childNamedAt(text("W"));
    tree.removeNode(w, 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(B(1) C(2) 7)");
    metaObjectC detached(w, 1);
    tree.removeChildren();
    EXPECT_EQ(tree.childCount(), 0);
}

TEST_F(metaObjectCTest, readsTheNodesOwnContent) {
    metaObjectC tree = parsed("PART(NAME(\"PART\") TYPE(EXTRUDE))");
    const metaObjectC token(metaApi::getFirstChild(tree.childNamedAt(text("NAME"))), 0);
    EXPECT_EQ(tree.typeName().toUtf8(), "PART");
    EXPECT_EQ(tree.hasTag(text("PART")), 1);
    EXPECT_EQ(tree.hasTag(text("Part")), 0);
    EXPECT_EQ(token.typeName().toUtf8(), "") << "a string token has no type name";
    EXPECT_EQ(token.hasName(), 0);
    EXPECT_EQ(token.hasTag(text("PART")), 0);

    const metaObjectC nameToken(metaApi::getFirstChild(tree.childNamedAt(text("TYPE"))), 0);
    EXPECT_EQ(nameToken.typeName().toUtf8(), "EXTRUDE") << "a name token has its tag";

    EXPECT_EQ(tree.setTag(text("DRAWING")), 1);
    EXPECT_EQ(token.compareWith(token, 1), 0);
    EXPECT_NE(tree.compareWith(token, 1), 0);
    EXPECT_LT(metaObjectC().compareWith(tree, 1), 0) << "an empty façade is not equal to a node";
    for (int32_t flag : {0, 1}) {
        metaObjectC copy(tree.cloneNode(flag), 1);
        EXPECT_NE(copy.getNodeHandle(), tree.getNodeHandle()) << flag;
        EXPECT_EQ(copy.compareWith(tree, 1), 0) << flag;
    }
}

TEST_F(metaObjectCTest, detachedAndKeyNodesAreFreeNodes) {
    metaObjectC key = metaObjectC::createKeyNode(text("KEY"), 1);
    EXPECT_EQ(rendered(key.getNodeHandle()), "KEY()");
    EXPECT_TRUE(key.owns());

    metaObjectC tree = parsed("A(B(1) C)");
    metaObjectC child(tree.childNamedAt(text("B")), 0);
    EXPECT_EQ(child.detach(1), 1);
    EXPECT_TRUE(child.owns());
    EXPECT_EQ(child.parent(), 0u);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "A(C)");
    metaObjectC empty;
    EXPECT_EQ(empty.detach(1), 0);
}

TEST_F(metaObjectCTest, loadFromStringOwnsOrViewsTheParsedChain) {
    const int64_t before = liveNodes();
    {
        metaObjectC owner = metaObjectC::loadFromString(text("A(1) B(2)"), 1, 0);
        EXPECT_TRUE(owner.owns());
        EXPECT_EQ(tokens(owner.getNodeHandle()), (std::vector<std::string>{"A", "B"}))
            << "the root heads the chain of top-level nodes";
    }
    EXPECT_EQ(liveNodes(), before) << "the owning façade released the whole chain";

    const metaObjectC viewer = metaObjectC::loadFromString(text("A(1) B(2)"), 0, 0);
    EXPECT_FALSE(viewer.owns());
    EXPECT_EQ(liveNodes(), before + 4);
    metaObjectC handedOn(viewer.getNodeHandle(), 1);
}

TEST_F(metaObjectCTest, savesAndRendersTheTreeItself) {
    testSupport::tempFolderC folder;
    const std::string path = folder.file("saved.kv3").string();
    metaObjectC tree = parsed("PART(NAME(\"plate\") ITEMS(PLANE(1 2)))");
    const int32_t stamp = metaApi::getStamp();
    EXPECT_EQ(tree.saveToFile(text(path), 1, 0), 1);
    EXPECT_EQ(metaApi::getStamp(), stamp) << "saving copies nothing and changes nothing";
    EXPECT_EQ(testSupport::readFileBytes(path),
              "PART(\n  NAME(\"plate\")\n  ITEMS(\n    PLANE(1 2)\n  )\n)\n");
    EXPECT_EQ(tree.toText(1, 0).toUtf8(), testSupport::readFileBytes(path));

    mzComStringC into("old ");
    EXPECT_EQ(tree.toText(into, 0, 0), 1);
    EXPECT_EQ(into.toUtf8(), "PART(NAME(\"plate\") ITEMS(PLANE(1 2)))")
        << "the text is emptied first";

    metaObjectC empty;
    EXPECT_EQ(empty.saveToFile(text(folder.file("empty.kv3").string()), 1, 0), 0);
    EXPECT_EQ(empty.toText(into, 1, 0), 0);
    EXPECT_TRUE(empty.toText(1, 0).isEmpty());
}

} // namespace
