// Tests of copying, comparing and pattern search: clones are free deep copies, insertCopy
// links copies in order, the comparison orders subtrees (0 = equal) and the pattern search
// finds a node with the pattern's tag and key children.
#include "metaTreeTestSupport.h"

namespace metatree {
namespace {

using testing::parseOrFail;
using testing::render;
using testing::treeGuardC;

TEST(metaTreeCore, clonesANodeWithItsSubtreeOnly) {
    treeGuardC tree(parseOrFail("A(B(1 \"s\" <i4 2>) C) D"));
    for (auto clone : {cloneTree, cloneTreeAlt}) {
        treeGuardC copy(clone(tree.get()));
        EXPECT_NE(copy.get(), tree.get());
        EXPECT_NE(getIdentity(copy.get()), getIdentity(tree.get()));
        EXPECT_EQ(getParent(copy.get()), 0u);
        EXPECT_EQ(getNext(copy.get()), 0u) << "the siblings of the source are not copied";
        EXPECT_EQ(compareTrees(copy.get(), tree.get(), 1), 0);
        EXPECT_EQ(getLocation(getFirstChild(copy.get())), 1u);
        setInt(getFirstChild(getFirstChild(copy.get())), 5);
        EXPECT_EQ(render(tree.get(), 0), "A(B(1 \"s\" <i4 2>) C) D") << "the copy is deep";
    }
    EXPECT_EQ(cloneTree(0), 0u);
}

// A text of numbers under A(, each number the line it stands on: `perLine` numbers to a line,
// `gap` empty lines after each line.
std::string numbersOnTheirLines(int lines, int perLine, int gap) {
    std::string text = "A(\n";
    int line = 2;
    for (int i = 0; i < lines; ++i) {
        for (int n = 0; n < perLine; ++n) {
            text += std::to_string(line) + " ";
        }
        text += std::string(static_cast<std::size_t>(gap) + 1, '\n');
        line += gap + 1;
    }
    return text + ")";
}

// Lines are kept per block of slots, as steps from line to line where they fit and one by one
// where not: a copy keeps the line of every node, however the lines of its source lie.
TEST(metaTreeCore, copiesKeepTheLineOfEveryNode) {
    struct caseC {
        const char* shape;
        int lines;
        int perLine;
        int gap;
    };
    const caseC cases[] = {
        {"a number a line", 3000, 1, 0},
        {"numbers two lines apart", 3000, 1, 1},
        {"numbers far apart", 300, 1, 40000},
        {"many numbers a line", 300, 30, 0},
        {"lines of ten, some empty lines between", 1000, 10, 3},
    };
    for (const caseC& c : cases) {
        treeGuardC tree(parseOrFail(numbersOnTheirLines(c.lines, c.perLine, c.gap)));
        treeGuardC copy(cloneTree(tree.get()));
        ASSERT_EQ(getLocation(copy.get()), 1u) << c.shape;
        nodeHandleT copied = getFirstChild(copy.get());
        for (nodeHandleT number = getFirstChild(tree.get()); number != 0;
             number = getNext(number), copied = getNext(copied)) {
            const auto line = static_cast<std::uint32_t>(getDouble(number));
            ASSERT_EQ(getLocation(number), line) << c.shape;
            ASSERT_EQ(getLocation(copied), line) << c.shape;
        }
        ASSERT_EQ(copied, 0u) << c.shape;
    }
}

TEST(metaTreeCore, copiesOneNodeOrItsContent) {
    treeGuardC tree(parseOrFail("A(B(1) C(\"x\")) T(9)"));
    nodeHandleT b = getFirstChild(tree.get());
    treeGuardC copy(copyNode(b));
    EXPECT_EQ(render(copy.get(), 0), "B()");
    EXPECT_EQ(getParent(copy.get()), 0u);

    nodeHandleT target = getNext(tree.get());
    EXPECT_TRUE(copyContent(target, getFirstChild(getNext(b))));
    EXPECT_EQ(getKind(target), nodeKindE::String);
    EXPECT_EQ(getString(target), u"x");
    EXPECT_EQ(getDouble(getFirstChild(target)), 9.0) << "children are not touched";
    EXPECT_TRUE(copyContent(target, b));
    EXPECT_EQ(getTag(target), u"B");
    EXPECT_FALSE(copyContent(0, b));
}

TEST(metaTreeCore, insertsCopiesAsLastChildrenInOrder) {
    treeGuardC tree(parseOrFail("T(X) S(P(1) Q(2) R(3))"));
    nodeHandleT target = tree.get();
    nodeHandleT q = getNext(getFirstChild(getNext(target)));
    nodeHandleT single = insertCopy(target, q, 0);
    EXPECT_EQ(render(target, 0), "T(X Q(2)) S(P(1) Q(2) R(3))");
    EXPECT_EQ(getParent(single), target);
    nodeHandleT first = insertCopy(target, q, 1);
    EXPECT_EQ(render(target, 0), "T(X Q(2) Q(2) R(3)) S(P(1) Q(2) R(3))");
    EXPECT_EQ(getNext(first), getSiblingAt(getFirstChild(target), 3)) << "copies stay linked";

    // Copying a node's own children onto it doubles them once and stops.
    nodeHandleT own = insertCopy(getNext(target), getFirstChild(getNext(target)), 1);
    EXPECT_EQ(render(getNext(target), 0), "S(P(1) Q(2) R(3) P(1) Q(2) R(3))");
    EXPECT_EQ(getSiblingAt(getFirstChild(getNext(target)), 3), own);
    EXPECT_EQ(insertCopy(0, q, 0), 0u);
}

// Every child of the subtree names its parent and its previous sibling, and a child appended to
// any node of it comes last: the links a copy was built with are those of a tree made by calls.
void expectWholeLinks(nodeHandleT root) {
    std::vector<nodeHandleT> pending{root};
    while (!pending.empty()) {
        nodeHandleT node = pending.back();
        pending.pop_back();
        nodeHandleT previous = 0;
        for (nodeHandleT child = getFirstChild(node); child != 0; child = getNext(child)) {
            EXPECT_EQ(getParent(child), node);
            EXPECT_EQ(getPrevious(child), previous);
            pending.push_back(child);
            previous = child;
        }
        nodeHandleT added = newIntToken(7);
        ASSERT_TRUE(appendChildren(added, node));
        EXPECT_EQ(getPrevious(added), previous);
        EXPECT_EQ(getSiblingAt(getFirstChild(node),
                               static_cast<std::uint32_t>(countChain(getFirstChild(node)) - 1)),
                  added);
    }
}

TEST(metaTreeCore, copiesAreLinkedAsTreesMadeByCalls) {
    // Chains of one or more top-level nodes: insertCopy copies the whole chain, a clone its first.
    const char* const texts[] = {"A", "A(1) B", "A(B(1 2 3) C(D(4 E(5)) 6) F) G(7) H",
                                 "A(B(C(D(1))) 2)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        treeGuardC tree(parseOrFail(text));
        treeGuardC clone(cloneTree(tree.get()));
        expectWholeLinks(clone.get());
        treeGuardC target(parseOrFail("T(X)"));
        ASSERT_NE(insertCopy(target.get(), tree.get(), 1), 0u);
        ASSERT_NE(insertCopy(target.get(), tree.get(), 1), 0u);
        expectWholeLinks(target.get());
    }
}

TEST(metaTreeCore, ordersSubtreesByContent) {
    struct caseC {
        const char* first;
        const char* second;
        std::int32_t exact;    // case mode 1
        std::int32_t ignoring; // any other case mode
    };
    // clang-format off
    const caseC cases[] = {
        {"K(\"abc\")",      "K(\"abc\")",     0,  0},
        {"K(\"abc\")",      "K(\"ABC\")",     1,  0},
        {"K(\"\u00e4\")",   "K(\"\u00c4\")",  1,  0},
        {"k",               "K",              1,  0},
        {"K(1)",            "K(1.0)",         0,  0},
        {"K(1)",            "K(2)",          -1, -1},
        {"K(1)",            "K(1 2)",        -1, -1},
        {"K(1 2)",          "K(1)",           1,  1},
        {"K(A(1))",         "K(A(2))",       -1, -1},
        {"K(A(B))",         "K(A(B) C)",     -1, -1},
        {"K()",             "K",             -1, -1},
        {"K(\"1\")",        "K(1)",          -1, -1},
        {"K(<i4 1>)",       "K(<i8 1>)",     -1, -1},
        {"K(<str \"a\">)",  "K(<str \"A\">)", 1,  0},
        {"A(X)",            "B(X)",          -1, -1},
    };
    // clang-format on
    for (const caseC& c : cases) {
        treeGuardC first(parseOrFail(c.first));
        treeGuardC second(parseOrFail(c.second));
        std::string label = std::string(c.first) + " vs " + c.second;
        EXPECT_EQ(compareNodes(first.get(), second.get(), 1), c.exact) << label;
        EXPECT_EQ(compareNodes(first.get(), second.get(), 0), c.ignoring) << label;
        EXPECT_EQ(compareNodes(second.get(), first.get(), 1), -c.exact) << label;
        EXPECT_EQ(compareTrees(first.get(), second.get(), 1) == 0, c.exact == 0) << label;
    }
    treeGuardC node(parseOrFail("K"));
    EXPECT_EQ(compareNodes(0, 0, 1), 0);
    EXPECT_EQ(compareNodes(0, node.get(), 1), -1);
    EXPECT_EQ(compareTrees(node.get(), node.get(), 1), 0);
}

TEST(metaTreeCore, findsTheFirstNodeMatchingAPattern) {
    treeGuardC sets(parseOrFail("SETS("
                                "CREAOPTSET(KEY(\"WIDTH\") VAL(1)) "
                                "OTHER(KEY(\"NAME\")) "
                                "CREAOPTSET(VAL(2) KEY(\"NAME\") EXTRA()) "
                                "CREAOPTSET(KEY(\"NAME\") VAL(3)))"));
    nodeHandleT first = getFirstChild(sets.get());
    nodeHandleT hit = getSiblingAt(first, 2);
    struct caseC {
        const char* pattern;
        std::uint32_t mode;
        nodeHandleT expected;
    };
    const caseC cases[] = {
        {"CREAOPTSET(KEY(\"NAME\"))", 1, hit},
        {"CREAOPTSET(KEY(\"name\"))", 1, 0},
        {"CREAOPTSET(KEY(\"name\"))", 0, hit},
        {"CREAOPTSET(KEY(\"NAME\") VAL(3))", 1, getNext(hit)},
        {"CREAOPTSET(KEY(\"NAME\") VAL(4))", 1, 0},
        {"CREAOPTSET()", 1, first},
        {"CREAOPTSET(KEY)", 1, 0},
        {"OTHER(KEY(\"NAME\"))", 1, getNext(first)},
    };
    for (const caseC& c : cases) {
        treeGuardC pattern(parseOrFail(c.pattern));
        EXPECT_EQ(findMatching(first, pattern.get(), c.mode), c.expected) << c.pattern;
    }
    treeGuardC pattern(parseOrFail("CREAOPTSET(KEY(\"NAME\"))"));
    EXPECT_EQ(findMatching(getNext(hit), pattern.get(), 1), getNext(hit)) << "from the start on";
    EXPECT_EQ(findMatching(0, pattern.get(), 1), 0u);
    EXPECT_EQ(findMatching(first, 0, 1), 0u);
}

} // namespace
} // namespace metatree
