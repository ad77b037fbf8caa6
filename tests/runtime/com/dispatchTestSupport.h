// Helpers of the tests of variants and calls by name: the stand-in engine's test object
// ("KIVOTEST.Dispatch", a fake remote object) and readable views of variants and errors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

namespace dispatchTestSupport {

// A new test object of the stand-in engine; fails the test when none can be made.
mzIDispatchC newTestObject();
// The object's property name := value (fails the test when the call fails).
void setOn(const mzIDispatchC& object, const char* name, const mzComVariantC& value);

// The variant's text (converting read), "<none>" when it does not convert.
std::string textOf(const mzComVariantC& variant);
// The variant's integer (strict read), -999 when it holds none.
int32_t intOf(const mzComVariantC& variant);
// A variant holding object (as mzIUnknown).
mzComVariantC holding(const mzIDispatchC& object);
// An array of the values.
mzComVariantArrayC arrayOf(std::initializer_list<mzComVariantC> values);

// "source|description|code" of an error, "" for none.
std::string describe(const mzComPtrT<mzIException>& error);
// describe of the calling thread's last exception.
std::string lastError();

} // namespace dispatchTestSupport
