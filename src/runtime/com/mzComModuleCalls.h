// The module's one-line calls and conversions over the component runtime: calls by name with a
// fixed argument shape, call results as mzIDispatch pointers, results of script calls, interface
// queries for the runtime's identities, and the trivial functions that fill table slots. They
// hold no state; any thread may call them.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzIIDS.h"
#include "runtime/com/proxyAutoTypeCastC.h"

#include "kivocore/mzIComEngine.h"

#include <cstdint>

// ---- calls by name: each builds the argument array in the order of its parameters, calls
// mzIDispatchC::invokeByName into result and returns the call's code (0 = success); a failure
// is the calling thread's last exception ---------------------------------------------------------

int32_t invokeNoArgs(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                     mzComVariantC& result);
int32_t invokeWithText(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                       mzComVariantC& result, mzComStringC text);
int32_t invokeWithTwoTexts(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                           mzComVariantC& result, mzComStringC first, mzComStringC second);
int32_t invokeWithTextAndVariant(const mzIDispatchC& target, const mzComStringC& name,
                                 uint32_t flags, mzComVariantC& result, mzComStringC text,
                                 mzComVariantC value);
/// 8-bit texts (Latin-1) around the object's mzIUnknown (an object variant holding none when
/// the pointer is empty).
int32_t invokeWithTextObjectText(const mzIDispatchC& target, const mzComStringC& name,
                                 uint32_t flags, mzComVariantC& result, const char* first,
                                 const mzComPtrT<mzIUnknown>& object, const char* second);

// ---- calls whose result is an object ----------------------------------------------------------

/// Calls without arguments; a non-zero code is returned as it is. Then *out holds the result's
/// object (strict read) as mzIDispatch; when there is none, *out is empty, the conversion error
/// is reported (mzIDispatchC::setConversionError, the thread's last exception) and the answer
/// is 1; else 0.
int32_t invokeNoArgsToDispatch(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                               mzComPtrT<mzIDispatch>* out);
/// The same with the caller's arguments; the conversion error goes into *error when given.
int32_t invokeToDispatch(const mzIDispatchC& target, const mzComStringC& name, uint32_t flags,
                         const mzComVariantArrayC& arguments, mzComPtrT<mzIDispatch>* out,
                         mzComPtrT<mzIException>* error);
/// *out := the variant's object (strict read) as mzIDispatch. True when there is none (*out is
/// then empty), false when *out holds it.
bool variantObjectToDispatch(const mzComVariantC& variant, mzComPtrT<mzIDispatch>* out);

// ---- results of script calls ----------------------------------------------------------------

/// The entry's value holds the object's mzIUnknown (an object variant holding none when the
/// pointer is empty).
void setResultDispatch(proxyAutoTypeCastC& entry, mzIDispatchC object);
void setResultInt(proxyAutoTypeCastC& entry, int32_t value);
void setResultString(proxyAutoTypeCastC& entry, mzComStringC text);

// ---- interface queries: a new pointer holding source's answer for the identity, empty when
// source is empty or refuses -------------------------------------------------------------------

mzComPtrT<mzIUnknown> queryInterfaceAs(const mzComCellS& source, const mzIIDS& iid);
template <class I> mzComPtrT<I> queryInterfaceAs(const mzComCellS& source) {
    mzComPtrT<I> answer;
    if (mzIUnknown* object = mzComCellGet(source)) {
        (void)object->QueryInterface(mzIIDSOf<I>(), answer);
    }
    return answer;
}
inline mzComPtrT<mzIUnknown> queryUnknown(const mzComCellS& source) {
    return queryInterfaceAs<mzIUnknown>(source);
}
inline mzComPtrT<mzIDispatch> queryDispatch(const mzComCellS& source) {
    return queryInterfaceAs<mzIDispatch>(source);
}
inline mzComPtrT<mzIComServiceFramework> queryServiceFramework(const mzComCellS& source) {
    return queryInterfaceAs<mzIComServiceFramework>(source);
}
/// The application message interfaces of the catalogue link's application objects; held as
/// their mzIUnknown face, the identities' own types belonging to the link.
inline mzComPtrT<mzIUnknown> queryAppMessageIface(const mzComCellS& source) {
    return queryInterfaceAs(source, mzComIIDs::mzIComAppMessageIface);
}
inline mzComPtrT<mzIUnknown> queryAppMessageIfaceExt(const mzComCellS& source) {
    return queryInterfaceAs(source, mzComIIDs::mzIComAppMessageIfaceExt);
}

/// The object's QueryInterface(iid, out) and its code; 1 for a null object.
uint32_t queryInterfaceInto(mzIUnknown* object, const mzIIDS& iid, mzComCellS& out);
/// The forwarders of the five identities: the object's QueryInterface and its code.
inline uint32_t queryUnknownInto(mzIUnknown* object, mzComCellS& out) {
    return queryInterfaceInto(object, mzComIIDs::mzIUnknown, out);
}
inline uint32_t queryDispatchInto(mzIUnknown* object, mzComCellS& out) {
    return queryInterfaceInto(object, mzComIIDs::mzIDispatch, out);
}
inline uint32_t queryAppMessageIfaceInto(mzIUnknown* object, mzComCellS& out) {
    return queryInterfaceInto(object, mzComIIDs::mzIComAppMessageIface, out);
}
inline uint32_t queryAppMessageIfaceExtInto(mzIUnknown* object, mzComCellS& out) {
    return queryInterfaceInto(object, mzComIIDs::mzIComAppMessageIfaceExt, out);
}
inline uint32_t queryServiceFrameworkInto(mzIUnknown* object, mzComCellS& out) {
    return queryInterfaceInto(object, mzComIIDs::mzIComServiceFramework, out);
}

// ---- engine objects -------------------------------------------------------------------------

/// An engine object of the class, asked for "mzICharsetFactory", into *out; the engine's code.
uint32_t createCharsetFactory(const char* className, mzComPtrT<mzIUnknown>* out);
// The running object of a name asked for mzIDispatch is mzIDispatchC::getObject (both forms).

// ---- trivial table fillers -------------------------------------------------------------------

/// Answers its argument (the cast of script class records that need none).
void* identityCast(void* object);
/// Does nothing (slots without work).
void noOperation();
