// mzIDispatchC: the typed calls of methods and properties, by how they report failure (the
// thread's last exception with a log line, the caller's error cell, or not at all).

#include "runtime/com/mzIDispatchC.h"

#include "runtime/com/internal/dispatchLastException.h"
#include "runtime/com/mzLogChannel.h"

namespace {

// Where the log lines of failed calls say they come from.
constexpr const char* kSourceFile = "libs\\KivoCore\\loader\\mzcomdsp";
// The signature strings only label log lines. They are plain text, so a change to a member's name
// or parameters does not reach them.
constexpr const char* kInvokeSignature = "class mzComVariantC __cdecl mzIDispatchC::_invoke(const "
                                         "class mzComStringC &,const class mzComVariantArrayC &) "
                                         "const";
constexpr const char* kInvokeAsyncSignature =
    "class mzComVariantC __cdecl mzIDispatchC::_invokeAsync(const class mzComStringC &,const "
    "class mzComVariantArrayC &) const";
constexpr const char* kGetPropertySignature =
    "class mzComVariantC __cdecl mzIDispatchC::getProperty(const class mzComStringC &) const";

// Writes prefix and the chain text of the thread's last exception at level 5000, when the
// program's channel lets that level through.
void logFailure(const mzComStringC& prefix, const char* signature, int32_t line) {
    // Tested first, so that a failed call costs no chain text when the channel holds the level
    // back.
    if (!mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        return;
    }
    // The error is read back from the thread's cell, not passed in, so this must run before
    // another call on this thread empties or replaces it.
    mzComStringC chain;
    (void)exceptionChainText(dispatchLastException(), &chain, mzComStringC(u"\n"));
    // A failed call that left no error object has an empty chain, and the line then consists of
    // the prefix alone.
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, kSourceFile, signature, line, prefix + chain);
}

// A call with the arguments into result, its error into cell (emptied first).
int32_t callInto(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                 const mzComVariantArrayC& arguments, mzComVariantC& result, mzComCellS& cell) {
    // Without this, an object that fails without setting an error would leave an older error in
    // the cell, and it would be taken for this call's.
    mzComCellReset(cell);
    // target is dereferenced unchecked: callers test it with checkValid or isValid beforehand.
    return static_cast<int32_t>(target->invokeByName(name, flags, arguments, result, cell));
}

// A property write of the one value; the result is dropped.
int32_t putInto(const mzIDispatchC& target, const mzComStringC& name, const mzComVariantC& value,
                mzComCellS& cell) {
    // The new value travels as the only argument of the property write.
    mzComVariantArrayC arguments;
    (void)arguments.append(value);
    mzComVariantC result;
    return callInto(target, name, kDispatchPropertyPut, arguments, result, cell);
}

// The method calls through the thread's last exception: the cell is emptied again after a
// success; a failure is logged with the signature and line of the calling member.
mzComVariantC methodCall(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                         const mzComVariantArrayC& arguments, const char* signature, int32_t line) {
    // An empty object is reported only in the thread's cell; no log line is written for it.
    if (!mzIDispatchC::checkValid(target)) {
        return mzComVariantC();
    }
    mzComVariantC result;
    // This must be the thread's own cell, because logFailure reads the error from there.
    mzComPtrT<mzIException>& cell = dispatchLastException();
    if (callInto(target, name, flags, arguments, result, cell) == 0) {
        // An object may return 0 and still have put something into the cell; emptying it keeps
        // lastException() empty after a successful method call.
        cell.reset();
    } else {
        logFailure(mzComStringC("mzIDispatchC::invoke ->"), signature, line);
    }
    // After a failure this is whatever the object left in result, which need not be the empty
    // variant.
    return result;
}

} // namespace

// ---- through the thread's last exception ----------------------------------------------------

mzComVariantC mzIDispatchC::_invoke(const mzComStringC& name,
                                    const mzComVariantArrayC& arguments) const {
    return methodCall(*this, name, kDispatchMethod, arguments, kInvokeSignature, 321);
}

mzComVariantC mzIDispatchC::_invokeAsync(const mzComStringC& name,
                                         const mzComVariantArrayC& arguments) const {
    // Differs from _invoke only in the added flag bit and the log label; the object receives both
    // bits in one value.
    return methodCall(*this, name, kDispatchMethod | kDispatchAsync, arguments,
                      kInvokeAsyncSignature, 344);
}

mzComVariantC mzIDispatchC::invoke(const mzComStringC& name,
                                   const mzComVariantArrayC& arguments) const {
    // Failures are therefore logged under the signature of _invoke.
    return _invoke(name, arguments);
}

mzComVariantC mzIDispatchC::getProperty(const mzComStringC& name) const {
    if (!checkValid(*this)) {
        return mzComVariantC();
    }
    mzComVariantC result;
    const mzComVariantArrayC none;
    // Unlike methodCall, a success does not empty the cell again, so an error object set along
    // with code 0 stays there.
    if (callInto(*this, name, kDispatchPropertyGet, none, result, dispatchLastException()) != 0) {
        // For the name "Width" the prefix is "error:Width::getProperty ->"; for the default
        // property, whose name is empty, it is "error:::getProperty ->".
        logFailure("error:" + name + "::getProperty ->", kGetPropertySignature, 237);
    }
    return result;
}

