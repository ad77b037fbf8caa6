// The owner target's script methods, its class record and its handlers.

#include "link/ownerTargetC.h"

#include "link/remoteCadConnectionCallbackC.h"

#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

// The names in this table are the ones the catalogue calls by. "InsertHandler" and "CancelHandler"
// must stay equal to the values that remoteCadConnectionCallbackC::setUp stores in the
// connection's handler properties. The table ends with proxyMethodEnd, and both statics last
// beyond the call because a pointer to the record is handed out.
const proxyClassInfo* ownerTargetC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&ownerTargetC::insertHandler>("InsertHandler"),
        proxyMethod<&ownerTargetC::cancelHandler>("CancelHandler"),
        proxyMethod<&ownerTargetC::updateHandler>("UpdateHandler"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("ownerTargetC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

ownerTargetC::ownerTargetC(remoteCadConnectionCallbackC* callback, int32_t anyThread)
    : m_callback(callback) {
    MZ_LOG_TRACE("ownerTargetC::ctor");
    if (anyThread != 0) {
        setAnyThread();
    }
}

ownerTargetC::~ownerTargetC() {
    MZ_LOG_TRACE("ownerTargetC::dtor");
}

int32_t ownerTargetC::insertHandler(mzIDispatchC item) {
    MZ_TRACE_FRAME("InsertHandler");
    // Loaded once into a local, so the null test and the call use the same pointer even when
    // detach runs on another thread between them.
    remoteCadConnectionCallbackC* callback = m_callback.load();
    const int32_t result = callback != nullptr ? callback->insertHandler(item) : 0;
    // Counted after the callback has returned, so a waiting loop that sees the new count knows the
    // item was already handled. A detached target counts too.
    m_inserts.fetch_add(1);
    return result;
}

int32_t ownerTargetC::cancelHandler(mzIDispatchC item) {
    MZ_TRACE_FRAME("CancelHandler");
    remoteCadConnectionCallbackC* callback = m_callback.load();
    const int32_t result = callback != nullptr ? callback->cancelHandler(item) : 0;
    m_cancels.fetch_add(1);
    return result;
}

// Updates are not counted, so an update does not end waitRemoteCadConnectionComplete.
int32_t ownerTargetC::updateHandler(mzIDispatchC item) {
    MZ_TRACE_FRAME("UpdateHandler");
    remoteCadConnectionCallbackC* callback = m_callback.load();
    return callback != nullptr ? callback->updateHandler(item) : 0;
}

} // namespace KivoCadXchg
