// Threads of os/osThread.h over POSIX threads. A thread's state block carries an explicit
// finished flag, so that no exit code value can make an ended thread look alive.

#include "os/osThread.h"

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <unistd.h>

struct osThreadS {
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint32_t m_threadId = 0;
    bool m_finished = false;
    uint32_t m_exitCode = 0;
    // Only for threads started here: joined once by a waiter, or detached when the last
    // handle goes without a wait.
    pthread_t m_thread{};
    bool m_joinable = false;
    bool m_joinClaimed = false;
    bool m_joined = false;

    ~osThreadS() {
        if (m_joinable && !m_joinClaimed) {
            pthread_detach(m_thread);
        }
    }
};

namespace {

void markFinished(osThreadS& thread) {
    std::lock_guard<std::mutex> lock(thread.m_mutex);
    thread.m_finished = true;
    thread.m_changed.notify_all();
}

// The calling thread's state; its destructor runs when the thread ends, however it ends.
struct currentThreadHolderS {
    osThreadHandle m_handle;
    ~currentThreadHolderS() {
        if (m_handle) {
            markFinished(*m_handle);
        }
    }
};

thread_local currentThreadHolderS t_current;

struct startBlockS {
    osThreadHandle m_thread;
    osThreadRoutine m_routine;
    uint64_t m_argument;
};

void* startRoutine(void* raw) {
    std::unique_ptr<startBlockS> block(static_cast<startBlockS*>(raw));
    osThreadS& thread = *block->m_thread;
    t_current.m_handle = block->m_thread;
    {
        // The kernel id is known only inside the thread; the starter waits for it.
        std::lock_guard<std::mutex> lock(thread.m_mutex);
        thread.m_threadId = osCurrentThreadId();
        thread.m_changed.notify_all();
    }
    uint32_t exitCode = block->m_routine(block->m_argument);
    {
        std::lock_guard<std::mutex> lock(thread.m_mutex);
        thread.m_exitCode = exitCode;
    }
    markFinished(thread);
    return nullptr;
}

// pthread_join returns once the ending thread has cleared its id, a moment before the kernel
// takes its task away: a thread waited for is gone for every later question (osIsThreadAlive
// too), as a waited-for thread is on Windows. Bounded: a task the kernel keeps longer is given up
// on.
void awaitTaskGone(uint32_t threadId) {
    const std::string task = "/proc/self/task/" + std::to_string(threadId);
    for (int tries = 0; tries < 100000 && access(task.c_str(), F_OK) == 0; ++tries) {
        sched_yield();
    }
}

} // namespace

uint32_t osCurrentThreadId() {
    // Asked once per thread: the system's own call reads it without entering the kernel, and
    // callers ask on every cached lookup.
    thread_local const uint32_t id = static_cast<uint32_t>(gettid());
    return id;
}

uint32_t osCurrentProcessId() {
    return static_cast<uint32_t>(getpid());
}

void osSleep(uint32_t milliseconds) {
    timespec remaining{static_cast<time_t>(milliseconds / 1000),
                       static_cast<decltype(timespec::tv_nsec)>(milliseconds % 1000) * 1000000};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

bool osIsThreadAlive(uint32_t threadId) {
    if (threadId == 0) {
        return false;
    }
    std::string task = "/proc/self/task/" + std::to_string(threadId);
    return access(task.c_str(), F_OK) == 0;
}

bool osIsProcessAlive(uint32_t processId) {
    if (processId == 0) {
        return false;
    }
    return kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

osThreadHandle osStartThread(osThreadRoutine routine, uint64_t argument, uint32_t* threadId) {
    auto thread = std::make_shared<osThreadS>();
    auto* block = new startBlockS{thread, routine, argument};
    std::unique_lock<std::mutex> lock(thread->m_mutex);
    if (pthread_create(&thread->m_thread, nullptr, startRoutine, block) != 0) {
        delete block;
        return nullptr;
    }
    thread->m_joinable = true;
    thread->m_changed.wait(lock, [&] { return thread->m_threadId != 0; });
    if (threadId != nullptr) {
        *threadId = thread->m_threadId;
    }
    return thread;
}

osThreadHandle osCurrentThread() {
    if (!t_current.m_handle) {
        auto thread = std::make_shared<osThreadS>();
        thread->m_threadId = osCurrentThreadId();
        t_current.m_handle = thread;
    }
    return t_current.m_handle;
}

bool osHasThreadFinished(const osThreadHandle& thread) {
    if (!thread) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thread->m_mutex);
    return thread->m_finished;
}

bool osWaitForThread(const osThreadHandle& thread, uint32_t* exitCode) {
    if (!thread || thread == t_current.m_handle) {
        return false;
    }
    std::unique_lock<std::mutex> lock(thread->m_mutex);
    thread->m_changed.wait(lock, [&] { return thread->m_finished; });
    if (thread->m_joinable && !thread->m_joinClaimed) {
        // Joined outside the lock: the ending thread still takes it to mark itself finished.
        thread->m_joinClaimed = true;
        lock.unlock();
        pthread_join(thread->m_thread, nullptr);
        awaitTaskGone(thread->m_threadId);
        lock.lock();
        thread->m_joined = true;
        thread->m_changed.notify_all();
    }
    thread->m_changed.wait(lock, [&] { return !thread->m_joinable || thread->m_joined; });
    if (exitCode != nullptr) {
        *exitCode = thread->m_exitCode;
    }
    return true;
}

void osExitThread(uint32_t exitCode) {
    osThreadHandle thread = osCurrentThread();
    {
        std::lock_guard<std::mutex> lock(thread->m_mutex);
        thread->m_exitCode = exitCode;
    }
    pthread_exit(nullptr);
}
