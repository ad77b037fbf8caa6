// The shared value conversions, the native check and the failure rule of script calls.

#include "proxies/proxyConversions.h"

#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include "kivocore/mzIScriptObject.h"

namespace KivoCadProxies {

// An invalid object becomes the empty variant, not an object value that holds none.
mzComVariantC dispatchToVariant(const mzIDispatchC& object) {
    if (!object.isValid()) {
        return mzComVariantC();
    }
    return mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(object));
}

// An empty variant, and a value that does not read as an object once resolved, both come back as
// an invalid object, so callers test isValid() and cannot tell the two cases apart.
mzIDispatchC variantToDispatch(const mzComVariantC& variant) {
    if (variant.isEmpty()) {
        return mzIDispatchC();
    }
    mzIDispatchC object;
    if (!KivoCadComm::readCallResult(resolveWrappedValue(variant), &object)) {
        return mzIDispatchC();
    }
    return object;
}

mzIDispatchC variantToScriptObject(const mzComVariantC& variant) {
    const mzIDispatchC object = variantToDispatch(variant);
    if (!object.isValid()) {
        return mzIDispatchC();
    }
    return mzIDispatchC(mzComPtrT<mzIUnknown>(object));
}

// Null covers three cases: no object, an object without mzIComNativePointer, and one that answers
// the request with a non-zero status. The result is untyped, so className must name the very type
// the caller casts to.
void* nativePointerFor(const mzComPtrT<mzIUnknown>& object, const char* className) {
    if (!object.isValid()) {
        return nullptr;
    }
    const mzComPtrT<mzIComNativePointer> native(object);
    if (!native.isValid()) {
        return nullptr;
    }
    void* pointer = nullptr;
    if (native->nativePointer(mzComStringC(className), proxyModuleKey(), &pointer) != 0) {
        return nullptr;
    }
    return pointer;
}

proxyObjectC* nativeObject(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return nullptr;
    }
    return static_cast<proxyObjectC*>(
        nativePointerFor(mzComPtrT<mzIUnknown>(script), "proxyObjectC"));
}

// Unlike nativeObject, which answers null, this throws the type cast error for a value without an
// object and for an object without a native pointer.
proxyObjectC* nativeArgumentObject(proxyAutoTypeCastC& entry, const char* className) {
    mzComPtrT<mzIUnknown> object;
    if (resolveWrappedValue(entry.m_value).getObject(&object) != 0 || !object.isValid()) {
        throwTypeCastError();
    }
    // Every record of this library casts with the identity, so the pointer is the object's
    // proxyObjectC part.
    void* pointer = nativePointerFor(object, className);
    if (pointer == nullptr) {
        throwTypeCastError();
    }
    // The entry is rewritten only after both checks, so a refused argument keeps its value. It
    // then holds the resolved object itself, while the returned raw pointer carries no reference
    // of its own.
    entry.m_value = mzComVariantC(object);
    return static_cast<proxyObjectC*>(pointer);
}

// Call this directly after the failure, because it throws whatever error was recorded last;
// another script call in between could replace it.
void throwScriptCallFailure() {
    const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
    if (error.isValid()) {
        throw error;
    }
    throwExecuteError(mzComStringC(u"DSP Exception"), mzComStringC(u"Scripting"), 1);
}

bool readFlagAnswer(const mzIDispatchC& script, const char* name, const mzComVariantC& answer) {
    bool flag = false;
    if (KivoCadComm::readCallResult(answer, &flag)) {
        return flag;
    }
    // Integers are tried only after the boolean read fails: 5 gives true and 0 gives false.
    int32_t value = 0;
    if (KivoCadComm::readCallResult(answer, &value)) {
        return value != 0;
    }
    (void)mzIDispatchC::setConversionError(script, mzComStringC(name), kDispatchMethod,
                                           mzComVariantArrayC());
    // This picks up the conversion error recorded just above and never returns, so the function
    // needs no final return value.
    throwScriptCallFailure();
}

textListT arrayToTextList(const mzComVariantArrayC& array) {
    textListT list;
    const int32_t count = array.count();
    // Sizing the list first keeps positions aligned: three elements with an unreadable second one
    // still give three texts, the second empty.
    list.resize(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        mzComStringC text;
        (void)array[i].toString(&text); // an element without a text form stays empty
        list.at(static_cast<uint64_t>(i)) = text;
    }
    return list;
}

mzComVariantArrayC textListToArray(const textListT& list) {
    mzComVariantArrayC array;
    for (uint64_t i = 0; i < list.count(); ++i) {
        (void)array.append(mzComVariantC(list.at(i)));
    }
    return array;
}

} // namespace KivoCadProxies
