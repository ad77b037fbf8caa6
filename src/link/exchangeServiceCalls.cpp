// The exchange service's dialog and check-in calls and the geometry format conversion.

#include "link/exchangeServiceCalls.h"

#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/metaObjectDispatch.h"
#include "link/typedCalls.h"

#include "model/doc/catalogueFileTools.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

using KivoCadComm::packArgument;

// How a call into the exchange service ended.
enum class outcomeE { failed, otherKind, read };

// Calls method with arguments and reads the answer strictly as R into *out. A failed call
// shows the thread's call error.
template <class R>
outcomeE callService(const mzIDispatchC& service, const char16_t* method,
                     const mzComVariantArrayC& arguments, R* out) {
    // Taken as a variant first, which keeps a failed call apart from an answer of the wrong kind;
    // the latter is reported by the return value alone and not shown.
    mzComVariantC answer;
    if (mzIDispatchC::invokeByName(service, mzComStringC(method), kDispatchMethod, arguments,
                                   answer) != 0) {
        (void)KivoCadComm::displayLastInvokeException();
        return outcomeE::failed;
    }
    return KivoCadComm::readCallResult(answer, out) ? outcomeE::read : outcomeE::otherKind;
}

// Logs nothing about a missing service. Callers that use it directly make their call on the empty
// object and let callService show the failure; requiredService adds the log line and leaves the
// test to its caller.
mzIDispatchC exchangeService() {
    return mzIDispatchC::getObject("iface.xchgservice", 0);
}

// The service, or empty with the log line of a missing one.
mzIDispatchC requiredService() {
    mzIDispatchC service = exchangeService();
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.xchgservive");
    }
    return service;
}

// A seamless dialog call: an answer that is no integer is a failed call too.
bool seamlessCall(const char16_t* method) {
    const mzIDispatchC service = requiredService();
    if (!service.isValid()) {
        return false;
    }
    int32_t answer = 0;
    // Reads straight into an integer, so a failed call and an answer of another kind both land in
    // this branch and are shown.
    if (KivoCadComm::invoke(service, mzComStringC(method), kDispatchMethod, &answer) != 0) {
        (void)KivoCadComm::displayLastInvokeException();
        return false;
    }
    // Just the value 1 counts as success; 0, 2 or -1 give false.
    return answer == 1;
}

// False covers three cases: the call failed, the answer was no boolean, or the answer was false.
// Of these, the failed call is the one shown to the user.
bool booleanCall(const mzIDispatchC& service, const char16_t* method,
                 const mzComVariantArrayC& arguments) {
    bool answer = false;
    return callService(service, method, arguments, &answer) == outcomeE::read && answer;
}

// Kept apart from startFormSeek so that the whole work is one expression for the trace macro
// there.
bool startFormSeekBody(const mzComStringC& fileName, const mzComStringC& startupFolder) {
    MZ_LOG_APICTXENTRY();
    const KivoCadComm::contextC scope;
    mzComVariantArrayC arguments;
    // The inner call appends fileName, the outer one startupFolder. The array is filled in place,
    // which is why the result can be dropped and arguments used below.
    packArgument(packArgument(arguments, fileName), startupFolder);
    return booleanCall(exchangeService(), u"startFormSeek", arguments);
}

// The manager's conversion is the document model's one call, whichever way the manager was made.
bool convertWith(const mzIDispatchC& manager, const mzComStringC& a, const mzComStringC& b,
                 const mzComStringC& c, const mzComStringC& d) {
    // Here a value other than 0 means success, the reverse of the invoke calls in this file.
    return convertFile(manager, a, b, c, d) != 0;
}

} // namespace

bool startSeamlessDialog() {
    MZ_TRACE_FRAME("startSeamlessDialog");
    return seamlessCall(u"StartSeamlessDialog");
}

bool closeSeamlessDialog() {
    MZ_TRACE_FRAME("closeSeamlessDialog");
    return seamlessCall(u"CloseSeamlessDialog");
}

bool nativeCheckin(const mzComStringC& fileName) {
    MZ_TRACE_FRAME("nativeCheckin");
    MZ_LOG_APICTXENTRY();
    // Activated before the service is looked up, so a missing service still costs one activation
    // and deactivation.
    const KivoCadComm::contextC scope;
    const mzIDispatchC service = requiredService();
    if (!service.isValid()) {
        return false;
    }
    mzComVariantArrayC arguments;
    return booleanCall(service, u"NativeCheckin", packArgument(arguments, fileName));
}

bool postProcessNativeCheckin(metaTreePtrT& node, const mzComStringC& fileName) {
    MZ_TRACE_FRAME("postProcessNativeCheckin");
    MZ_LOG_APICTXENTRY();
    // Set up before the meta object is fetched and kept until the call has answered, so both run
    // inside the active context.
    const KivoCadComm::contextC scope;
    const mzIDispatchC metaObject = getDispatchFromMetaObject(node, 0);
    mzComVariantArrayC arguments;
    // The service receives the meta object first, then the file name.
    packArgument(packArgument(arguments, metaObject), fileName);
    return booleanCall(exchangeService(), u"postProcessNativeCheckin", arguments);
}

bool startFormSeek(const mzComStringC& fileName, const mzComStringC& startupFolder) {
    return MZ_TRACED("startFormSeek(fileName,startupFolder)",
                     startFormSeekBody(fileName, startupFolder));
}

bool convertGeoFormat(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                      const mzComStringC& d) {
    // The manager is a temporary that lives until the conversion has returned, so a new one is
    // made for each call.
    return convertWith(createGeoFormatManager(), a, b, c, d);
}

// Differs from convertGeoFormat in how the manager is made: a host object creates it on request.
// The conversion itself is the same.
bool convertGeoFormatHosted(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c,
                            const mzComStringC& d) {
    // Declared before tool, so it is released after it and the host object stays held throughout
    // the conversion.
    const mzIDispatchC host = mzIDispatchC::createObject("dllhost64.application");
    // Stays empty when the host is missing or its answer holds no object. It is passed on in that
    // state too, and convertFile then decides the result.
    mzIDispatchC tool;
    if (host.isValid()) {
        mzComVariantC made;
        (void)KivoCadComm::invoke(host, mzComStringC(u"CreateObject"), kDispatchMethod, &made,
                                  mzComStringC(u"qtrtools.geoformatmgr"));
        const mzIDispatchC object = variantToDispatchC(made);
        if (object.isValid()) {
            tool = mzIDispatchC(mzComPtrT<mzIUnknown>(object));
        }
    }
    return convertWith(tool, a, b, c, d);
}

} // namespace KivoCadXchg
