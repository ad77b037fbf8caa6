// Tests of the core library stand-in's variant and variant-array services at their interface:
// the answer rule of text and array out cells, handles that are no (longer) variants and are
// never handed out again, values released after (not while) their variant is changed, threads
// making and destroying values at once, the conversions of the converting reads, and the
// registration of custom type records.

#include "kivocore/mzIVariantService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using kivoCoreTestAccess::symbol;

// Exercises the variant and array services through handles, with status 0 for success and nonzero
// for refusal. variants() and arrays() fetch each service once and keep that reference for the
// rest of the process; text() and unitsOf() carry strings in and out through the string service.
// Ownership is the common thread: created handles are destroyed by the test, objects report their
// reference count, and the counters of variantStats() are compared with a reading taken earlier.
mzIVariantService* variants() {
    static mzIVariantService* const service = [] {
        mzIVariantService* s = nullptr;
        if (auto getter = reinterpret_cast<getVariantServiceFn>(symbol("getVariantService"))) {
            getter(&s);
        }
        return s;
    }();
    return service;
}

// The static local is initialised once even when several threads arrive together, which the thread
// test needs. A missing symbol leaves null for good.
mzIVariantArrayService* arrays() {
    static mzIVariantArrayService* const service = [] {
        mzIVariantArrayService* s = nullptr;
        if (auto getter =
                reinterpret_cast<getVariantArrayServiceFn>(symbol("getVariantArrayService"))) {
            getter(&s);
        }
        return s;
    }();
    return service;
}

// Stands in as the engine accessor that the custom type calls take. It always answers 1 and fills
// nothing, so those calls must succeed without a working engine.
uint32_t engine(mzComCellS&) {
    return 1;
}

// A variant made by the service and freed at the end of the scope.
class variantC {
public:
    // The member initialiser runs first, so if create fails without writing, the handle stays 0
    // and destroying it does nothing.
    variantC() { EXPECT_EQ(variants()->create(&m_handle), 0U); }
    ~variantC() { (void)variants()->destroy(&m_handle); }
    // A copy would own the same handle and destroy it a second time.
    variantC(const variantC&) = delete;
    variantC& operator=(const variantC&) = delete;
    mzVariantHandle m_handle = 0;
};

// The length -1 reads up to the terminating NUL. The caller owns the returned handle and must
// destroy it.
mzStringHandle text(const char16_t* units) {
    mzStringHandle handle = 0;
    EXPECT_EQ(kivoCoreTestAccess::stringService()->fromUtf16(units, -1, &handle), 0U);
    return handle;
}

// Does not take over the handle. If the length call writes nothing, the result is an empty text.
std::u16string unitsOf(mzStringHandle handle) {
    int32_t length = 0;
    std::u16string units;
    (void)kivoCoreTestAccess::stringService()->length(handle, &length);
    for (int32_t i = 0; i < length; ++i) {
        char16_t unit = 0;
        (void)kivoCoreTestAccess::stringService()->charAt(handle, uint32_t(i), &unit);
        units.push_back(unit);
    }
    return units;
}

TEST(kivoVariantService, textOutCellsAreMadeOrReplaced) {
    ASSERT_NE(variants(), nullptr);
    variantC variant;
    ASSERT_EQ(variants()->setInt(variant.m_handle, 12), 0U);

    mzStringHandle made = 0;
    ASSERT_EQ(variants()->toString(variant.m_handle, &made), 0U);
    EXPECT_NE(made, 0U) << "a cell holding 0 receives a new text";
    EXPECT_EQ(unitsOf(made), u"12");

    mzStringHandle existing = text(u"old");
    const mzStringHandle before = existing;
    ASSERT_EQ(variants()->valueText(variant.m_handle, &existing), 0U);
    EXPECT_EQ(existing, before) << "a cell holding a text has that text replaced";
    EXPECT_EQ(unitsOf(existing), u"12");

    mzVariantArrayHandle array = 0;
    // The variant holds the integer 12, so reading it as an array must fail.
    EXPECT_NE(variants()->getArray(variant.m_handle, &array), 0U);
    EXPECT_EQ(array, 0U) << "a failed read leaves the cell";
    (void)kivoCoreTestAccess::stringService()->destroy(&made);
    (void)kivoCoreTestAccess::stringService()->destroy(&existing);
}

