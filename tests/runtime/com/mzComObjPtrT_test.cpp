// Tests of the owning object pointer: one reference however often an object is assigned,
// conversions between pointer types, and threads assigning one pointer at once.
#include "runtime/com/mzComObjPtrT.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

#include "comTestObjects.h"

namespace {

class derivedObjectC : public countedObjectC {
public:
    using countedObjectC::countedObjectC;
};

static_assert(std::is_convertible_v<mzComObjPtrT<derivedObjectC>, mzComObjPtrT<countedObjectC>>,
              "a pointer to a derived object converts to a pointer to its base");
static_assert(!std::is_convertible_v<mzComObjPtrT<countedObjectC>, mzComObjPtrT<derivedObjectC>>,
              "a pointer to a base never converts to a pointer to a derived object");
static_assert(std::is_same_v<ProxyPtrT<countedObjectC>, mzComObjPtrT<countedObjectC>>);

TEST(mzComObjPtrT, holdsOneReferenceHoweverOftenItIsAssigned) {
    lifeCountsS counts;
    auto* object = new derivedObjectC(counts);
    mzComObjPtrT<derivedObjectC> pointer(object);
    pointer = object;
    pointer = object;
    EXPECT_EQ(object->currentCount(), 1);

    mzComObjPtrT<countedObjectC> base = pointer;
    EXPECT_EQ(object->currentCount(), 2);
    EXPECT_EQ(base.get(), object);
    base = nullptr;
    EXPECT_FALSE(base);
    EXPECT_EQ(object->currentCount(), 1);

    pointer = nullptr;
    EXPECT_FALSE(pointer);
    EXPECT_EQ(counts.m_alive, 0) << "assigning null released the object";
}

TEST(mzComObjPtrT, threadsAssigningOnePointerKeepEveryReferenceAccountedFor) {
    lifeCountsS counts;
    std::vector<mzComObjPtrT<countedObjectC>> objects;
    for (int i = 0; i < 3; ++i) {
        objects.emplace_back(new countedObjectC(counts));
    }
    mzComObjPtrT<countedObjectC> shared;
    raceOnOnePointer(
        objects.size(), [&](size_t i) { shared = objects[i].get(); }, [&] { shared.release(); });
    int32_t heldByShared = 0;
    for (const auto& object : objects) {
        const int32_t count = object->currentCount();
        EXPECT_TRUE(count == 1 || count == 2) << count;
        heldByShared += count - 1;
    }
    EXPECT_EQ(heldByShared, shared ? 1 : 0);
    shared.release();
    objects.clear();
    EXPECT_EQ(counts.m_alive, 0);
}

} // namespace
