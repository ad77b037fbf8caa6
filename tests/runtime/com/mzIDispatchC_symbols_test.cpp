// Tests of default values and script symbol references against the stand-in engine's test
// object and its "MZSCR.Symbol" class: default values of numbers and of objects, the bound on
// chains that never end, and the variant operations that see through references.

#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

namespace {

using dispatchTestSupport::holding;
using dispatchTestSupport::intOf;
using dispatchTestSupport::lastError;
using dispatchTestSupport::newTestObject;
using dispatchTestSupport::setOn;
using dispatchTestSupport::textOf;

// True when the variant holds object (compared as mzIUnknown).
bool holdsObject(const mzComVariantC& variant, const mzIDispatchC& object) {
    return variant == holding(object);
}

TEST(mzIDispatchCDefaultValue, followsDefaultMembersToAValue) {
    const mzIDispatchC number = newTestObject();
    setOn(number, "", 42);
    EXPECT_EQ(intOf(mzIDispatchC::defaultValue(number)), 42);
    EXPECT_EQ(intOf(resolveDefaultValue(holding(number))), 42);

    const mzIDispatchC outer = newTestObject();
    const mzIDispatchC inner = newTestObject();
    setOn(inner, "Value", "nested");
    setOn(outer, "Value", holding(inner));
    EXPECT_EQ(textOf(mzIDispatchC::defaultValue(outer)), "nested");

    EXPECT_EQ(intOf(resolveDefaultValue(mzComVariantC(5))), 5) << "a plain value is copied";
    EXPECT_EQ(mzIDispatchC::defaultValue(mzIDispatchC()).kind(), 0);
}

TEST(mzIDispatchCDefaultValue, lastValueBeforeAFailingCall) {
    const mzIDispatchC outer = newTestObject();
    const mzIDispatchC failing = newTestObject();
    setOn(outer, "Value", holding(failing));
    setOn(failing, "FailWith", "gone");
    (void)mzIDispatchC().invoke(mzComStringC("x"), mzComVariantArrayC());
    EXPECT_TRUE(holdsObject(mzIDispatchC::defaultValue(outer), failing));
    EXPECT_EQ(lastError(), "Dispatch Call|Empty Object|1") << "the thread's cell is untouched";
}

TEST(mzIDispatchCDefaultValue, selfAnsweringDefaultMemberEnds) {
    const mzIDispatchC object = newTestObject();
    setOn(object, "SelfDefault", true);
    EXPECT_EQ(mzIDispatchC::defaultValue(object).kind(), 0) << "given up: the empty variant";
    EXPECT_EQ(intOf(object.getProperty(mzComStringC("Calls"))), kDispatchChainLimit + 2)
        << "the property write, the bounded default calls and this read";

    proxyAutoTypeCastC argument;
    argument.m_value = holding(object);
    for (const bool strict : {true, false}) {
        EXPECT_THROW((void)variantArgToString(argument, nullptr, strict),
                     proxyAutoTypeCastExceptionC)
            << "a conversion error, strict " << strict;
    }
}

TEST(mzIDispatchCSymbols, storedValueIsSeenThroughTheReference) {
    const mzIDispatchC reference = makeSymbolRef(mzComVariantC("v"));
    ASSERT_TRUE(reference.isValid());
    const mzComVariantC wrapped = holding(reference);
    EXPECT_TRUE(isActiveSymbolRef(wrapped));
    EXPECT_EQ(textOf(resolveWrappedValue(wrapped)), "v");
    EXPECT_TRUE(variantToSymbolRef(wrapped).isValid());
    EXPECT_TRUE(isDispatch(wrapped));

    const mzIDispatchC fresh = makeSymbolRef();
    ASSERT_TRUE(fresh.isValid());
    EXPECT_FALSE(isActiveSymbolRef(holding(fresh))) << "nothing stored yet";
    EXPECT_TRUE(holdsObject(resolveWrappedValue(holding(fresh)), fresh))
        << "an inactive reference stands for itself";
    EXPECT_EQ(textOf(resolveSymbolChain(holding(fresh))), "<none>") << "its value is empty";

    EXPECT_FALSE(variantToSymbolRef(holding(newTestObject())).isValid());
    EXPECT_EQ(intOf(resolveWrappedValue(mzComVariantC(3))), 3);
}

TEST(mzIDispatchCSymbols, chainsOfReferences) {
    const mzIDispatchC target = newTestObject();
    const mzIDispatchC inner = makeSymbolRef(holding(target));
    const mzIDispatchC outer = makeSymbolRef(holding(inner));

    EXPECT_TRUE(holdsObject(mzIDispatchC::resolveSymbolRef(outer), target));
    EXPECT_TRUE(holdsObject(mzIDispatchC::resolveSymbolRef(target), target))
        << "an object that is no reference answers itself";
    EXPECT_TRUE(holdsObject(dereferenceObject(holding(outer)), target));
    EXPECT_TRUE(holdsObject(resolveSymbolChain(holding(outer)), target));

    const mzIDispatchC numberRef = makeSymbolRef(mzComVariantC(8));
    EXPECT_TRUE(holdsObject(mzIDispatchC::resolveSymbolRef(numberRef), numberRef))
        << "a reference whose value is no object answers itself";
    EXPECT_EQ(intOf(resolveSymbolChain(holding(makeSymbolRef(holding(numberRef))))), 8);

    const mzIDispatchC refToRef = makeSymbolRef(holding(inner));
    EXPECT_TRUE(holdsObject(innermostSymbolRef(holding(refToRef)), inner))
        << "the last reference before the target";
}

TEST(mzIDispatchCSymbols, referencesThatReferToEachOtherEnd) {
    const mzIDispatchC first = makeSymbolRef();
    const mzIDispatchC second = makeSymbolRef(holding(first));
    ASSERT_EQ(first.setDefaultPropertyQuiet(holding(second)), 0);

    EXPECT_EQ(resolveSymbolChain(holding(first)).kind(), 0);
    EXPECT_EQ(innermostSymbolRef(holding(first)).kind(), 0);
    mzComPtrT<mzIUnknown> reached;
    ASSERT_EQ(mzIDispatchC::resolveSymbolRef(first).getObject(&reached), 0U);
    EXPECT_FALSE(reached.isValid()) << "given up: the empty object";

    // Break the cycle, or the two references would keep each other alive.
    EXPECT_EQ(first.setDefaultPropertyQuiet(mzComVariantC()), 0);
}

TEST(mzIDispatchCSymbols, noEngineObjectOutlivesItsLastReference) {
    const uint32_t live = kivoCoreTestAccess::engineStats().liveCallableObjects;
    {
        const mzIDispatchC target = newTestObject();
        const mzIDispatchC reference = makeSymbolRef(holding(target));
        (void)mzIDispatchC::resolveSymbolRef(reference);
        (void)resolveDefaultValue(holding(reference));
    }
    EXPECT_EQ(kivoCoreTestAccess::engineStats().liveCallableObjects, live);
}

} // namespace