TEST(kivoVariantService, handleThatIsNoVariantIsRefusedAndCounted) {
    mzVariantHandle gone = 0;
    ASSERT_EQ(variants()->create(&gone), 0U);
    const mzVariantHandle stale = gone;
    ASSERT_EQ(variants()->destroy(&gone), 0U);
    EXPECT_EQ(gone, 0U);

    // Three refused calls follow, two on the stale variant and one on the invented array, so the
    // counter must rise by exactly 3. kind doubles as the out cell of the array call.
    const uint64_t misuses = kivoCoreTestAccess::variantStats().misuses;
    int32_t kind = -1;
    EXPECT_EQ(variants()->kind(stale, &kind), 1U);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(variants()->setInt(stale, 1), 1U);
    EXPECT_EQ(arrays()->count(0x5B0000000, &kind), 1U) << "an invented array handle";
    EXPECT_EQ(kivoCoreTestAccess::variantStats().misuses, misuses + 3);

    mzVariantHandle none = 0;
    EXPECT_EQ(variants()->destroy(&none), 0U) << "a cell holding 0 is nothing to do";
}

TEST(kivoVariantService, handlesAreNeverHandedOutTwice) {
    // More variants than a thread keeps free slots for, made and destroyed in turns, so that
    // slots are reused: each handle is new, and the handle of a destroyed variant stays refused
    // while a new variant lives in its slot.
    std::set<mzVariantHandle> seen;
    mzVariantHandle stale = 0;
    for (int32_t round = 0; round < 300; ++round) {
        mzVariantHandle made = 0;
        ASSERT_EQ(variants()->fromInt(&round, &made), 0U);
        // insert reports false in second when the handle is already in the set, that is, when an
        // earlier round received the same one.
        EXPECT_TRUE(seen.insert(made).second) << "handle " << made << " came back";
        // Round 0 has no predecessor. From round 1 on, the handle destroyed at the end of the
        // previous round is tried while the new variant is alive.
        if (stale != 0) {
            int32_t value = -1;
            EXPECT_EQ(variants()->getInt(stale, &value), 1U) << "a destroyed variant was read";
            EXPECT_EQ(value, -1);
        }
        int32_t value = -1;
        EXPECT_EQ(variants()->getInt(made, &value), 0U);
        EXPECT_EQ(value, round);
        stale = made;
        ASSERT_EQ(variants()->destroy(&made), 0U);
    }

    // Variant and array handles can be passed for one another without a compile error, so the
    // services themselves must tell them apart.
    mzVariantArrayHandle array = 0;
    ASSERT_EQ(arrays()->create(&array), 0U);
    variantC variant;
    int32_t count = -1;
    EXPECT_EQ(arrays()->count(variant.m_handle, &count), 1U) << "a variant is no array";
    EXPECT_EQ(variants()->setInt(array, 1), 1U) << "an array is no variant";
    EXPECT_EQ(arrays()->destroy(&array), 0U);
}

// An object that counts its references and, when its last one goes, runs a given action (as
// an object whose destructor uses variants does).
class countedObjectC final : public mzIUnknown {
public:
    explicit countedObjectC(std::function<void()> onEnd = {}) : m_onEnd(std::move(onEnd)) {}
    uint32_t QueryInterface(const mzIIDS&, mzComCellS&) override { return 1; }
    uint32_t AddRef() override { return ++m_count; }
    // Reaching 0 runs the action but does not delete the object, so tests can keep it on the stack
    // or delete it themselves after checking.
    uint32_t Release() override {
        const uint32_t left = --m_count;
        // Calling an empty std::function throws, and objects made without an action have one.
        if (left == 0 && m_onEnd) {
            m_onEnd();
        }
        return left;
    }
    uint32_t count() const { return m_count; }

private:
    std::function<void()> m_onEnd;
    uint32_t m_count = 1; // the test's own reference
};

