// Creation hooks run by the catalogue's exchange service.

#include "link/creationHooks.h"

#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/metaObjectDispatch.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

// How much of a hook's code the log shows: model files carry the code, so the log keeps its
// length and its beginning only.
constexpr int32_t kLoggedCodeCharacters = 60;

// Code of 200 characters is logged as its first 60 followed by " [200 characters]", so the record
// tells how much was cut.
mzComStringC loggedCode(const mzComStringC& code) {
    return code.left(kLoggedCodeCharacters) + u" [" + mzComStringC::number(code.length()) +
           u" characters]";
}

// Does the work behind the executeCallback overloads. retValue and defRetValue must be different
// objects, because retValue is cleared before the default is copied from it.
bool runCallback(const mzComStringC& code, metaTreePtrT node, const mzComVariantC& sysObj,
                 mzComVariantC& retValue, const mzComVariantC& defRetValue,
                 mzComPtrT<mzIException>& exp) {
    MZ_LOG_INFO(u"Code :" + loggedCode(code));
    MZ_LOG_APICTXENTRY();
    // Made before the checks, so a context is activated and deactivated even for empty code. It
    // lives until the function returns and thus covers the whole run of the hook.
    const KivoCadComm::contextC scope;
    retValue.clear();
    // Clearing the error first lets the caller tell the failures apart even with a reused
    // variable: false with exp empty means that the hook was not called.
    exp.reset();
    if (code.isEmpty()) {
        MZ_LOG_INFO("empty callback found -> ignore");
        retValue = defRetValue;
        return true;
    }
    const mzIDispatchC metaObject = getDispatchFromMetaObject(node, 0);
    if (!metaObject.isValid()) {
        return false;
    }
    const mzIDispatchC service = mzIDispatchC::getObject("iface.xchgservice", 0);
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.xchgservice");
        return false;
    }
    MZ_LOG_TRACE("service found");
    // The hook gets its objects by name from this dictionary; the key texts are therefore part of
    // what hook code relies on and cannot be renamed here alone.
    const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(dictionary, mzComStringC(u"add"), kDispatchMethod, &ignored,
                              mzComStringC(u"metaobj"), metaObject);
    (void)KivoCadComm::invoke(dictionary, mzComStringC(u"add"), kDispatchMethod, &ignored,
                              mzComStringC(u"sysobj"), sysObj);
    (void)KivoCadComm::invoke(dictionary, mzComStringC(u"add"), kDispatchMethod, &ignored,
                              mzComStringC(u"context"), static_cast<const mzIDispatchC&>(scope));
    if (KivoCadComm::invoke(service, mzComStringC(u"ExecuteCallback"), kDispatchMethod, &retValue,
                            code, dictionary) != 0) {
        // Drops whatever the failed call may have left in the value, so the caller sees an empty
        // one next to the error.
        retValue.clear();
        // Taken before scope ends, because its "Deactivate" is a further call and could replace
        // the last error.
        exp = mzIDispatchC::lastException();
        return false;
    }
    return true;
}

} // namespace

bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, const mzComVariantC& defRetValue,
                     mzComPtrT<mzIException>& exp) {
    // Wrapping the object in a variant selects the overload for values; passing sysObj as it is
    // would call this same function again.
    return executeCallback(callbackcode, metaPtr, mzComVariantC(sysObj), retValue, defRetValue,
                           exp);
}

// The other overloads end up here, so this is the one place that opens the trace frame and records
// exceptions.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr,
                     const mzComVariantC& sysObj, mzComVariantC& retValue,
                     const mzComVariantC& defRetValue, mzComPtrT<mzIException>& exp) {
    static constexpr const char* kCallText =
        "executeCallback(callbackcode,metaPtr,sysObj,retValue,defRetValue,exp)";
    try {
        const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, kCallText,
                                kLogLevelInformation);
        return runCallback(callbackcode, metaPtr, sysObj, retValue, defRetValue, exp);
    } catch (...) {
        // By now runCallback has been left and its context deactivated. The exception is recorded
        // and passed on, so callers must still expect it.
        traceCallException(MZ_TRACE_SITE, kCallText);
        throw;
    }
}

// For callers that do not handle the error themselves.
bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, const mzComVariantC& defRetValue) {
    mzComPtrT<mzIException> error;
    const bool done = executeCallback(callbackcode, metaPtr, sysObj, retValue, defRetValue, error);
    // A missing meta object or service gives false without an error, and then there is nothing to
    // display.
    if (!done && error.isValid()) {
        (void)KivoCadComm::displayException(error);
    }
    return done;
}

bool executeCallback(const mzComStringC& callbackcode, metaTreePtrT metaPtr, mzIDispatchC sysObj,
                     mzComVariantC& retValue, mzComPtrT<mzIException>& exp) {
    // With the empty variant as default, empty code gives true and an empty retValue.
    return executeCallback(callbackcode, metaPtr, sysObj, retValue, mzComVariantC(), exp);
}

} // namespace KivoCadXchg
