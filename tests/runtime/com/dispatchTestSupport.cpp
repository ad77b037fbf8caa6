// Helpers of the tests of variants and calls by name (see dispatchTestSupport.h).

#include "dispatchTestSupport.h"

#include <gtest/gtest.h>

namespace dispatchTestSupport {

// Test inputs are built here from objects, properties, variants and arrays, and results are
// flattened into plain strings and integers that one comparison can check. Failed setup steps are
// reported with EXPECT, which marks the test as failed but lets it continue, so an invalid object
// can still reach the caller.
mzIDispatchC newTestObject() {
    mzIDispatchC object = mzIDispatchC::createObject("KIVOTEST.Dispatch");
    EXPECT_TRUE(object.isValid()) << "the stand-in engine makes no test object";
    return object;
}

void setOn(const mzIDispatchC& object, const char* name, const mzComVariantC& value) {
    EXPECT_EQ(object.setProperty(mzComStringC(name), value), 0) << name;
}

std::string textOf(const mzComVariantC& variant) {
    mzComStringC text;
    return variant.toString(&text) == 0 ? text.toUtf8() : "<none>";
}

int32_t intOf(const mzComVariantC& variant) {
    int32_t value = -999;
    // A variant that really holds -999 looks the same as one without an integer, so tests should
    // avoid that value.
    return variant.getInt(&value) == 0 ? value : -999;
}

mzComVariantC holding(const mzIDispatchC& object) {
    return mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(object));
}

mzComVariantArrayC arrayOf(std::initializer_list<mzComVariantC> values) {
    mzComVariantArrayC array;
    for (const mzComVariantC& value : values) {
        // Zero is expected for every element, so it is a success code and not the new index.
        EXPECT_EQ(array.append(value), 0U);
    }
    return array;
}

std::string describe(const mzComPtrT<mzIException>& error) {
    if (!error.isValid()) {
        return "";
    }
    mzComTextC source;
    mzComTextC description;
    // The results of the three reads are ignored; a part that cannot be read keeps its initial
    // value, such as 0 here.
    int32_t code = 0;
    (void)error->source(source);
    (void)error->description(description);
    (void)error->code(code);
    return mzComTextToLatin1(source) + "|" + mzComTextToLatin1(description) + "|" +
           std::to_string(code);
}

std::string lastError() {
    return describe(mzIDispatchC::lastException());
}

} // namespace dispatchTestSupport
