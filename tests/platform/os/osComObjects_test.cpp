// Tests of the thread's message filter, the running-object table with item monikers, id texts
// and safe arrays: references taken and handed back, lookups by display name, refusals.

#include "os/osCom.h"
#include "os/osSafeArray.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The tests call the component functions directly and check each returned code together with the
// reference counts or live-object totals it leaves behind. The filter lives on the test's stack,
// starts with one reference for the test itself and is not deleted by its Release, so its count
// can still be read after the registration has let go. Monikers, the table and the dispatch object
// are released by hand, while the safe array goes through create, lock, resize and destroy in
// turn.
class countedFilterC final : public osIMessageFilter {
public:
    osHResult QueryInterface(const osGuidS&, void** out) override {
        *out = nullptr;
        return kOsNoInterface;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override { return --m_count; }
    uint32_t HandleInComingCall(uint32_t, void*, uint32_t, void*) override { return 0; }
    uint32_t RetryRejectedCall(void*, uint32_t, uint32_t) override { return 0; }
    uint32_t MessagePending(void*, uint32_t, uint32_t) override { return 0; }

    uint32_t m_count = 1;
};

constexpr osGuidS kId = {
    0x0A1B2C3D, 0x4E5F, 0x0617, {0x28, 0x39, 0x4A, 0x5B, 0x6C, 0x7D, 0x8E, 0x9F}};

TEST(osComObjects, theRegistryTextOfAnIdIsInCapitalsWithBraces) {
    EXPECT_EQ(osStringFromClsid(kId), u"{0A1B2C3D-4E5F-0617-2839-4A5B6C7D8E9F}");
    EXPECT_EQ(osStringFromClsid(kOsIidIUnknown), u"{00000000-0000-0000-C000-000000000046}");
}

TEST(osComObjects, aMessageFilterIsPerThreadAndTheReplacedOneIsHandedBackWithItsReference) {
    countedFilterC first;
    countedFilterC second;
    // A thread of its own keeps the registration away from the test runner's thread, which
    // outlives both stack filters.
    std::thread([&] {
        // Preset to a non-null pointer, so the null check below proves that the call wrote the
        // out-parameter.
        osIMessageFilter* previous = &second;
        EXPECT_EQ(osCoRegisterMessageFilter(&first, &previous), kOsOk);
        EXPECT_EQ(previous, nullptr);
        EXPECT_EQ(first.m_count, 2U);
        std::thread([] { EXPECT_EQ(osCurrentMessageFilter(), nullptr); }).join();
        EXPECT_EQ(osCoRegisterMessageFilter(&second, &previous), kOsOk);
        // The count of first stays at 2 because the registration's reference moves into previous.
        // The Release below gives it back, leaving the test's own.
        EXPECT_EQ(previous, &first);
        EXPECT_EQ(first.m_count, 2U) << "the reference went to the caller";
        previous->Release();
        // Registering null removes second. With nowhere to hand it back, its count goes from 2 to
        // 1 inside the call.
        EXPECT_EQ(osCoRegisterMessageFilter(nullptr, nullptr), kOsOk);
        EXPECT_EQ(second.m_count, 1U) << "released without an out-parameter";
    }).join();
}

TEST(osComObjects, theRunningObjectTableFindsObjectsByTheirMonikersDisplayName) {
    osIRunningObjectTable* table = nullptr;
    EXPECT_EQ(osGetRunningObjectTable(1, &table), kOsInvalidArg);
    ASSERT_EQ(osGetRunningObjectTable(0, &table), kOsOk);
    osIMoniker* name = nullptr;
    osIMoniker* sameName = nullptr;
    ASSERT_EQ(osCreateItemMoniker(u"!", u"item", &name), kOsOk);
    // A second moniker made from the same text, so the lookups below must match by display name
    // rather than by the registered pointer.
    ASSERT_EQ(osCreateItemMoniker(u"!", u"item", &sameName), kOsOk);
    std::u16string display;
    EXPECT_EQ(name->GetDisplayName(&display), kOsOk);
    EXPECT_EQ(display, u"!item");

    osIDispatch* object = osNewTestDispatch(kId, true);
    uint32_t cookie = 0;
    EXPECT_EQ(table->Register(0, nullptr, name, &cookie), kOsInvalidArg);
    ASSERT_EQ(table->Register(0, object, name, &cookie), kOsOk);
    EXPECT_EQ(table->IsRunning(sameName), kOsOk);
    osIUnknown* found = nullptr;
    // GetObject hands out a reference of its own, which needs the Release below in addition to the
    // final one on object.
    ASSERT_EQ(table->GetObject(sameName, &found), kOsOk);
    EXPECT_EQ(found, static_cast<osIUnknown*>(object));
    found->Release();
    // A cookie is good for one Revoke; the second call with it is refused.
    EXPECT_EQ(table->Revoke(cookie), kOsOk);
    EXPECT_EQ(table->Revoke(cookie), kOsInvalidArg);
    EXPECT_EQ(table->IsRunning(name), kOsFalse);
    EXPECT_EQ(table->GetObject(name, &found), kOsMkUnavailable);

    osComFailNext("CreateItemMoniker", kOsOutOfMemory);
    osIMoniker* failed = nullptr;
    EXPECT_EQ(osCreateItemMoniker(u"!", u"x", &failed), kOsOutOfMemory);
    EXPECT_EQ(osCreateItemMoniker(u"!", u"x", &failed), kOsOk) << "the switch fails once";
    failed->Release();
    name->Release();
    sameName->Release();
    object->Release();
    table->Release();
    // Reached only when each create, GetObject and table fetch above has its matching Release.
    EXPECT_EQ(osLiveComTestObjects(), 0);
}

TEST(osComObjects, aLockedSafeArrayCanNeitherBeResizedNorDestroyed) {
    // Lower bound -1 with two elements gives the indices -1 and 0, so the upper bound is -1 + 2 -
    // 1 = 0 and index 1 is refused below.
    osSafeArrayS* array = osSafeArrayCreateVector(kOsVtR8, -1, 2);
    EXPECT_EQ(osSafeArrayCreateVector(kOsVtI4, 0, 2), nullptr) << "doubles only";
    int32_t upper = 0;
    EXPECT_EQ(osSafeArrayGetUBound(array, 1, &upper), kOsOk);
    EXPECT_EQ(upper, 0);
    EXPECT_EQ(osSafeArrayGetUBound(array, 2, &upper), kOsInvalidArg) << "one dimension";
    EXPECT_EQ(osSafeArrayPutElement(array, 1, 3.0), kOsInvalidArg);
    ASSERT_EQ(osSafeArrayLock(array), kOsOk);
    EXPECT_EQ(osSafeArrayRedim(array, 0, 5), kOsDispArrayIsLocked);
    EXPECT_EQ(osSafeArrayDestroy(array), kOsDispArrayIsLocked);
    // One lock allows one unlock; the next finds none and is refused.
    EXPECT_EQ(osSafeArrayUnlock(array), kOsOk);
    EXPECT_EQ(osSafeArrayUnlock(array), kOsUnexpected);
    EXPECT_EQ(osSafeArrayPutElement(array, 0, 3.0), kOsOk);
    // Elements keep their position, not their index: 0 - (-1) = 1 places the 3.0 second, which is
    // index 0 + 1 = 1 afterwards.
    EXPECT_EQ(osSafeArrayRedim(array, 0, 3), kOsOk);
    double value = 0;
    EXPECT_EQ(osSafeArrayGetElement(array, 1, &value), kOsOk);
    EXPECT_EQ(value, 3.0) << "index 0 of the old bound -1 is index 1 of the new bound 0";
    EXPECT_EQ(osSafeArrayDestroy(array), kOsOk);
}

} // namespace
