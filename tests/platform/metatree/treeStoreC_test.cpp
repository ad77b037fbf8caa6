// Tests of the node store under load: trees far deeper than the text allows are rendered,
// copied, compared and released without recursion, and several threads use the store at once.
#include "metaTreeTestSupport.h"

#include "core/internal/treeStoreC.h"
#include "core/textCodec.h"

#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace metatree {
namespace {

using testing::parseOrFail;
using testing::render;
using testing::treeGuardC;

// Every interned tag keeps its texts and its id while the table of ids grows and the arena
// takes new blocks: short, long (a block of its own) and non-ASCII tags, interned as UTF-16 or as
// UTF-8, each found again by either form, with the views handed out before the growth intact.
TEST(treeStoreC, keepsEveryTagThroughTheGrowthOfItsTables) {
    treeStoreC& store = treeStoreC::instance();
    struct kindC {
        const char* label;
        std::u16string (*text)(std::uint32_t);
    };
    const kindC kinds[] = {
        {"short", [](std::uint32_t i) { return u"grow" + fromUtf8(std::to_string(i)); }},
        {"long", [](std::uint32_t i) { return std::u16string(40000 + i, u'L'); }},
        {"non-ASCII",
         [](std::uint32_t i) { return u"\u00e4\u4e2d" + fromUtf8(std::to_string(i)); }},
    };
    for (const kindC& kind : kinds) {
        const std::uint32_t count = kind.text(0).size() > 1000 ? 40 : 60000;
        std::vector<std::uint32_t> ids;
        std::vector<std::u16string_view> views;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::u16string text = kind.text(i);
            ids.push_back(i % 2 == 0 ? store.internTag(text) : store.internTagUtf8(toUtf8(text)));
            ASSERT_NE(ids.back(), treeStoreC::kNoTag) << kind.label << " " << i;
            views.push_back(store.tag(ids.back()).text);
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::u16string text = kind.text(i);
            EXPECT_EQ(views[i], text) << kind.label << " " << i;
            EXPECT_EQ(store.tag(ids[i]).utf8, toUtf8(text)) << kind.label << " " << i;
            EXPECT_EQ(store.internTagUtf8(toUtf8(text)), ids[i]) << kind.label << " " << i;
            EXPECT_EQ(store.internTag(text), ids[i]) << kind.label << " " << i;
        }
        EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), count) << kind.label;
    }
}

TEST(treeStoreC, walksVeryDeepTreesWithoutRecursion) {
    std::int64_t live = liveNodeCount();
    {
        treeGuardC root(newNamedNode(u"D"));
        nodeHandleT deepest = root.get();
        for (int level = 0; level < 200000; ++level) {
            deepest = createNamedChild(deepest, u"D", -1);
        }
        appendChildren(newIntToken(1), deepest);
        std::string line = render(root.get(), 0);
        EXPECT_EQ(line.size(), 200001u * 3 + 1);
        treeGuardC copy(cloneTree(root.get()));
        EXPECT_EQ(compareTrees(copy.get(), root.get(), 1), 0);
        setInt(getFirstChild(deepest), 2);
        EXPECT_EQ(compareTrees(copy.get(), root.get(), 1), -1);
        treeGuardC pattern(parseOrFail("D(D)"));
        EXPECT_EQ(findMatching(copy.get(), pattern.get(), 1), 0u);
    }
    EXPECT_EQ(liveNodeCount(), live);
}

// Every node of a subtree, the subtree's root first.
std::vector<nodeHandleT> subtreeNodes(nodeHandleT root) {
    std::vector<nodeHandleT> nodes{root};
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        for (nodeHandleT child = getFirstChild(nodes[at]); child != 0; child = getNext(child)) {
            nodes.push_back(child);
        }
    }
    return nodes;
}

// A release walks back up through levels far below the root, each with siblings after the
// deeper branch (and strings that own memory): every node of the subtree goes, no other.
TEST(treeStoreC, releasesEveryNodeOfADeepBushySubtreeAndNoOther) {
    std::string branch = "X";
    for (int level = 0; level < 150; ++level) {
        branch = "B(A \"text of level " + std::to_string(level) + "\" C(1) " + branch + " E(2 3))";
    }
    treeGuardC parent(parseOrFail("P(L " + branch + " R)"));
    auto expectReleasedWhole = [&parent](nodeHandleT subtree) {
        const std::vector<nodeHandleT> nodes = subtreeNodes(subtree);
        ASSERT_EQ(nodes.size(), 150u * 8 + 1);
        const std::int64_t live = liveNodeCount();
        releaseNode(subtree);
        for (nodeHandleT node : nodes) {
            ASSERT_EQ(getKind(node), nodeKindE::Unused) << "a node of the subtree lives on";
        }
        EXPECT_EQ(render(parent.get(), 0), "P(L R)");
        EXPECT_EQ(liveNodeCount(), live - static_cast<std::int64_t>(nodes.size()));
    };
    expectReleasedWhole(getNext(getFirstChild(parent.get())));
    // A copy, whose nodes need not lie in a row as a parsed tree's do.
    treeGuardC parsed(parseOrFail(branch));
    nodeHandleT copy = cloneTree(parsed.get());
    ASSERT_TRUE(insertAfter(copy, getFirstChild(parent.get())));
    expectReleasedWhole(copy);
}

