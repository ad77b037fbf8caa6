// Typed calls by name: the arguments are packed into a variant array in order, the method is
// called through the dispatch layer, and the result is read strictly as the kind asked for.
// One template (invoke) serves every form; the named forms below are its instances.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoTypeCastC.h"

#include <cstdint>

namespace KivoCadComm {

// ---- argument packers: each appends one value to arguments and returns arguments -------------
/// A text value.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzComStringC& value);
/// An 8-bit text, stored as a text value.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const char* value);
/// An object value of the object's mzIUnknown; an empty object is stored as an object value
/// that holds no object (never as a missing argument or an empty value).
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzIDispatchC& value);
/// The value unchanged.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, const mzComVariantC& value);
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, int32_t value);
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, double value);
/// A boolean is stored as the integer 0 or 1.
mzComVariantArrayC& packArgument(mzComVariantArrayC& arguments, bool value);

// ---- strict result reads: true with *out set, false when the result is of another kind ------
bool readCallResult(const mzComVariantC& result, int32_t* out);
bool readCallResult(const mzComVariantC& result, bool* out);
bool readCallResult(const mzComVariantC& result, double* out);
bool readCallResult(const mzComVariantC& result, mzComStringC* out);
bool readCallResult(const mzComVariantC& result, mzComVariantArrayC* out);
/// An object that answers mzIDispatch; an object value holding no object is a failed read.
bool readCallResult(const mzComVariantC& result, mzIDispatchC* out);
/// The value unconverted (never fails).
bool readCallResult(const mzComVariantC& result, mzComVariantC* out);

/// The typed call with the caller's argument list: calls name on target with flags (errors go
/// to the calling thread's last exception, or into *error when given); a non-zero status is
/// returned as it is. Then the result is read strictly as R: a result of another kind records
/// the dispatch layer's conversion error for name (also into *error when given) and gives 1,
/// *out untouched; else *out takes it and the answer is 0.
template <class R>
int32_t invokeWithArguments(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                            R* out, const mzComVariantArrayC& arguments,
                            mzComPtrT<mzIException>* error = nullptr) {
    mzComVariantC result;
    int32_t status = 0;
    if (error != nullptr) {
        // Same flags as the plain entry; the caller's cell receives the error.
        error->reset();
        status = mzIDispatchC::invokeByName(target, name, flags, arguments, result);
        if (status != 0) {
            *error = mzIDispatchC::lastException();
        }
    } else {
        status = mzIDispatchC::invokeByName(target, name, flags, arguments, result);
    }
    if (status != 0) {
        return status;
    }
    R value{};
    if (!readCallResult(result, &value)) {
        (void)mzIDispatchC::setConversionError(target, name, flags, arguments, error);
        return 1;
    }
    *out = static_cast<R&&>(value);
    return 0;
}

/// The typed call with arguments packed in order (packArgument).
template <class R, class... Args>
int32_t invoke(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags, R* out,
               const Args&... args) {
    mzComVariantArrayC arguments;
    (packArgument(arguments, args), ...);
    return invokeWithArguments(target, name, flags, out, arguments);
}

// ---- the named forms --------------------------------------------------------------------------
/// One text argument, an integer result.
inline int32_t invokeOneArg(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                            int32_t* out, const mzComStringC& argument) {
    return invoke(target, name, flags, out, argument);
}
/// One text argument, an object result.
inline int32_t invokeReturningObject(const mzIDispatchC& target, const mzComStringC& name,
                                     uint32_t flags, mzIDispatchC* out,
                                     const mzComStringC& argument) {
    return invoke(target, name, flags, out, argument);
}

/// Value-returning method calls: *result := the method's value, the empty value when the call
/// failed (its error stays the thread's last exception). Each returns *result.
mzComVariantC& invokeNoArgs(const mzIDispatchC& target, mzComVariantC& result,
                            const mzComStringC& name);
mzComVariantC& invokeNoArgs(const mzIDispatchC& target, mzComVariantC& result, const char* name);
/// "Item"(position) and "Item"(key) of a catalogue collection.
mzComVariantC& invokeItem(const mzIDispatchC& target, mzComVariantC& result, int32_t position);
mzComVariantC& invokeItem(const mzIDispatchC& target, mzComVariantC& result,
                          const mzComVariantC& key);

/// The value a catalogue collection (a dictionary) keeps under the text key: its "Item"(key);
/// the empty value when the collection holds none or the call fails (the call's error stays the
/// thread's last exception).
mzComVariantC getCollectionItem(const mzIDispatchC& collection, const mzComStringC& key);

/// "Keys"() as an object (empty on failure) and "Count"() read strictly as an integer (0 on
/// failure).
mzIDispatchC invokeKeys(const mzIDispatchC& target);
int32_t invokeCount(const mzIDispatchC& target);

/// A copy of a script-call argument's value; never fails.
mzComVariantC argumentAsVariant(const proxyAutoTypeCastC& entry);
/// A script-call argument (an object's default value resolved) as a variant array, read
/// strictly (only an array) or converting, as the stub asks; otherwise throws the script
/// objects' type-cast error.
mzComVariantArrayC argumentAsArray(const proxyAutoTypeCastC& entry, bool strict);
/// Stores array as a script call's result and empties array (the caller's array is destroyed).
void setArrayResult(proxyAutoTypeCastC& result, mzComVariantArrayC& array);
/// A script-call argument (a wrapper object resolved to the value it wraps) as an object that
/// answers mzIDispatch; otherwise throws the script objects' type-cast error.
mzIDispatchC argumentToDispatch(const proxyAutoTypeCastC& entry);
mzIDispatchC argumentToDispatch(const mzComVariantC& value);
/// A script-call argument (an object's default value resolved) read strictly as an integer;
/// unless allowNonNumeric, a value that is not numeric throws the type-cast error too.
int32_t argumentToInt(const mzComVariantC& value, bool allowNonNumeric);

/// The assignment with a query: target := source asked for I; null when source is empty or
/// refuses I.
template <class I, class J> void assignQuery(mzComPtrT<I>& target, const mzComPtrT<J>& source) {
    target = mzComPtrT<I>(source);
}

/// The engine's character-set conversion: *output := a copy of input, then converted from the
/// character set source to target. 1 when converted; 0 when the engine has no converter for
/// the pair or the conversion failed (the output then holds the input or what the converter
/// left). Writes its frame "convertString" and checkpoints at the trace level.
int32_t convertString(const char* source, const mzComStringC& input, const char* target,
                      mzComStringC* output);

} // namespace KivoCadComm
