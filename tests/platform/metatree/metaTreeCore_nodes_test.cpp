// Tests of the node operations: the modification stamp, kind-checked values, identities,
// numbers and handles that are never reused, the live-node count and navigation.
#include "metaTreeTestSupport.h"

#include <deque>
#include <functional>
#include <set>
#include <unordered_set>

namespace metatree {
namespace {

using testing::parseOrFail;
using testing::treeGuardC;

// A small tree for edits: DOC(A(1) B("s") C <empty>), with handles to each part.
struct sampleC {
    treeGuardC tree{parseOrFail("DOC(A(1) B(\"s\") C <empty>)")};
    nodeHandleT doc = tree.get();
    nodeHandleT a = getFirstChild(doc);
    nodeHandleT number = getFirstChild(a);
    nodeHandleT b = getNext(a);
    nodeHandleT text = getFirstChild(b);
    nodeHandleT c = getNext(b);
    nodeHandleT variant = getNext(c);
    // A free token for the linking edits; released with the tree whether linked or not.
    treeGuardC spareGuard{newIntToken(0)};
    nodeHandleT spare = spareGuard.get();
};

TEST(metaTreeCore, changesTheStampOnEveryEdit) {
    struct caseC {
        const char* label;
        // returns a node the edit left free, for release after the check
        std::function<nodeHandleT(sampleC&)> edit;
    };
    const caseC cases[] = {
        {"setTag",
         [](sampleC& s) {
             setTag(s.a, u"Z");
             return nodeHandleT{0};
         }},
        {"setInt",
         [](sampleC& s) {
             setInt(s.number, 2);
             return nodeHandleT{0};
         }},
        {"setDouble",
         [](sampleC& s) {
             setDouble(s.number, 2.5);
             return nodeHandleT{0};
         }},
        {"setString",
         [](sampleC& s) {
             setString(s.text, u"t");
             return nodeHandleT{0};
         }},
        {"setVariant",
         [](sampleC& s) {
             setVariant(s.variant, treeVariantC::makeI4(1));
             return nodeHandleT{0};
         }},
        {"copyContent",
         [](sampleC& s) {
             copyContent(s.c, s.a);
             return nodeHandleT{0};
         }},
        {"insertCopy",
         [](sampleC& s) {
             insertCopy(s.doc, s.a, 0);
             return nodeHandleT{0};
         }},
        {"detach", [](sampleC& s) { return detach(s.b); }},
        {"removeChildren",
         [](sampleC& s) {
             removeChildren(s.a);
             return nodeHandleT{0};
         }},
        {"prependChild",
         [](sampleC& s) {
             prependChild(s.spare, s.a);
             return nodeHandleT{0};
         }},
        {"appendSibling",
         [](sampleC& s) {
             appendSibling(s.spare, s.number);
             return nodeHandleT{0};
         }},
        {"insertAfter",
         [](sampleC& s) {
             insertAfter(s.spare, s.number);
             return nodeHandleT{0};
         }},
        {"insertBefore",
         [](sampleC& s) {
             insertBefore(s.spare, s.number);
             return nodeHandleT{0};
         }},
        {"appendChildren",
         [](sampleC& s) {
             appendChildren(s.spare, s.a);
             return nodeHandleT{0};
         }},
        {"createNamedChild",
         [](sampleC& s) {
             createNamedChild(s.doc, u"N", 0);
             return nodeHandleT{0};
         }},
        {"releaseNode",
         [](sampleC& s) {
             releaseNode(s.c);
             return nodeHandleT{0};
         }},
        {"moving a node",
         [](sampleC& s) {
             insertAfter(s.a, s.c);
             return nodeHandleT{0};
         }},
    };
    for (const caseC& c : cases) {
        sampleC sample;
        std::int32_t before = getStamp();
        nodeHandleT left = c.edit(sample);
        EXPECT_NE(getStamp(), before) << c.label;
        releaseNode(left);
    }
    sampleC sample;
    std::int32_t before = getStamp();
    EXPECT_EQ(getTag(sample.a), u"A");
    EXPECT_EQ(countChain(sample.a), 4);
    EXPECT_EQ(compareTrees(sample.a, sample.b, 1), -1);
    EXPECT_EQ(getStamp(), before) << "reading changes nothing";
}

TEST(metaTreeCore, setsValuesOnlyOnNodesOfTheirKind) {
    sampleC s;
    EXPECT_FALSE(setInt(s.text, 5));
    EXPECT_EQ(getString(s.text), u"s");
    EXPECT_FALSE(setString(s.number, u"x"));
    EXPECT_FALSE(setTag(s.number, u"X"));
    EXPECT_FALSE(setVariant(s.text, treeVariantC::makeI4(1)));
    EXPECT_EQ(getDouble(s.text), 0.0);
    EXPECT_EQ(getString(s.number), u"");
    EXPECT_EQ(getTag(s.text), u"");
    EXPECT_EQ(getVariant(s.number), treeVariantC());

    EXPECT_TRUE(setTag(s.c, u"D")) << "a name token takes a tag";
    EXPECT_EQ(getTag(s.c), u"D");
    EXPECT_TRUE(isNameNode(s.c));
    EXPECT_TRUE(setDouble(s.number, 2.9));
    EXPECT_EQ(getDouble(s.number), 2.9);
    EXPECT_TRUE(setInt(s.number, -3));
    std::u16string token;
    writeTokenText(s.number, token);
    EXPECT_EQ(token, u"-3");
    EXPECT_TRUE(setVariant(s.variant, treeVariantC::makeStr(u"v")));
    EXPECT_EQ(getVariant(s.variant).asText(), u"v");
}

TEST(metaTreeCore, neverReusesHandlesIdentitiesOrNumbers) {
    std::unordered_set<nodeHandleT> handles;
    std::unordered_set<std::uint64_t> identities;
    std::unordered_set<std::int32_t> numbers;
    std::vector<nodeHandleT> released;
    // Enough rounds to send freed slots through the store's free lists and out again.
    for (int round = 0; round < 6; ++round) {
        std::vector<nodeHandleT> made;
        for (int i = 0; i < 5000; ++i) {
            made.push_back(newIntToken(i));
        }
        for (nodeHandleT node : made) {
            EXPECT_TRUE(handles.insert(node).second);
            EXPECT_TRUE(identities.insert(getIdentity(node)).second);
            EXPECT_TRUE(numbers.insert(getNumber(node)).second);
            EXPECT_NE(getIdentity(node), 0u);
            EXPECT_NE(getNumber(node), 0);
            releaseNode(node);
        }
        released.insert(released.end(), made.begin(), made.end());
    }
    for (nodeHandleT gone : released) {
        ASSERT_EQ(getKind(gone), nodeKindE::Unused);
        ASSERT_EQ(getIdentity(gone), 0u);
    }
    treeGuardC fresh(newIntToken(1));
    EXPECT_EQ(handles.count(fresh.get()), 0u);
    releaseNode(released.front()); // a stale handle is ignored
    EXPECT_EQ(getKind(fresh.get()), nodeKindE::Number);
}

// Numbers are kept per block of slots: a node made in a slot freed while the slots beside it
// stay in use gets a number of its own all the same, and the handle of the slot's old node
// names nothing. Every other node of a row is kept, so each block keeps nodes.
TEST(metaTreeCore, numbersNodesInSlotsFreedBesideLiveNodes) {
    std::vector<nodeHandleT> kept;
    std::vector<nodeHandleT> released;
    std::deque<treeGuardC> made; // guards stay in place
    for (int round = 0; round < 3; ++round) {
        std::vector<nodeHandleT> row;
        for (int i = 0; i < 3000; ++i) {
            row.push_back(newIntToken(i));
        }
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i % 2 == 0) {
                kept.push_back(row[i]);
            } else {
                released.push_back(row[i]);
                releaseNode(row[i]);
            }
        }
        for (int i = 0; i < 1500; ++i) {
            made.emplace_back(newIntToken(-i));
        }
    }
    std::set<std::int32_t> numbers;
    for (nodeHandleT node : kept) {
        ASSERT_EQ(getKind(node), nodeKindE::Number);
        EXPECT_TRUE(numbers.insert(getNumber(node)).second);
    }
    for (const treeGuardC& node : made) {
        ASSERT_EQ(getKind(node.get()), nodeKindE::Number);
        EXPECT_NE(getNumber(node.get()), 0);
        EXPECT_TRUE(numbers.insert(getNumber(node.get())).second) << "handle " << node.get();
    }
    for (nodeHandleT gone : released) {
        ASSERT_EQ(getKind(gone), nodeKindE::Unused) << "handle " << gone;
        ASSERT_EQ(getNumber(gone), 0);
    }
    for (nodeHandleT node : kept) {
        releaseNode(node);
    }
}

