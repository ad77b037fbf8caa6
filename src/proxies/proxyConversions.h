// The value conversions shared by dispatch stubs and script wrappers: interface pointers and
// script objects into variants and back, the native check that finds this module's own object
// behind a script object, the failure rule of calls into script objects, and the forward of one
// operation to the script object's method of the same name.
#pragma once

#include "link/typedCalls.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyObjectC.h"

#include "model/meta/pageMemC.h"

#include "kivocore/mzIDispatch.h"

namespace KivoCadProxies {

/// A list of texts as the interfaces hand them out.
using textListT = pageMemC<mzComStringC>;

/// The empty variant for an empty dispatch, else a variant holding the object.
mzComVariantC dispatchToVariant(const mzIDispatchC& object);
/// The variant's object (a wrapping symbol reference resolved), read strictly as an object and
/// asked for mzIDispatch; empty when the variant is empty or any step fails.
mzIDispatchC variantToDispatch(const mzComVariantC& variant);
/// A script object taken from a variant: variantToDispatch, asked for mzIUnknown, wrapped
/// again; empty when any step fails (never refused).
mzIDispatchC variantToScriptObject(const mzComVariantC& variant);

/// The empty variant for a null pointer, else its getScriptObject as an object value (holding
/// no object when the script object is empty: an object was given, only its script is missing).
template <class I> mzComVariantC objectToVariant(I* object) {
    return object != nullptr ? mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(
                                   object->getScriptObject()))
                             : mzComVariantC();
}
template <class I> mzComVariantC objectToVariant(const ProxyPtrT<I>& object) {
    return objectToVariant(object.get());
}

/// The native pointer that object (of this module) hands out through mzIComNativePointer for
/// the class named className (compared exactly): the object's part that class's record casts
/// to. Null when object is empty, does not answer mzIComNativePointer, belongs to another
/// module or has no class of that name.
void* nativePointerFor(const mzComPtrT<mzIUnknown>& object, const char* className);
/// This module's script object behind script (the native pointer for "proxyObjectC"); null
/// when it is none or script is empty.
proxyObjectC* nativeObject(const mzIDispatchC& script);
/// The native-only reading of an interface argument: the entry's value (a wrapping symbol
/// reference resolved) must hold an object of this module with a native pointer for the
/// class named className; the entry's value is then replaced by that object as mzIUnknown,
/// and the object's proxyObjectC part is answered. Anything else throws
/// proxyAutoTypeCastExceptionC.
proxyObjectC* nativeArgumentObject(proxyAutoTypeCastC& entry, const char* className);
/// The native object behind script as interface I (dynamic cast); null when it is none.
template <class I> I* nativeProxy(const mzIDispatchC& script) {
    return dynamic_cast<I*>(nativeObject(script));
}

/// The failure rule of calls into script objects: throws the calling thread's last call error
/// (a counted mzIException pointer) when there is one, else proxyExecuteExceptionC {1,
/// "Scripting", "DSP Exception"}.
[[noreturn]] void throwScriptCallFailure();

/// Calls name on script (method flags) with args packed in order, and reads the result strictly
/// as R; a failed call or an unreadable result throws by the failure rule. Interface pointers
/// are passed as objectToVariant of them.
template <class R, class... A>
R forwardCall(const mzIDispatchC& script, const char* name, const A&... args) {
    R value{};
    if (KivoCadComm::invoke(script, mzComStringC(name), kDispatchMethod, &value, args...) != 0) {
        throwScriptCallFailure();
    }
    return value;
}

/// The boolean answer of a script method: a boolean value, or an integer (non-zero is true), as
/// script objects answer booleans; any other kind is the conversion error of name on script,
/// thrown by the failure rule.
bool readFlagAnswer(const mzIDispatchC& script, const char* name, const mzComVariantC& answer);
/// forwardCall whose answer is read by readFlagAnswer.
template <class... A>
bool forwardFlagCall(const mzIDispatchC& script, const char* name, const A&... args) {
    return readFlagAnswer(script, name, forwardCall<mzComVariantC>(script, name, args...));
}

/// The answer of name on script read by the variant's converting reader convert (a text that
/// spells a number or a flag reads as it); an answer convert cannot read is the conversion
/// error of name on script, thrown by the failure rule.
template <class R>
R readConvertedAnswer(const mzIDispatchC& script, const char* name, const mzComVariantC& answer,
                      uint32_t (mzComVariantC::*convert)(R*) const) {
    R value{};
    if ((answer.*convert)(&value) == 0) {
        return value;
    }
    (void)mzIDispatchC::setConversionError(script, mzComStringC(name), kDispatchMethod,
                                           mzComVariantArrayC());
    throwScriptCallFailure();
}

/// The elements of a variant array, each read by the converting text reader (an element that
/// has no text form gives an empty text), in order.
textListT arrayToTextList(const mzComVariantArrayC& array);
/// A variant array of text values of the list's elements, in order.
mzComVariantArrayC textListToArray(const textListT& list);

} // namespace KivoCadProxies
