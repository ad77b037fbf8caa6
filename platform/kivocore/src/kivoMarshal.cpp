// The system marshaller's call to a creator thread: the call is queued for that thread and runs
// inside its pump of the engine; the caller waits for its end and meanwhile runs the work
// queued for itself, or, with the no-wait flag, leaves a call with copies of its values behind.

#include "internal/kivoEngine.h"

#include "internal/kivoStringService.h"
#include "internal/kivoVariantService.h"
#include "kivocore/mzIDispatch.h"
#include "os/osThread.h"

#include <atomic>
#include <limits>
#include <new>

namespace {

// How often a waiting caller looks whether the thread it waits for still runs.
constexpr uint32_t kAliveCheckMs = 50;

// A call whose caller waits: it refers to the caller's values, which live until the end.
struct waitedCallS {
    mzIDispatch* m_target;
    const mzComStringC* m_name;
    uint32_t m_flags;
    const mzComVariantArrayC* m_arguments;
    mzComVariantC* m_result;
    mzComCellS* m_error;
    uint32_t m_thread;
    uint32_t m_code = 1;
    std::atomic<bool> m_done{false};
    bool m_withdrawn = false;
};

void runWaited(void* context) {
    auto* call = static_cast<waitedCallS*>(context);
    call->m_code = call->m_target->invokeByName(*call->m_name, call->m_flags, *call->m_arguments,
                                                *call->m_result, *call->m_error);
    kivoEngineSignal(call->m_done);
}

// False once the thread waited for has ended with the call still queued (it is taken back).
bool stillWaiting(void* context) {
    auto* call = static_cast<waitedCallS*>(context);
    if (osIsThreadAlive(call->m_thread) || !kivoEngineWithdraw(call->m_thread, call)) {
        return true;
    }
    call->m_withdrawn = true;
    return false;
}

// A call nobody waits for: it owns its target reference and copies of the name and arguments.
struct leftCallS {
    mzIDispatch* m_target;
    mzStringHandle m_name = 0;
    mzVariantArrayHandle m_arguments = 0;
    uint32_t m_flags;
};

void freeLeftCall(leftCallS* call) {
    if (call->m_name != 0) {
        (void)kivoStringService()->destroy(&call->m_name);
    }
    if (call->m_arguments != 0) {
        (void)kivoVariantArrayService()->destroy(&call->m_arguments);
    }
    call->m_target->Release();
    delete call;
}

// The plug-in's value classes are one handle each, so a handle cell is read as one of them.
void runLeft(void* context) {
    auto* call = static_cast<leftCallS*>(context);
    mzVariantHandle result = 0;
    mzComCellS error;
    (void)call->m_target->invokeByName(
        reinterpret_cast<const mzComStringC&>(call->m_name), call->m_flags,
        reinterpret_cast<const mzComVariantArrayC&>(call->m_arguments),
        reinterpret_cast<mzComVariantC&>(result), error);
    if (result != 0) {
        (void)kivoVariantService()->destroy(&result);
    }
    if (error.pointer != nullptr) {
        error.pointer->Release();
    }
    freeLeftCall(call);
}

uint32_t leaveCall(uint32_t thread, mzIDispatch* target, const mzComStringC& name, uint32_t flags,
                   const mzComVariantArrayC& arguments) {
    auto* call = new (std::nothrow) leftCallS{target, 0, 0, flags};
    if (call == nullptr) {
        return 1;
    }
    target->AddRef();
    const mzStringHandle nameHandle = *mzHandleCellOf(name);
    const mzVariantArrayHandle argumentsHandle = *mzHandleCellOf(arguments);
    if ((nameHandle != 0 && kivoStringService()->copy(nameHandle, &call->m_name) != 0) ||
        (argumentsHandle != 0 &&
         kivoVariantArrayService()->copy(argumentsHandle, &call->m_arguments) != 0)) {
        freeLeftCall(call);
        return 1;
    }
    kivoEnginePost(thread, &runLeft, call);
    return 0;
}

} // namespace

uint32_t kivoMarshal(uint64_t creatorThread, const mzComCellS& object, const mzComStringC& name,
                     uint32_t flags, const mzComVariantArrayC& arguments, mzComVariantC& result,
                     mzComCellS& error) {
    auto* target = static_cast<mzIDispatch*>(object.pointer);
    if (target == nullptr || creatorThread == 0 ||
        creatorThread > std::numeric_limits<uint32_t>::max()) {
        return 1;
    }
    const auto thread = static_cast<uint32_t>(creatorThread);
    if (thread == osCurrentThreadId()) {
        return target->invokeByName(name, flags, arguments, result, error);
    }
    if (!osIsThreadAlive(thread)) {
        return 1;
    }
    if ((flags & kDispatchAsync) != 0) {
        return leaveCall(thread, target, name, flags, arguments);
    }
    waitedCallS call{target, &name, flags, &arguments, &result, &error, thread};
    kivoEnginePost(thread, &runWaited, &call);
    kivoEngineRunUntil(call.m_done, kAliveCheckMs, &stillWaiting, &call);
    return call.m_withdrawn ? 1 : call.m_code;
}