// A node's number is 64 bits and its getNumber the low half: a number whose low half is 0
// (2^32 * k) is never handed out, also when it lies inside a range of numbers a thread takes,
// not only at the range's ends. The thread's numbers are moved to just below such a number;
// the nodes made after it count on past it without one that answers 0.
TEST(metaTreeCore, noNodeIsNumberedWithALowHalfOfZero) {
    bool isSkipped = false;
    for (std::uint64_t round = 1; round < 64 && !isSkipped; ++round) {
        isSkipped = skipNodeNumbers((round << 32) - 3);
    }
    ASSERT_TRUE(isSkipped);
    bool isPast = false;
    for (int made = 0; made < 100000 && !isPast; ++made) {
        treeGuardC node(newIntToken(made));
        const std::int32_t number = getNumber(node.get());
        ASSERT_NE(number, 0) << "node " << made;
        ASSERT_NE(getKind(node.get()), nodeKindE::Unused) << "node " << made;
        isPast = number == 1; // the first number after 2^32 * k
    }
    EXPECT_TRUE(isPast) << "the numbers went on past 2^32 * k";
}

TEST(metaTreeCore, countsLiveNodes) {
    std::int64_t before = liveNodeCount();
    {
        treeGuardC tree(parseOrFail("A(B(1 2) C)"));
        EXPECT_EQ(liveNodeCount(), before + 5);
        treeGuardC copy(cloneTree(tree.get()));
        EXPECT_EQ(liveNodeCount(), before + 10);
        ASSERT_NE(insertCopy(copy.get(), getFirstChild(tree.get()), 1), 0u); // B(1 2) C again
        EXPECT_EQ(liveNodeCount(), before + 14);
    }
    EXPECT_EQ(liveNodeCount(), before);
}

