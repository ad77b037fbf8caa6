// Tests of the node store under load: trees far deeper than the text allows are rendered,
// copied, compared and released without recursion, and several threads use the store at once.
#include "metaTreeTestSupport.h"

#include <thread>
#include <unordered_set>

namespace metatree {
namespace {

using testing::parseOrFail;
using testing::render;
using testing::treeGuardC;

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

} // namespace
} // namespace metatree
