// The measuring object's base (see cadMeasureProxyC.h).

#include "link/cadMeasureProxyC.h"

#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

// The variant takes an answer of any kind, and the status is dropped, so a missing or failing
// handler does not stop the caller.
void callHandler(const mzIDispatchC& handler, const char16_t* method) {
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(handler, mzComStringC(method), kDispatchMethod, &ignored);
}

} // namespace

const proxyClassInfo* cadMeasureProxyC::staticClassInfo() {
    using C = cadMeasureProxyC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::MeasureDistanceChainStart>("MeasureDistanceChainStart"),
        proxyMethod<&C::MeasureEnd>               ("MeasureEnd"),
        proxyMethod<&C::MeasureAbort>             ("MeasureAbort"),
        proxyMethod<&C::MeasureCallbackHandlerSet>("MeasureCallbackHandlerSet"),
        proxyMethod<&C::MeasureConfigure>         ("MeasureConfigure"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadMeasureProxyC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// Traced as calls: "Enter Call LockUI()", "Leave Call LockUI() -> 0", "Exception in LockUI()".
uint32_t cadMeasureProxyC::LockUI() {
    // callHandler returns nothing, so the comma expression supplies the 0 that is traced and
    // returned. That 0 says only that the call was attempted, not that the handler locked
    // anything.
    return static_cast<uint32_t>(MZ_TRACED("LockUI()", (callHandler(m_handler, u"LockUI"), 0)));
}

uint32_t cadMeasureProxyC::UnlockUI() {
    return static_cast<uint32_t>(MZ_TRACED("UnlockUI()", (callHandler(m_handler, u"UnlockUI"), 0)));
}

uint32_t cadMeasureProxyC::getHandlerProperty(const mzComStringC& name, mzComVariantC& value) {
    // Unlike measureCallbackUpdate, this shows no error; the caller gets the status and decides
    // what to do with it.
    return static_cast<uint32_t>(KivoCadComm::invoke(m_handler, mzComStringC(u"GetProperty"),
                                                     kDispatchMethod, &value, name));
}

uint32_t cadMeasureProxyC::setHandlerProperty(const mzComStringC& name,
                                              const mzComVariantC& value) {
    mzComVariantC ignored;
    return static_cast<uint32_t>(KivoCadComm::invoke(m_handler, mzComStringC(u"SetProperty"),
                                                     kDispatchMethod, &ignored, name, value));
}

uint32_t cadMeasureProxyC::measureCallbackUpdate(mzComStringC first, mzComStringC second) {
    MZ_TRACE_FRAME("measureCallbackUpdate");
    // Without this test the call on an empty handler would fail and show an error for every
    // update. A measurement without a handler thus gets a quiet 1.
    if (!m_handler.isValid()) {
        return 1;
    }
    // An answer that is no integer makes the call fail, but the number itself is not used.
    int32_t answer = 0;
    if (KivoCadComm::invoke(m_handler, mzComStringC(u"MeasureCallbackUpdate"), kDispatchMethod,
                            &answer, first, second) == 0) {
        return 0;
    }
    (void)KivoCadComm::displayLastInvokeException();
    return 1;
}

int32_t cadMeasureProxyC::MeasureDistanceChainStart(mzComStringC title, int32_t minimum,
                                                    int32_t maximum, int32_t kind) {
    // A script sees either 1 or an exception, never a status of 0 or an error number.
    if (measureDistanceChainStart(title, minimum, maximum, kind) != 0) {
        throw proxyExecuteExceptionC(mzComStringC("Error in measureDistanceChain"),
                                     mzComStringC("measureDistanceChain"), 1);
    }
    return 1;
}

mzComVariantC cadMeasureProxyC::MeasureEnd() {
    // The status is dropped: if measureEnd fails without writing a result, the script receives an
    // empty variant.
    mzComVariantC result;
    (void)measureEnd(result);
    return result;
}

int32_t cadMeasureProxyC::MeasureAbort() {
    // The two sides count success differently: status 0 from the CAD side becomes 1 for the
    // script, and any other status, such as 1, becomes 0.
    return measureAbort() == 0 ? 1 : 0;
}

int32_t cadMeasureProxyC::MeasureCallbackHandlerSet(mzIDispatchC handler) {
    // Replaces the previous handler. Locking, properties and updates all go to the one stored
    // here, so the catalogue has to set it before they can reach it; an empty object switches
    // updates off.
    m_handler = std::move(handler);
    return 1;
}

int32_t cadMeasureProxyC::MeasureConfigure() {
    // The base measureConfigure answers 0, so the script gets 1 unless a derived class overrides
    // it and reports a failure.
    return measureConfigure() == 0 ? 1 : 0;
}

} // namespace KivoCadXchg
