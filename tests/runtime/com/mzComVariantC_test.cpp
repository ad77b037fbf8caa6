// Tests of variant values over the core library stand-in's variant service: the rules for a
// variant without handle, reads by kind, copying and moving, equality, object references and
// text forms.

#include "runtime/com/mzComVariantC.h"

#include <gtest/gtest.h>

#include <string>

#include "comTestObjects.h"
#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"
#include "runtime/com/mzComVariantArrayC.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::intOf;
using dispatchTestSupport::textOf;
using kivoCoreTestAccess::variantStats;

TEST(mzComVariantC, variantWithoutHandleAnswersWithoutTheService) {
    mzComVariantC variant(7);
    variant.clear();
    ASSERT_EQ(variant.handle(), 0U);

    const mzComVariantC other;
    const uint64_t calls = variantStats().variantCalls;
    int32_t number = 42;
    mzComStringC text("kept");
    mzComPtrT<mzIUnknown> object;
    EXPECT_EQ(variant.getInt(&number), 1U);
    EXPECT_EQ(number, 42) << "the out argument stays as it was";
    EXPECT_EQ(variant.toString(&text), 1U);
    EXPECT_EQ(text.toUtf8(), "kept");
    EXPECT_EQ(variant.getObject(&object), 1U);
    EXPECT_TRUE(variant.isEmpty());
    EXPECT_EQ(variant.kind(), 0);
    EXPECT_FALSE(variant.isNumeric());
    EXPECT_FALSE(variant == variant) << "a variant without handle equals nothing";
    EXPECT_TRUE(variant != other);
    EXPECT_TRUE(variant.valueText().isEmpty());
    EXPECT_EQ(variantStats().variantCalls, calls) << "no read reached the service";

    const mzComVariantC copied(variant);
    EXPECT_EQ(copied.handle(), 0U) << "a copy of it has no handle either";
    EXPECT_EQ(variantStats().variantCalls, calls) << "the copy reached no service";
    mzComVariantC holder(9);
    holder = variant;
    EXPECT_EQ(holder.handle(), 0U) << "assigning it frees the target's handle";
    EXPECT_TRUE(holder.isEmpty()) << "so the target is empty as the source is";

    variant = 5;
    EXPECT_NE(variant.handle(), 0U) << "assigning an int makes the variant anew";
    EXPECT_EQ(intOf(variant), 5);
}

TEST(mzComVariantC, defaultVariantIsEmpty) {
    const mzComVariantC variant;
    EXPECT_NE(variant.handle(), 0U);
    EXPECT_TRUE(variant.isEmpty());
    EXPECT_EQ(variant.kind(), static_cast<int32_t>(mzVariantKindE::Empty));
}