TEST(kivoVariantService, objectValuesAreCountedAndReleasedOutsideTheirVariant) {
    countedObjectC object;
    mzVariantHandle held = 0;
    ASSERT_EQ(variants()->fromObject(&object, &held), 0U);
    EXPECT_EQ(object.count(), 2U);

    mzVariantArrayHandle array = 0;
    ASSERT_EQ(arrays()->create(&array), 0U);
    ASSERT_EQ(arrays()->append(array, &held), 0U);
    EXPECT_EQ(object.count(), 3U) << "the array holds its own copy";
    mzVariantHandle element = 0;
    ASSERT_EQ(arrays()->getElement(array, 0, &element), 0U);
    EXPECT_EQ(object.count(), 4U) << "the element read is a copy";
    ASSERT_EQ(variants()->destroy(&element), 0U);
    // Emptying the array drops its copy: 4 fell to 3 with the element, and now to 2, the test's
    // own reference and the one in held.
    ASSERT_EQ(arrays()->resize(array, 0), 0U);
    EXPECT_EQ(object.count(), 2U);
    ASSERT_EQ(arrays()->destroy(&array), 0U);

    // The object's last reference goes while its variant is given a new value; what its end
    // does with that same variant sees the new value (the old one is released after the
    // change, not during it).
    int32_t seen = -1;
    // The action captures held and seen by reference, so it looks up the variant as it is at the
    // moment of the last release.
    countedObjectC* ending =
        new countedObjectC([&] { EXPECT_EQ(variants()->getInt(held, &seen), 0U); });
    ASSERT_EQ(variants()->setObject(held, ending), 0U);
    // Only the test's own reference is left, which matters because object lives on the stack and
    // no variant may still point to it afterwards.
    EXPECT_EQ(object.count(), 1U) << "the replaced object was released";
    ending->Release(); // the variant holds the last reference
    // Replacing the value drops the last reference, so the action runs inside this call and must
    // already read 5. Were the old object released before the new value is stored, seen would not
    // become 5.
    ASSERT_EQ(variants()->setInt(held, 5), 0U);
    EXPECT_EQ(seen, 5);
    // Release left the memory alone, so the test frees it once the variant no longer refers to it.
    delete ending;

    countedObjectC* destroyed = new countedObjectC([&] {
        int32_t value = 0;
        EXPECT_EQ(variants()->getInt(held, &value), 1U) << "the variant is gone";
    });
    ASSERT_EQ(variants()->setObject(held, destroyed), 0U);
    destroyed->Release();
    // The last reference goes inside this call. The action then tries to read the variant and must
    // be refused, so the handle has to be invalid before the value is released.
    ASSERT_EQ(variants()->destroy(&held), 0U);
    delete destroyed;
}

TEST(kivoVariantService, threadsMakeReadAndDestroyValuesAtOnce) {
    const uint64_t variantsBefore = kivoCoreTestAccess::variantStats().liveVariants;
    const uint64_t arraysBefore = kivoCoreTestAccess::variantStats().liveArrays;
    std::atomic<int32_t> wrong{0};
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference, which holds because the threads are joined before the locals end.
        threads.emplace_back([&, t] {
            mzVariantArrayHandle array = 0;
            if (arrays()->create(&array) != 0) {
                ++wrong;
                return;
            }
            for (int32_t i = 0; i < 500; ++i) {
                // Gives each thread its own range, such as 3000 to 3499 for the last one, so a
                // value that strayed in from another thread would not match.
                const int32_t number = t * 1000 + i;
                mzVariantHandle variant = 0;
                int32_t back = -1;
                mzVariantHandle element = 0;
                // The chain stops at the first failure. Cells not reached still hold 0, which
                // destroy accepts, so the cleanup below needs no cases. Index i is right because
                // each earlier round appended one element.
                const bool fine = variants()->fromInt(&number, &variant) == 0 &&
                                  arrays()->append(array, &variant) == 0 &&
                                  arrays()->getElement(array, i, &element) == 0 &&
                                  variants()->getInt(element, &back) == 0 && back == number;
                wrong += fine ? 0 : 1;
                (void)variants()->destroy(&variant);
                (void)variants()->destroy(&element);
            }
            (void)arrays()->destroy(&array);
        });
    }
    // The counters may be compared only after all threads have finished and freed their values.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(kivoCoreTestAccess::variantStats().liveVariants, variantsBefore);
    EXPECT_EQ(kivoCoreTestAccess::variantStats().liveArrays, arraysBefore);
}

