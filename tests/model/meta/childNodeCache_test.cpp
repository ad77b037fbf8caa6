// Tests of the child-node cache across threads: a container used by another thread has its
// cache reset and refilled for that thread, and threads sharing one container always get the
// right children while the cache's lock serialises them.

#include "model/meta/childNodeCache.h"

#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjListContainerC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/base/mzThreadRefC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using childNodeCacheTest = metaTreeTestC;

TEST_F(childNodeCacheTest, anotherThreadResetsTheCache) {
    metaObjectC tree = parsed("L(A(0) A(1) A(2))");
    const metaObjListContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(list.count(), 3);
    // The count of 3 shows that count() walked the whole list and left all its children cached,
    // which gives the other thread something to reset.
    EXPECT_EQ(list.childCache().cachedCount(), 3);
    EXPECT_EQ(list.childCache().lastThread(), mzThreadRefC::currentThreadId());

    // The -1 and the 0 handle are values the checks below reject, so a thread body that recorded
    // nothing would fail the test.
    uint32_t otherThread = 0;
    int32_t cachedThere = -1;
    metaTreePtrT firstThere = 0;
    std::thread other([&] {
        otherThread = mzThreadRefC::currentThreadId();
        // The lookup must come before the cache is read, because using the container is what
        // resets the cache for this thread. Asking for child 0 alone then leaves one cached child
        // instead of the earlier three.
        firstThere = list.childAt(0);
        cachedThere = list.childCache().cachedCount();
    });
    other.join();
    EXPECT_EQ(firstThere, metaApi::getFirstChild(tree.getNodeHandle()));
    EXPECT_EQ(cachedThere, 1) << "the other thread found the cache reset and filled one child";
    // Reading lastThread here does not take the cache back: it names the other thread until
    // count() runs below.
    EXPECT_EQ(list.childCache().lastThread(), otherThread);

    EXPECT_EQ(list.count(), 3) << "back on this thread the cache is filled again";
    EXPECT_EQ(list.childCache().lastThread(), mzThreadRefC::currentThreadId());
}

TEST_F(childNodeCacheTest, threadsSharingAContainerGetTheRightChildren) {
    metaObjectC tree = parsed("L(A(0) B(1) A(2) B(3) A(4) B(5) A(6) B(7) A(8) B(9))");
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    std::vector<metaTreePtrT> children;
    for (metaTreePtrT c = metaApi::getFirstChild(tree.getNodeHandle()); c != 0;
         c = metaApi::getNext(c)) {
        children.push_back(c);
    }

    std::atomic<int32_t> wrong{0};
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int32_t round = 0; round < 200; ++round) {
                // 7 and 10 share no factor, so ten rounds take a thread through all ten positions;
                // thread 0 goes 0, 7, 4, 1 and so on, and thread 1 stays one position ahead. Even
                // positions hold A and odd ones B, so i / 2 is the index among equal tags:
                // position 7 is B number 3, the node B(7).
                const int32_t i = (round * 7 + t) % 10;
                // Plain and keyed walks interleaved across threads on the one cache.
                if (list.anyChildAt(i) != children[static_cast<size_t>(i)] ||
                    list.childByKeyAt(text(i % 2 == 0 ? "A" : "B"), i / 2) !=
                        children[static_cast<size_t>(i)] ||
                    list.countByKey(text("B")) != 5) {
                    // The threads only count failures, and the one assertion runs after the joins.
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
