// Tests of the node matchers and searches: which nodes each matcher accepts (tags compare
// case-sensitively, tokens never pass for keys), the counting matcher, the depth of a search,
// the cursor of the stepping searches, and the pattern search of a container.

#include "model/meta/metaNodeCompareInterfaceC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using metaNodeCompareInterfaceCTest = metaTreeTestC;

// The positions of the chain's nodes that the matcher accepts.
std::vector<int32_t> accepted(metaTreePtrT first, metaNodeCompareInterfaceC& matcher) {
    std::vector<int32_t> positions;
    int32_t position = 0;
    // The walk follows siblings only, so a value inside NAME(...) or SIZE(...) is never offered to
    // the matcher on its own. One matcher serves the whole chain, and any state it keeps carries
    // over from node to node.
    for (metaTreePtrT node = first; node != 0; node = metaApi::getNext(node), ++position) {
        if (matcher.matches(node)) {
            positions.push_back(position);
        }
    }
    return positions;
}

TEST_F(metaNodeCompareInterfaceCTest, matchersAcceptTheirNodesOnly) {
    // Positions:          0             1        2          3        4      5  6           7    8
    metaObjectC list = parsed(
        "L(NAME(\"bolt\") SIZE(12) SIZE(\"12\") NAMEX(1) \"NAME\" 12 \"bolt head\" NAME name(1))");
    using makeT = std::function<std::unique_ptr<metaNodeCompareInterfaceC>()>;
    // A row holds a factory instead of a matcher, since the matchers are different classes behind
    // one interface and are built when their row runs.
    struct caseS {
        const char* m_label;
        makeT m_make;
        std::vector<int32_t> m_accepted;
    };
    // The list sets near misses side by side. The tag NAME stands at 0 and 7, the text "NAME" at 4
    // and the longer tag NAMEX at 3, so the exact key takes {0, 7} and the key part adds 3.
    // SIZE(12) and SIZE("12") differ only in the type of their child, and the bare 12 at 5 is the
    // only number in the chain itself. The text part finds 6 alone, because the "bolt" at 0 lies
    // one level down.
    const caseS cases[] = {
        {"key", [] { return std::make_unique<metaNodeCompareKeyC>(text("NAME")); }, {0, 7}},
        {"key, other case",
         [] { return std::make_unique<metaNodeCompareKeyC>(text("name")); },
         {8}},
        {"key part",
         [] { return std::make_unique<metaNodeCompareKeyPartC>(text("NAME")); },
         {0, 3, 7}},
        {"key and number",
         [] { return std::make_unique<metaNodeCompareKeyDoubleC>(text("SIZE"), 12.0); },
         {1}},
        {"key and text",
         [] { return std::make_unique<metaNodeCompareKeyStrC>(text("SIZE"), text("12")); },
         {2}},
        {"number", [] { return std::make_unique<metaNodeCompareDoubleC>(12.0); }, {5}},
        {"text", [] { return std::make_unique<metaNodeCompareStrC>(text("NAME")); }, {4}},
        {"text part", [] { return std::make_unique<metaNodeCompareStrPartC>(text("bolt")); }, {6}},
    };
    const metaTreePtrT first = metaApi::getFirstChild(list.getNodeHandle());
    for (const caseS& c : cases) {
        const std::unique_ptr<metaNodeCompareInterfaceC> matcher = c.m_make();
        EXPECT_EQ(accepted(first, *matcher), c.m_accepted) << c.m_label;
        // Each matcher must also turn down handle 0.
        EXPECT_FALSE(matcher->matches(0)) << c.m_label;
    }
}

TEST_F(metaNodeCompareInterfaceCTest, keyNumberMatcherAcceptsTheNodeAfterRemainingOthers) {
    metaObjectC list = parsed("L(A(1) B(2) A(3) A(4))");
    // The 1 is the number of A nodes to pass over. A(1) uses it up, B(2) has another tag and does
    // not count, and A(3) is accepted.
    metaNodeCompareKeyNrC second(text("A"), 1);
    const metaTreePtrT found =
        findMatchingNode(metaApi::getFirstChild(list.getNodeHandle()), second, 0);
    EXPECT_EQ(rendered(found), "A(3)") << "the third child";
}

