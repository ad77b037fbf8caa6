// Argument entries of calls by name and the readers that convert them, strictly in the first
// pass of method resolution and converting in the second.

#include "runtime/com/proxyAutoTypeCastC.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

void throwTypeCastError() {
    throw proxyAutoTypeCastExceptionC();
}

bool proxyAutoTypeCastC::runHook() {
    proxyAutoPostCallHookC* hook = m_hook;
    m_hook = nullptr;
    const bool finished = hook->finish();
    delete hook;
    return finished;
}

bool proxyAutoTypeCastC::isObject() const {
    return ::isObject(m_value);
}

namespace {

// What a reader converts: the default value of an object argument (made in held), else the
// argument's own value (no copy).
const mzComVariantC& readable(const proxyAutoTypeCastC& entry, mzComVariantC& held) {
    const mzIDispatchC object = variantToDispatchC(entry.m_value);
    if (!object.isValid()) {
        return entry.m_value;
    }
    held = mzIDispatchC::defaultValue(object);
    return held;
}

// A number read: strictly only from a numeric value, then by the converting read (numeric
// kinds convert among each other); converting by that read alone.
// An argument of exactly the wanted kind (the common case) is read by the one strict getter,
// which answers alike in both passes; anything else takes the general road.
template <class T>
T readNumber(const proxyAutoTypeCastC& entry, bool strict,
             uint32_t (mzComVariantC::*exact)(T*) const,
             uint32_t (mzComVariantC::*convert)(T*) const) {
    T number{};
    if ((entry.m_value.*exact)(&number) == 0) {
        return number;
    }
    mzComVariantC held = mzComVariantC::adoptHandle(0);
    const mzComVariantC& value = readable(entry, held);
    if ((strict && !value.isNumeric()) || (value.*convert)(&number) != 0) {
        throwTypeCastError();
    }
    return number;
}

} // namespace

mzComStringC variantArgToString(const proxyAutoTypeCastC& entry, mzComStringC* out, bool strict) {
    mzComStringC text;
    // A text argument reads the same in both passes.
    if (entry.m_value.getString(&text) != 0) {
        mzComVariantC held = mzComVariantC::adoptHandle(0);
        const mzComVariantC& value = readable(entry, held);
        const uint32_t code = strict ? value.getString(&text) : value.toString(&text);
        if (code != 0) {
            throwTypeCastError();
        }
    }
    if (out != nullptr) {
        *out = text;
    }
    return text;
}

int32_t variantArgToInt(const proxyAutoTypeCastC& entry, bool strict) {
    return readNumber<int32_t>(entry, strict, &mzComVariantC::getInt, &mzComVariantC::toInt);
}

double variantArgToDouble(const proxyAutoTypeCastC& entry, bool strict) {
    return readNumber<double>(entry, strict, &mzComVariantC::getDouble, &mzComVariantC::toDouble);
}

bool variantArgToBool(const proxyAutoTypeCastC& entry, bool strict) {
    return variantArgToInt(entry, strict) != 0;
}

mzComVariantArrayC variantArgToArray(const proxyAutoTypeCastC& entry, bool strict) {
    mzComVariantC held = mzComVariantC::adoptHandle(0);
    const mzComVariantC& value = readable(entry, held);
    mzComVariantArrayC array;
    const uint32_t code = strict ? value.getArray(&array) : value.toArray(&array);
    if (code != 0) {
        throwTypeCastError();
    }
    return array;
}
