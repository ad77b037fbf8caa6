// Thread references and the thread starter over the platform's thread handles.

#include "runtime/base/mzThreadRefC.h"

// Ties a platform thread handle to a thread id and answers questions from the pair. The handle
// tells whether the thread still runs, while the id tells which thread it is. A successful wait()
// gives up the handle but keeps the id, so the reference still compares equal to others of that
// thread.
mzThreadRefC mzThreadRefC::current() {
    mzThreadRefC reference(osCurrentThread());
    reference.m_id = osCurrentThreadId();
    return reference;
}

void mzThreadRefC::clear() {
    m_handle.reset();
    m_id = 0;
}

bool mzThreadRefC::isRunning() const {
    return m_handle && !osHasThreadFinished(m_handle);
}

// The running check comes first because the id outlives the handle after wait() or closeHandle().
bool mzThreadRefC::isCurrentThread() const {
    return isRunning() && m_id == osCurrentThreadId();
}

bool mzThreadRefC::wait(uint32_t* exitCode) {
    if (!osWaitForThread(m_handle, exitCode)) {
        return false;
    }
    m_handle.reset();
    return true;
}

bool mzThreadRefC::terminate() {
    return false;
}

bool mzThreadStarterC::start(mzThreadFunctionT function, uint64_t argument) {
    // A held handle blocks a second start even after its thread has finished; wait(), clear() or
    // closeHandle() must drop it first.
    if (m_handle) {
        return false;
    }
    uint32_t threadId = 0;
    osThreadHandle thread = osStartThread(function, argument, &threadId);
    if (!thread) {
        return false;
    }
    m_handle = std::move(thread);
    m_id = threadId;
    return true;
}