// Shows the rules for reading a text as an integer: surrounding spaces, a sign and an exponent are
// accepted, and halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Hexadecimal,
// trailing letters, an empty text and values beyond 32 bits are refused; 3000000000 is above the
// limit of 2147483647.
TEST(kivoVariantService, convertingReadsConvertNumbersAndTexts) {
    struct caseS {
        const char16_t* m_text;
        bool m_isInt;
        int32_t m_int;
    };
    // clang-format off
    const caseS cases[] = {
        {u" 12 ",  true,  12},
        {u"+5",    true,  5},
        {u"-7",    true,  -7},
        {u"1e3",   true,  1000},
        {u"2.5",   true,  3},
        {u"-2.5",  true,  -3},
        {u"0x10",  false, 0},
        {u"12a",   false, 0},
        {u"",      false, 0},
        {u"3000000000", false, 0},
    };
    // clang-format on
    for (const caseS& c : cases) {
        variantC variant;
        mzStringHandle units = text(c.m_text);
        ASSERT_EQ(variants()->setString(variant.m_handle, &units), 0U);
        // Refused texts expect 0 as well, so the status check is what tells a refusal from a
        // converted zero.
        int32_t number = 0;
        EXPECT_EQ(variants()->toInt(variant.m_handle, &number) == 0, c.m_isInt)
            << std::string(c.m_text, c.m_text + std::char_traits<char16_t>::length(c.m_text));
        EXPECT_EQ(number, c.m_int);
        (void)kivoCoreTestAccess::stringService()->destroy(&units);
    }

    variantC variant;
    mzStringHandle yes = text(u"TRUE");
    ASSERT_EQ(variants()->setString(variant.m_handle, &yes), 0U);
    bool flag = false;
    EXPECT_EQ(variants()->toBool(variant.m_handle, &flag), 0U);
    EXPECT_TRUE(flag);
    // toBool converts the text, while getBool reads only a value that is already of that kind.
    EXPECT_NE(variants()->getBool(variant.m_handle, &flag), 0U) << "a text is no boolean";
    (void)kivoCoreTestAccess::stringService()->destroy(&yes);
}

TEST(kivoVariantService, customTypeRecordsAreRegisteredOnce) {
    // A record with no size and no functions is refused: the answer is 0 and its typeId stays 0.
    static mzComCustomTypeS incomplete{};
    EXPECT_EQ(variants()->registerCustomType(&engine, &incomplete), 0U);
    EXPECT_EQ(incomplete.typeId, 0U);

    // Static, so the record and its functions outlast every variant that holds a value of this
    // type. The two null entries at the end do not prevent registration.
    static mzComCustomTypeS record{
        0,
        sizeof(double),
        [](mzStringHandle* out) { *out = text(u"test value"); },
        [](const void* value) -> void* {
            // A null source makes a default value of 0.0. The allocation is paired with the delete
            // in the record's release function.
            return new double(value != nullptr ? *static_cast<const double*>(value) : 0.0);
        },
        [](const void* source, void* target) {
            *static_cast<double*>(target) = *static_cast<const double*>(source);
        },
        [](void* value) { delete static_cast<double*>(value); },
        nullptr,
        nullptr};
    EXPECT_EQ(variants()->registerCustomType(nullptr, &record), 0U) << "no engine accessor";
    // The refusal just before must not have spoiled the record: the same one now gets a nonzero
    // id, which is also written into its typeId.
    const uint32_t id = variants()->registerCustomType(&engine, &record);
    ASSERT_NE(id, 0U);
    EXPECT_EQ(record.typeId, id);
    EXPECT_EQ(variants()->registerCustomType(&engine, &record), id) << "the same record";

    variantC variant;
    const double value = 4.5;
    // An id that was not handed out must be refused, and the variant must still accept the valid
    // id afterwards.
    EXPECT_NE(variants()->setCustom(variant.m_handle, id + 1000, &engine, &value), 0U);
    ASSERT_EQ(variants()->setCustom(variant.m_handle, id, &engine, &value), 0U);
    double back = 0;
    EXPECT_EQ(variants()->getCustom(variant.m_handle, id, &engine, &back), 0U);
    EXPECT_EQ(back, 4.5);
    mzStringHandle name = 0;
    ASSERT_EQ(variants()->typeName(variant.m_handle, &name), 0U);
    // The name comes from the record's own function, which makes a new text that the test then
    // destroys.
    EXPECT_EQ(unitsOf(name), u"test value");
    (void)kivoCoreTestAccess::stringService()->destroy(&name);
}

} // namespace