// Each strict read succeeds only for its own kind; the converting reads convert as the
// service does.
TEST(mzComVariantC, readsByKind) {
    struct caseS {
        const char* m_label;
        mzComVariantC m_value;
        mzVariantKindE m_kind;
        bool m_strictInt;
        bool m_strictString;
        bool m_numeric;
        const char* m_text; // converting read, "<none>" when it fails
    };
    // clang-format off
    const caseS cases[] = {
        {"int",     mzComVariantC(5),              mzVariantKindE::Int,    true,  false, true,  "5"},
        {"double",  mzComVariantC(2.5),            mzVariantKindE::Double, false, false, true,  "2.5"},
        {"bool",    mzComVariantC(true),           mzVariantKindE::Bool,   false, false, true,  "true"},
        {"int64",   mzComVariantC(int64_t(1) << 40), mzVariantKindE::Int64, false, false, true, "1099511627776"},
        {"text",    mzComVariantC("12"),           mzVariantKindE::String, false, true,  false, "12"},
        {"utf16",   mzComVariantC(u"\u00e4"),      mzVariantKindE::String, false, true,  false, "\xc3\xa4"},
        {"array",   mzComVariantC(mzComVariantArrayC()), mzVariantKindE::Array, false, false, false, "<none>"},
        {"empty",   mzComVariantC(),               mzVariantKindE::Empty,  false, false, false, "<none>"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        int32_t number = 0;
        mzComStringC text;
        EXPECT_EQ(c.m_value.kind(), static_cast<int32_t>(c.m_kind)) << c.m_label;
        EXPECT_EQ(c.m_value.getInt(&number) == 0, c.m_strictInt) << c.m_label;
        EXPECT_EQ(c.m_value.getString(&text) == 0, c.m_strictString) << c.m_label;
        EXPECT_EQ(c.m_value.isNumeric(), c.m_numeric) << c.m_label;
        EXPECT_EQ(textOf(c.m_value), c.m_text) << c.m_label;
    }

    int32_t number = 0;
    EXPECT_EQ(mzComVariantC("12").toInt(&number), 0U);
    EXPECT_EQ(number, 12) << "a numeric text converts";
    EXPECT_NE(mzComVariantC("12 apples").toInt(&number), 0U);
    EXPECT_EQ(mzComVariantC(2.5).toInt(&number), 0U);
    EXPECT_EQ(number, 3) << "a double becomes the nearest integer";
    EXPECT_NE(mzComVariantC(3e10).toInt(&number), 0U) << "beyond the 32-bit range";
}

TEST(mzComVariantC, copiesAreIndependentAndMovesHandOver) {
    mzComVariantC original("first");
    mzComVariantC copy(original);
    copy = "second";
    EXPECT_EQ(textOf(original), "first");
    EXPECT_EQ(textOf(copy), "second");

    mzComVariantC moved(std::move(original));
    EXPECT_EQ(original.handle(), 0U);
    EXPECT_EQ(textOf(moved), "first");
    original = copy;
    EXPECT_EQ(textOf(original), "second") << "assigning to a moved-from variant copies";

    const uint64_t live = variantStats().liveVariants;
    {
        mzComVariantC a(1);
        mzComVariantC b(a);
        b = a;
        b = std::move(a);
    }
    EXPECT_EQ(variantStats().liveVariants, live) << "every handle made was freed";
}

TEST(mzComVariantC, equalityFollowsValues) {
    EXPECT_TRUE(mzComVariantC(5) == mzComVariantC(5.0));
    EXPECT_TRUE(mzComVariantC("a") != mzComVariantC("A"));
    EXPECT_TRUE(mzComVariantC("a").equals(mzComVariantC("A"), 1)) << "flag 1 ignores case";
    EXPECT_TRUE(mzComVariantC(arrayOf({1, "x"})) == mzComVariantC(arrayOf({1, "x"})));
    EXPECT_FALSE(mzComVariantC(arrayOf({1})) == mzComVariantC(arrayOf({1, 2})));
    EXPECT_FALSE(mzComVariantC(1) == mzComVariantC("1"));
}

TEST(mzComVariantC, objectVariantHoldsItsOwnReference) {
    lifeCountsS counts;
    {
        mzComPtrT<mzIUnknown> object(new countedObjectC(counts, "mzITestThing"));
        mzComVariantC variant(object);
        object.reset();
        EXPECT_EQ(counts.m_alive, 1) << "the variant keeps the object alive";

        mzComPtrT<mzIUnknown> back;
        ASSERT_EQ(variant.getObject(&back), 0U);
        EXPECT_TRUE(back.isValid());
        EXPECT_EQ(variant.valueText().toUtf8(), "(object)");

        mzComVariantC nothing(mzComPtrT<mzIUnknown>{});
        EXPECT_EQ(nothing.kind(), static_cast<int32_t>(mzVariantKindE::Object))
            << "an empty pointer gives an object variant holding none";
        EXPECT_EQ(nothing.getObject(&back), 0U);
        EXPECT_FALSE(back.isValid());
    }
    EXPECT_EQ(counts.m_alive, 0) << "the variant's reference went with it";
}

TEST(mzComVariantC, textFormsNameKindAndValue) {
    EXPECT_EQ(mzComVariantC(5).typeName().toUtf8(), "int");
    EXPECT_EQ(mzComVariantC("x").typeName().toUtf8(), "string");
    EXPECT_EQ(mzComVariantC("x").displayText().toUtf8(), "\"x\"");
    EXPECT_EQ(mzComVariantC(arrayOf({1, "b"})).valueText().toUtf8(), "{1, b}");
    EXPECT_EQ(mzComVariantC(0.1).valueText().toUtf8(), "0.1");
}

} // namespace