// Slots freed in index order are kept as runs; whatever the mix of runs and single slots, a
// magazine gives back exactly the slots it took, in the order it took them.
TEST(treeStoreC, magazineGivesBackItsSlotsInOrder) {
    struct caseC {
        const char* label;
        std::vector<std::uint32_t> slots;
    };
    const caseC cases[] = {
        {"one run", {5, 6, 7, 8, 9}},
        {"singles", {9, 3, 7, 1}},
        {"runs and singles", {1, 2, 3, 10, 20, 21, 4, 5, 30}},
        {"a run that steps back", {7, 8, 6, 7, 8}},
        {"pairs", {1, 2, 4, 5, 7, 8}},
        {"the highest slots", {0x7FFFFFFD, 0x7FFFFFFE, 0x7FFFFFFF}},
    };
    for (const caseC& c : cases) {
        auto magazine = std::make_unique<magazineC>();
        for (std::uint32_t slot : c.slots) {
            ASSERT_TRUE(magazine->add(slot)) << c.label;
        }
        std::vector<std::uint32_t> taken;
        for (std::uint32_t at = 0; at != magazine->count;) {
            taken.push_back(magazine->take(at));
        }
        EXPECT_EQ(taken, c.slots) << c.label;
    }
}

TEST(treeStoreC, magazineFullOfSinglesRefusesMoreButExtendsItsLastRun) {
    auto singles = std::make_unique<magazineC>();
    for (std::uint32_t i = 0; i < magazineC::kCapacity; ++i) {
        ASSERT_TRUE(singles->add(2 * i + 1));
    }
    EXPECT_FALSE(singles->add(2 * magazineC::kCapacity + 1)) << "full of single slots";
    EXPECT_FALSE(singles->add(2 * magazineC::kCapacity)) << "no room to turn a single into a run";

    auto runs = std::make_unique<magazineC>();
    for (std::uint32_t i = 0; i < magazineC::kCapacity / 2; ++i) {
        ASSERT_TRUE(runs->add(10 * i + 1));
        ASSERT_TRUE(runs->add(10 * i + 2));
    }
    EXPECT_TRUE(runs->add(10 * (magazineC::kCapacity / 2 - 1) + 3)) << "the last run grows";
    EXPECT_FALSE(runs->add(7));
    std::uint32_t at = runs->count - 2;
    EXPECT_EQ(runs->take(at), 10 * (magazineC::kCapacity / 2 - 1) + 1);
}