TEST(metaTreeCore, navigatesParentsSiblingsAndChains) {
    treeGuardC tree(parseOrFail("A(B C D) E F"));
    nodeHandleT a = tree.get();
    nodeHandleT b = getFirstChild(a);
    nodeHandleT d = getSiblingAt(b, 2);
    nodeHandleT f = getSiblingAt(a, 2);
    EXPECT_EQ(getParent(d), a);
    EXPECT_EQ(getParent(a), 0u) << "a root has no parent";
    EXPECT_EQ(getPrevious(b), 0u);
    EXPECT_EQ(getPrevious(d), getNext(b));
    EXPECT_EQ(getFirstOfChain(d), b);
    EXPECT_EQ(getFirstOfChain(f), a);
    EXPECT_EQ(getFirstChild(b), 0u);
    EXPECT_EQ(getNext(d), 0u);
    for (auto query : {getParent, getNext, getPrevious, getFirstChild, getFirstOfChain}) {
        EXPECT_EQ(query(0), 0u);
    }
}

TEST(metaTreeCore, makesFreeTokensOfEachKind) {
    treeGuardC name(newNameToken(u"KEY"));
    treeGuardC named(newNamedNode(u"NODE"));
    treeGuardC integer(newIntToken(7));
    treeGuardC real(newDoubleToken(0.5));
    treeGuardC text(newStringToken(u"t\u00e4"));
    treeGuardC variant(newVariantToken());
    EXPECT_TRUE(isNameNode(name.get()) && isNameNode(named.get()));
    EXPECT_EQ(getKind(name.get()), nodeKindE::NameToken);
    EXPECT_EQ(getKind(named.get()), nodeKindE::NameNode);
    EXPECT_TRUE(isNumber(integer.get()) && isNumber(real.get()));
    EXPECT_EQ(getDouble(integer.get()), 7.0);
    EXPECT_TRUE(isString(text.get()));
    EXPECT_EQ(getString(text.get()), u"t\u00e4");
    EXPECT_TRUE(isVariant(variant.get()));
    EXPECT_EQ(getVariant(variant.get()).type(), variantTypeE::Empty);
    for (nodeHandleT node : {name.get(), named.get(), integer.get(), text.get()}) {
        EXPECT_EQ(getParent(node), 0u);
        EXPECT_EQ(getNext(node), 0u);
        EXPECT_EQ(getPrevious(node), 0u);
    }
    EXPECT_FALSE(isNameNode(0) || isString(0) || isNumber(0) || isVariant(0));
}

// Short texts lie in the node itself, longer ones and those beyond U+00FF in a block of their
// own: every text reads back, copies, compares, renders and parses as it was, whichever form it
// takes, and a string changed from one form to the other keeps only its new text.
TEST(metaTreeCore, keepsStringsOfEveryLengthAndRange) {
    using namespace std::string_literals;
    const std::u16string texts[] = {
        u""s,
        u"a"s,
        u"ab"s,
        u"abcde"s,
        u"abcdef"s,
        u"\u00e4\u00ff\u00e9"s,
        u"\u20ac"s,
        u"ab\u20ac"s,
        u"a\0b"s,
        u"\0"s,
        u"\u00ff\u00ff\u00ff\u00ff\u00ff"s,
        u"x\U0001F600"s,
    };
    for (const std::u16string& text : texts) {
        std::string label = "text of " + std::to_string(text.size()) + " units: " + toUtf8(text);
        treeGuardC token(newStringToken(text));
        ASSERT_NE(token.get(), 0u) << label;
        EXPECT_EQ(getString(token.get()), text) << label;
        treeGuardC copy(copyNode(token.get()));
        EXPECT_EQ(getString(copy.get()), text) << label;
        EXPECT_EQ(compareNodes(token.get(), copy.get(), 1), 0) << label;
        treeGuardC reparsed(parseUtf8(testing::render(token.get(), 0)));
        EXPECT_EQ(getString(reparsed.get()), text) << label;
        for (const std::u16string& other : texts) {
            ASSERT_TRUE(setString(copy.get(), other)) << label;
            EXPECT_EQ(getString(copy.get()), other) << label;
            int expected = text < other ? -1 : text == other ? 0 : 1;
            EXPECT_EQ(compareNodes(token.get(), copy.get(), 1), expected)
                << label << " against " << toUtf8(other);
        }
    }
}

} // namespace
} // namespace metatree