mzComVariantC mzIDispatchC::defaultProperty() const {
    // The empty name addresses the default member, here and in the other default forms.
    return getProperty(mzComStringC());
}

mzIDispatchC mzIDispatchC::getPropertyDispatch(const mzComStringC& name) const {
    const mzComVariantC value = getProperty(name);
    mzComPtrT<mzIUnknown> object;
    // A value that is no object gives the empty pointer, and no conversion error is recorded for
    // it here. The constructor below gives the same answer for an object that refuses mzIDispatch.
    if (value.getObject(&object) != 0) {
        return mzIDispatchC();
    }
    return mzIDispatchC(object);
}

// Reports like _invoke but hands the code to the caller and writes no log line. An object may
// itself return 1, so the code alone does not prove that the pointer was empty.
int32_t mzIDispatchC::invokeMethod(const mzComStringC& name, const mzComVariantArrayC& arguments,
                                   mzComVariantC* result) const {
    if (!checkValid(*this)) {
        return 1;
    }
    // Takes the value when the caller passes null for result, since invokeByName needs a variant
    // to write to.
    mzComVariantC discarded;
    return callInto(*this, name, kDispatchMethod, arguments, result ? *result : discarded,
                    dispatchLastException());
}

int32_t mzIDispatchC::getPropertyInto(const mzComStringC& name, mzComVariantC* result) const {
    // On this path *result keeps its former value.
    if (!checkValid(*this)) {
        return 1;
    }
    mzComVariantC discarded;
    const mzComVariantArrayC none;
    return callInto(*this, name, kDispatchPropertyGet, none, result ? *result : discarded,
                    dispatchLastException());
}

int32_t mzIDispatchC::getDefaultPropertyInto(mzComVariantC* result) const {
    return getPropertyInto(mzComStringC(), result);
}

int32_t mzIDispatchC::setProperty(const mzComStringC& name, const mzComVariantC& value) const {
    if (!checkValid(*this)) {
        return 1;
    }
    // Only the value is sent; a property that needs further arguments goes through
    // setPropertyArgs.
    return putInto(*this, name, value, dispatchLastException());
}

int32_t mzIDispatchC::setPropertyArgs(const mzComStringC& name,
                                      const mzComVariantArrayC& arguments) const {
    if (!checkValid(*this)) {
        return 1;
    }
    mzComVariantC result;
    // The list is handed over as it stands, so the caller is responsible for the order of the
    // arguments and for including the value to write.
    return callInto(*this, name, kDispatchPropertyPut, arguments, result, dispatchLastException());
}

int32_t mzIDispatchC::setDefaultProperty(const mzComVariantC& value) const {
    return setProperty(mzComStringC(), value);
}

// ---- through the caller's error cell --------------------------------------------------------

int32_t mzIDispatchC::invokeInto(const mzComStringC& name, const mzComVariantArrayC& arguments,
                                 mzComVariantC* result, mzComPtrT<mzIException>* error) const {
    // For an empty object the function returns before callInto, so the caller's error cell is left
    // as it was and the report is in the thread's cell. With a valid object the thread's cell is
    // still emptied, so an earlier error there is lost.
    if (!checkValid(*this)) {
        return 1;
    }
    mzComVariantC discarded;
    // Receives the error when the caller gives no cell, and releases it on return.
    mzComPtrT<mzIException> dropped;
    return callInto(*this, name, kDispatchMethod, arguments, result ? *result : discarded,
                    error ? *error : dropped);
}

int32_t mzIDispatchC::invokeWithException(const mzComStringC& name,
                                          const mzComVariantArrayC& arguments,
                                          mzComPtrT<mzIException>* error) const {
    // The null result makes invokeInto discard the method's value.
    return invokeInto(name, arguments, nullptr, error);
}

// ---- errors dropped -------------------------------------------------------------------------

mzComVariantC mzIDispatchC::callDefault() const {
    mzComVariantC result;
    // The object may have written to result before it failed, so a failure answers a fresh empty
    // variant instead of result.
    if (callDefaultInto(&result) != 0) {
        return mzComVariantC();
    }
    return result;
}

int32_t mzIDispatchC::callDefaultInto(mzComVariantC* result) const {
    // isValid is used instead of checkValid because checkValid would empty the thread's cell; an
    // error recorded there earlier survives this call.
    if (!isValid()) {
        return 1;
    }
    mzComVariantC discarded;
    // A local cell keeps the object's error away from the thread's last exception; it is released
    // on return.
    mzComPtrT<mzIException> dropped;
    const mzComVariantArrayC none;
    return callInto(*this, mzComStringC(), kDispatchMethod, none, result ? *result : discarded,
                    dropped);
}

int32_t mzIDispatchC::setDefaultPropertyQuiet(const mzComVariantC& value) const {
    // As in callDefaultInto, the plain test leaves the thread's last exception alone, and an empty
    // object gives 1 with no error recorded.
    if (!isValid()) {
        return 1;
    }
    mzComPtrT<mzIException> dropped;
    return putInto(*this, mzComStringC(), value, dropped);
}