TEST(treeStoreC, servesSeveralThreadsAtOnce) {
    const std::string text = "PART(NAME(\"p\") ITEMS(A(1 2 3) B(\"x\") C(<r8 0.5>)))";
    const int threads = 4;
    const int rounds = 200;
    std::int64_t live = liveNodeCount();
    std::vector<std::vector<std::uint64_t>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&text, &seen, t] {
            for (int round = 0; round < rounds; ++round) {
                nodeHandleT root = parseUtf8(text);
                nodeHandleT copy = cloneTree(root);
                seen[t].push_back(getIdentity(root));
                seen[t].push_back(getIdentity(copy));
                if (compareTrees(root, copy, 1) != 0) {
                    seen[t].push_back(0); // reported below as a duplicate or zero
                }
                releaseNode(copy);
                releaseNode(root);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::unordered_set<std::uint64_t> identities;
    for (const std::vector<std::uint64_t>& list : seen) {
        for (std::uint64_t identity : list) {
            EXPECT_NE(identity, 0u);
            EXPECT_TRUE(identities.insert(identity).second);
        }
    }
    EXPECT_EQ(identities.size(), std::size_t{threads} * rounds * 2);
    EXPECT_EQ(liveNodeCount(), live);
}

// Trees of many chunks built by several threads at once, while the chunks ahead of them are
// faulted in beside them: every tree comes out whole and equal to the one parsed alone.
TEST(treeStoreC, servesThreadsThatGrowTheStoreAtOnce) {
    std::string text = "L(";
    for (int i = 0; i < 250000; ++i) {
        text += std::to_string(i % 1000) + (i % 3 == 0 ? " N " : " ");
    }
    text += ")";
    std::int64_t live = liveNodeCount();
    {
        treeGuardC reference(parseUtf8(text));
        ASSERT_NE(reference.get(), 0u) << toUtf8(lastError().message);
        const int threads = 4;
        std::vector<int> equal(threads, 0);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&text, &reference, &equal, t] {
                for (int round = 0; round < 2; ++round) {
                    treeGuardC tree(parseUtf8(text));
                    bool isEqual =
                        tree.get() != 0 && compareTrees(reference.get(), tree.get(), 1) == 0;
                    equal[t] += isEqual ? 1 : 0;
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        for (int t = 0; t < threads; ++t) {
            EXPECT_EQ(equal[t], 2) << "thread " << t;
        }
    }
    EXPECT_EQ(liveNodeCount(), live);
}

// Whether every node of both subtrees, walked together, came from the same line.
bool linesAreEqual(nodeHandleT first, nodeHandleT second) {
    for (; first != 0 && second != 0; first = getNext(first), second = getNext(second)) {
        if (getLocation(first) != getLocation(second) ||
            !linesAreEqual(getFirstChild(first), getFirstChild(second))) {
            return false;
        }
    }
    return first == second;
}

// Lines are kept per block of slots, which threads parsing at once may share: every node
// keeps its own line.
TEST(treeStoreC, keepsTheLinesOfTreesParsedByThreadsAtOnce) {
    std::string text = "L(\n";
    for (int i = 0; i < 3000; ++i) {
        text += "  A(" + std::to_string(i) + (i % 7 == 0 ? "\n\n" : " ") + "\"s\")\n";
    }
    text += ")\n";
    treeGuardC reference(parseOrFail(text));
    const int threads = 4;
    std::vector<int> equal(threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&text, &reference, &equal, t] {
            std::deque<treeGuardC> trees; // guards stay in place
            for (int round = 0; round < 3; ++round) {
                trees.emplace_back(parseUtf8(text));
                equal[t] += linesAreEqual(reference.get(), trees.back().get()) ? 1 : 0;
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(equal[t], 3) << "thread " << t;
    }
}

// What one thread of threadsSharingBlocksKeepNumbersAndLines leaves alive: a parsed tree whose
// numbers are their lines, and nodes made by calls beside it.
struct leftByThreadC {
    nodeHandleT tree = 0;
    std::vector<nodeHandleT> made;
    std::vector<nodeHandleT> released;
};

leftByThreadC parseAndMakeNodes(int thread) {
    std::string text = "A(\n";
    for (int line = 2; line < 300; ++line) {
        const bool isBeforeAnEmptyLine = line % 5 == 0;
        text += std::to_string(line) + (isBeforeAnEmptyLine ? "\n\n" : "\n");
        line += isBeforeAnEmptyLine ? 1 : 0;
    }
    leftByThreadC left;
    left.tree = parseUtf8(text + ")");
    std::vector<nodeHandleT> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(newIntToken(thread));
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        (i % 2 == 0 ? left.made : left.released).push_back(made[i]);
    }
    for (nodeHandleT node : left.released) {
        releaseNode(node);
    }
    for (int i = 0; i < 60; ++i) {
        left.made.push_back(newIntToken(thread));
    }
    return left;
}

// Numbers and lines are kept per block of 64 slots, and the slots of one block serve several
// threads as the slots of ended threads go to others: groups of threads run at once, each
// leaving nodes alive in slots that the next group's threads take up beside them. Every node
// keeps its own number and line, nodes made by calls have no line, and released ones are gone.
TEST(treeStoreC, threadsSharingBlocksKeepNumbersAndLines) {
    std::mutex lock;
    std::vector<leftByThreadC> left;
    for (int group = 0; group < 12; ++group) {
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t) {
            workers.emplace_back([&lock, &left, t] {
                leftByThreadC mine = parseAndMakeNodes(t);
                std::lock_guard<std::mutex> guard(lock);
                left.push_back(std::move(mine));
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
    std::set<std::int32_t> numbers;
    for (const leftByThreadC& one : left) {
        ASSERT_NE(one.tree, 0u);
        EXPECT_TRUE(numbers.insert(getNumber(one.tree)).second);
        for (nodeHandleT number = getFirstChild(one.tree); number != 0; number = getNext(number)) {
            ASSERT_EQ(getLocation(number), static_cast<std::uint32_t>(getDouble(number)));
            EXPECT_TRUE(numbers.insert(getNumber(number)).second);
        }
        for (nodeHandleT node : one.made) {
            ASSERT_EQ(getKind(node), nodeKindE::Number);
            EXPECT_EQ(getLocation(node), 0u);
            EXPECT_TRUE(numbers.insert(getNumber(node)).second);
        }
        for (nodeHandleT gone : one.released) {
            EXPECT_EQ(getKind(gone), nodeKindE::Unused);
        }
    }
    for (const leftByThreadC& one : left) {
        releaseNode(one.tree);
        for (nodeHandleT node : one.made) {
            releaseNode(node);
        }
    }
}

} // namespace
} // namespace metatree
