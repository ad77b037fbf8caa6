// The module's binding of the remoting engine: the engine cell, lock and start count, the
// counted start and stop, the wait through the engine's pump and the release at unload.
#include "runtime/com/mzComEngine.h"

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComServerStateEventC.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/base/moduleCleanup.h"
#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzTicketRWLockC.h"

#include "os/osThread.h"

namespace {

constexpr int32_t kEngineCleanupPriority = -30000;

// The engine object as the core library handed it out; empty until bound and again after
// the engine was released. Changed only under g_engineLock.
mzComCellS g_engineCell{};
mzCriticalSectionC g_engineLock{};
int32_t g_startCount = 0;         // guarded by g_engineLock
bool g_cleanupRegistered = false; // guarded by g_engineLock
coreSymbolCellT g_getterSymbol{nullptr};

mzIComEngine* engineObject() {
    return static_cast<mzIComEngine*>(mzComCellGet(g_engineCell));
}

// The engine's pump for this thread; false (nothing run) when there is no engine.
bool pumpEngine(uint32_t milliseconds, uint32_t flags, void* context, uint32_t* result) {
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return false;
    }
    *result = engine->pump(milliseconds, flags, context);
    return true;
}

// What the ticket locks wait with while the engine is bound; without it they sleep.
bool ticketLockWait(uint32_t milliseconds) {
    uint32_t result = 0;
    return pumpEngine(milliseconds, 0, nullptr, &result);
}

// Takes the observer list back, empties the cell, lets the engine forget it and drops the
// module's reference. Called with the engine lock held and the cell set.
void releaseEngine() {
    mzIComEngine* engine = engineObject();
    engine->detachServerStateList(&serverStateList());
    mzIUnknown* reference = mzComCellDetach(g_engineCell);
    mzTicketRWLockC::setWaitFunction(nullptr);
    engine->forgetCell(&g_engineCell);
    reference->Release();
}

// The unload clean-up: the engine goes whatever the start count, and the lock with it.
void releaseEngineAtUnload() {
    {
        mzCriticalSectionGuardC guard(&g_engineLock);
        if (mzComCellGet(g_engineCell) != nullptr) {
            releaseEngine();
        }
        g_startCount = 0;
        // An engine bound again after this gets a clean-up of its own.
        g_cleanupRegistered = false;
    }
    criticalSectionDelete(&g_engineLock);
}

// Binds the engine into the empty cell; false when the core library offers none. Called with
// the engine lock held.
bool bindEngine() {
    if (!bindCoreSymbol("mzComGetEngineRemote", &g_getterSymbol)) {
        return false;
    }
    mzComPtrT<mzIUnknown> bound;
    const auto getter = reinterpret_cast<mzComGetEngineRemoteFn>(g_getterSymbol.load());
    if (getter(&bound) != 0 || !bound.isValid()) {
        return false;
    }
    mzComCellAssign(g_engineCell, bound.get());
    if (!g_cleanupRegistered) {
        g_cleanupRegistered = true;
        registerModuleCleanup(&releaseEngineAtUnload, kEngineCleanupPriority);
    }
    mzTicketRWLockC::setWaitFunction(&ticketLockWait);
    return true;
}

} // namespace

uint32_t mzComGetEngineRemote(mzComCellS& out) {
    mzComPtrT<mzIComEngine> newlyBound;
    uint32_t result = 0;
    {
        mzCriticalSectionGuardC guard(&g_engineLock);
        if (mzComCellGet(g_engineCell) == nullptr) {
            if (!bindEngine()) {
                return 1;
            }
            newlyBound = engineObject();
        }
        if (engineObject()->QueryInterface(mzIIDSOf<mzIComEngine>(), out) != 0) {
            mzComCellReset(out);
            result = 1;
        }
    }
    // Handing the list over may run observers, which use the engine themselves.
    if (newlyBound.isValid()) {
        newlyBound->attachServerStateList(&serverStateList());
    }
    return result;
}

uint32_t mzComStartEngine(uint32_t flags) {
    mzCriticalSectionGuardC guard(&g_engineLock);
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return 1;
    }
    if (g_startCount > 0) {
        ++g_startCount;
        return 1;
    }
    // Only a start that worked is counted, so a failed one is tried again by the next call.
    const uint32_t result = engine->startServer(&g_engineCell, flags);
    if (result == 0) {
        g_startCount = 1;
    }
    return result;
}

uint32_t mzComStopEngine() {
    mzCriticalSectionGuardC guard(&g_engineLock);
    if (g_startCount == 0) {
        return 1;
    }
    --g_startCount;
    if (g_startCount != 0 || mzComCellGet(g_engineCell) == nullptr) {
        return 1;
    }
    releaseEngine();
    return 0;
}

uint32_t mzComEngineWait(uint32_t milliseconds, uint32_t flags, void* context) {
    uint32_t result = 1;
    if (!pumpEngine(milliseconds, flags, context, &result)) {
        osSleep(milliseconds);
    }
    return result;
}
