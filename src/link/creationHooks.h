// Creation hooks and creation-option set-up: the catalogue runs a model's hook code, and
// completes a model's creation options, on a meta object of the model's node.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include "metatree/IMetaTreeApi.h"

namespace KivoCadXchg {

/// Hands callbackcode to "iface.xchgservice"."ExecuteCallback"(code, dictionary) inside a
/// context scope; the dictionary ("scripting.dictionary") holds "metaobj" (the node's meta
/// object), "sysobj" (sysObj, an object value holding no object when empty) and "context" (the
/// call's context), in this order. retValue takes the call's value, exp the failed call's error.
/// Empty code: true with retValue = defRetValue, the catalogue not called. False with exp empty
/// when there is no meta object or no exchange service; false with the error when the call
/// failed. The code is logged as its length and first characters only.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, const mzComVariantC& defRetValue,
                     mzComPtrT<mzIException>& exp);
/// The same with a system object that is a value (the NX tag of the part a builder made, say)
/// rather than a scripting object.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr,
                     const mzComVariantC& sysObj, mzComVariantC& retValue,
                     const mzComVariantC& defRetValue, mzComPtrT<mzIException>& exp);
/// The same; a failure with an error shows the error.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, const mzComVariantC& defRetValue);
/// The full form with the empty value as default.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, mzComPtrT<mzIException>& exp);

/// "iface.metaoptionservice"."SetupObject"(the node's meta object) read strictly as an integer,
/// inside a context scope: true for an integer other than 0. False with the error empty when
/// there is no meta object or no service, or the service answered 0; false with the error
/// when the call failed or answered no integer (the conversion error).
bool setupMetaCreationOptions(metaTreePtrT anyObject, mzComPtrT<mzIException>& exp);
/// The same; a failure with an error shows the error.
bool setupMetaCreationOptions(metaTreePtrT anyObject);
/// "SetupObjectWithConfigName"(meta object, appName); otherwise as above.
bool setupMetaCreationOptions(metaTreePtrT anyObject, const mzComStringC& appName,
                              mzComPtrT<mzIException>& exp);
bool setupMetaCreationOptions(metaTreePtrT anyObject, const mzComStringC& appName);

} // namespace KivoCadXchg