TEST_F(metaNodeCompareInterfaceCTest, depthLimitsHowFarTheSearchDescends) {
    metaObjectC tree = parsed("R(X(K(1)) K(2) Y(Z(K(3))))");
    const metaTreePtrT first = metaApi::getFirstChild(tree.getNodeHandle());
    struct caseS {
        int32_t m_depth;
        const char* m_found;
        int32_t m_count;
    };
    // Depth 0 looks at X, K(2) and Y only. Depth 1 adds K(1) below X, which is then found before
    // K(2) because a node's children are searched ahead of its next sibling. Depth 2 gets through
    // Y and Z to K(3), and -1 sets no limit, so both count three.
    const caseS cases[] = {{0, "K(2)", 1}, {1, "K(1)", 2}, {2, "K(1)", 3}, {-1, "K(1)", 3}};
    for (const caseS& c : cases) {
        EXPECT_EQ(rendered(findChildByKey(first, text("K"), c.m_depth)), c.m_found) << c.m_depth;
        metaNodeCompareKeyC key(text("K"));
        EXPECT_EQ(countMatching(first, key, c.m_depth), c.m_count) << c.m_depth;
    }
    EXPECT_EQ(findChildByKey(0, text("K"), -1), 0u);
    // A search started at Y sees Y, what follows it and what lies below. X comes earlier in the
    // chain, so even unlimited depth does not find it.
    const metaTreePtrT y = tree.childNamedAt(text("Y"));
    EXPECT_EQ(findChildByKey(y, text("X"), -1), 0u) << "the chain starts at the start node";
}

TEST_F(metaNodeCompareInterfaceCTest, steppingSearchesLeaveTheCursorOnTheChain) {
    metaObjectC tree = parsed("R(A(1) K(2) B(K(3)) C)");
    const metaTreePtrT a = tree.childAtPosition(0);
    const metaTreePtrT k = tree.childAtPosition(1);
    const metaTreePtrT b = tree.childAtPosition(2);
    const metaTreePtrT c = tree.childAtPosition(3);

    // The search moves the cursor it is given, so repeated calls step through the matches. From A
    // it stops on K(2), then returns K(3) while the cursor rests on B, and the third call has only
    // C left, finds nothing and sets the cursor to 0.
    metaTreePtrT cursor = a;
    EXPECT_EQ(findNextByKey(cursor, text("K"), 1), k);
    EXPECT_EQ(cursor, k);
    EXPECT_EQ(rendered(findNextByKey(cursor, text("K"), 1)), "K(3)");
    EXPECT_EQ(cursor, b) << "on the chain node below which the match was found";
    EXPECT_EQ(findNextByKey(cursor, text("K"), 1), 0u);
    EXPECT_EQ(cursor, 0u);

    // C is the last node and the cursor's own node is not tested, so a search for its own tag
    // finds nothing.
    cursor = c;
    EXPECT_EQ(findNextByKey(cursor, text("C"), 0), 0u) << "the search starts after the cursor";
    EXPECT_EQ(cursor, 0u);

    // Backwards the same matches come in reverse: B is reached first and yields K(3) from below
    // it, then K(2), and A(1) ends the search with the cursor at 0.
    cursor = c;
    EXPECT_EQ(rendered(findPreviousByKey(cursor, text("K"), 1)), "K(3)");
    EXPECT_EQ(cursor, b);
    EXPECT_EQ(findPreviousByKey(cursor, text("K"), 1), k);
    EXPECT_EQ(findPreviousByKey(cursor, text("K"), 1), 0u);
    EXPECT_EQ(cursor, 0u);
}

TEST_F(metaNodeCompareInterfaceCTest, patternSearchFindsAChildHoldingThePatternsChildren) {
    metaObjectC sets =
        parsed("SETS(SET(KEY(\"a\") V(1)) SET(V(2) KEY(\"b\")) SET(KEY(\"b\") V(3)))");
    struct caseS {
        const char* m_pattern;
        const char* m_found;
    };
    // A child matches when its tag is the pattern's and it holds the pattern's children, whatever
    // else it holds and wherever they stand. KEY("b") alone stops at the second SET, although V(2)
    // comes first there; adding V(3) rules that one out and leads to the third. Letter case counts
    // in the text, and the tag OTHER matches no child.
    const caseS cases[] = {
        {"SET(KEY(\"b\"))", "SET(V(2) KEY(\"b\"))"},
        {"SET(KEY(\"b\") V(3))", "SET(KEY(\"b\") V(3))"},
        {"SET(KEY(\"B\"))", ""},
        {"OTHER(KEY(\"a\"))", ""},
    };
    for (const caseS& c : cases) {
        metaObjectC pattern = parsed(c.m_pattern);
        const metaTreePtrT found = findChildMatching(sets, pattern);
        // An empty expected text stands for no match, so handle 0 is turned into "" without being
        // rendered.
        EXPECT_EQ(found != 0 ? rendered(found) : "", c.m_found) << c.m_pattern;
    }
    // A container without children and a pattern without a node both give 0.
    metaObjectC empty = parsed("SETS()");
    metaObjectC pattern = parsed("SET()");
    EXPECT_EQ(findChildMatching(empty, pattern), 0u);
    EXPECT_EQ(findChildMatching(sets, metaObjectC()), 0u);
}

} // namespace
