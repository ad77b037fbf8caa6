// Thread references and thread start: value types over the platform's threads, and queries
// about the calling thread and about other threads and processes by id.
#pragma once

#include "os/osThread.h"

#include <cstdint>

// A reference to a thread: its handle (shared by copies) and its id (0 = not set). Used by one
// thread at a time; sharing one reference between threads needs outside locking.
class mzThreadRefC {
public:
    mzThreadRefC() = default;
    // A reference over a handle, id 0.
    explicit mzThreadRefC(osThreadHandle handle) : m_handle(std::move(handle)) {}

    // A reference to the calling thread, with its handle and id.
    static mzThreadRefC current();

    // Equal when the ids are equal.
    bool operator==(const mzThreadRefC& other) const { return m_id == other.m_id; }

    uint32_t id() const { return m_id; }
    void clear();
    // True while there is a handle and the thread has not finished.
    bool isRunning() const;
    // True when the thread is running and is the calling thread.
    bool isCurrentThread() const;
    // Waits without time limit until the thread has ended, stores its exit code when asked,
    // drops the handle and answers true. Answers false without a handle, and for the calling
    // thread's own reference (a wait that could never end), keeping the handle.
    bool wait(uint32_t* exitCode = nullptr);
    // Forced termination is not offered: it would skip the thread's clean-up. Answers false.
    bool terminate();
    void closeHandle() { m_handle.reset(); }

    static uint32_t currentThreadId() { return osCurrentThreadId(); }
    static bool isCallingThread(uint32_t threadId) { return threadId == osCurrentThreadId(); }
    static uint32_t currentProcessId() { return osCurrentProcessId(); }
    static void sleep(uint32_t milliseconds) { osSleep(milliseconds); }
    static bool isThreadAlive(uint32_t threadId) { return osIsThreadAlive(threadId); }
    static bool isProcessAlive(uint32_t processId) { return osIsProcessAlive(processId); }
    // Ends the calling thread with the exit code (its stack is unwound).
    [[noreturn]] static void exitCurrentThread(uint32_t exitCode) { osExitThread(exitCode); }

protected:
    osThreadHandle m_handle;
    uint32_t m_id = 0;
};

// Runs function(argument) on a new thread; its result becomes the thread's exit code.
using mzThreadFunctionT = uint32_t (*)(uint64_t argument);

// A thread reference that can start its thread.
class mzThreadStarterC : public mzThreadRefC {
public:
    // Answers false, starting nothing, when the starter already holds a handle or the
    // platform refuses to create the thread; otherwise starts it at once and answers true.
    bool start(mzThreadFunctionT function, uint64_t argument);
};
