// The background population of fresh memory (see memoryPreparerC.h).
#include "core/internal/memoryPreparerC.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

#include <pthread.h>
#include <sys/mman.h>

namespace metatree {

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14 and later
#endif

// False when the system does not know the request (an older kernel).
bool populateRange(void* begin, std::size_t bytes) {
    for (;;) {
        if (::madvise(begin, bytes, MADV_POPULATE_WRITE) == 0) {
            return true;
        }
        if (errno != EINTR && errno != EAGAIN) {
            return errno != EINVAL;
        }
    }
}

std::mutex g_startedLock;
std::vector<memoryPreparerC*> g_started; // preparers with helpers: fork handlers, unload

// Stops every preparer's helpers when the library is unloaded or the process exits: a helper
// must not outlive the code it runs.
struct unloadStopperC {
    ~unloadStopperC() {
        std::vector<memoryPreparerC*> started;
        {
            std::lock_guard<std::mutex> guard(g_startedLock);
            started = g_started;
        }
        for (memoryPreparerC* preparer : started) {
            preparer->stop();
        }
    }
} g_unloadStopper;

} // namespace

void* mapFreshAligned(std::size_t bytes, bool inHugePages) {
    constexpr std::size_t kAlign = std::size_t{2} << 20;
    void* mapped = ::mmap(nullptr, bytes + kAlign, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = (begin + kAlign - 1) & ~(kAlign - 1);
    if (aligned != begin) {
        ::munmap(mapped, aligned - begin);
    }
    ::munmap(reinterpret_cast<void*>(aligned + bytes), begin + kAlign - aligned);
    if (inHugePages) {
        (void)::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
    }
    return reinterpret_cast<void*>(aligned);
}

memoryPreparerC::~memoryPreparerC() {
    stop();
}

void memoryPreparerC::noteStarted(bool isStarted) {
    std::lock_guard<std::mutex> guard(g_startedLock);
    std::erase(g_started, this);
    if (isStarted) {
        g_started.push_back(this);
    }
}

void memoryPreparerC::beforeFork() {
    // A fork while a helper holds a lock must not leave it locked in the child, which has no
    // helper: the locks are held across the fork, and the child starts its own helpers when
    // it needs them.
    g_startedLock.lock();
    for (memoryPreparerC* preparer : g_started) {
        preparer->m_lock.lock();
    }
}

void memoryPreparerC::afterForkInParent() {
    for (memoryPreparerC* preparer : g_started) {
        preparer->m_lock.unlock();
    }
    g_startedLock.unlock();
}

void memoryPreparerC::afterForkInChild() {
    // The parent's helper objects are kept aside in the child, never joined nor destroyed.
    static auto* s_parentHelpers = new std::vector<std::thread>;
    for (memoryPreparerC* preparer : g_started) {
        for (std::thread& helper : preparer->m_helpers) {
            s_parentHelpers->push_back(std::move(helper));
        }
        preparer->m_helpers.clear();
        preparer->m_isStarted = false;
        preparer->m_ranges.clear();
        preparer->m_lock.unlock();
    }
    g_started.clear();
    g_startedLock.unlock();
}

void memoryPreparerC::stop() {
    std::vector<std::thread> helpers;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_isStopping = true;
        m_isUnavailable = true;
        m_ranges.clear();
        helpers.swap(m_helpers);
    }
    m_posted.notify_all();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    noteStarted(false);
}

void memoryPreparerC::post(void* begin, std::size_t bytes) {
    bool isFirst = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_isUnavailable) {
            return;
        }
        if (!m_isStarted) {
            if (!startHelpers()) {
                m_isUnavailable = true; // no thread to be had: writers fault pages in themselves
                return;
            }
            m_isStarted = true;
            isFirst = true;
        }
        m_ranges.push_back({begin, bytes});
        m_posted.notify_one();
    }
    if (isFirst) {
        noteStarted(true); // outside m_lock: the fork handlers take the list's lock first
    }
}

bool memoryPreparerC::startHelpers() {
    static const bool s_handlesForks =
        ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild) == 0;
    if (!s_handlesForks) {
        return false;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned wanted = std::clamp(cores > 1 ? cores - 1 : 1, 1u, kMostHelpers);
    unsigned started = 0;
    for (; started < wanted; ++started) {
        try {
            // A helper sleeps between ranges and ends when the preparer stops.
            m_helpers.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            break; // fewer helpers: the writers fault in what they reach first
        }
    }
    return started != 0;
}

void memoryPreparerC::serve() {
    (void)::pthread_setname_np(::pthread_self(), kHelperName);
    for (;;) {
        rangeC range{};
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_posted.wait(guard, [this] { return !m_ranges.empty() || m_isStopping; });
            if (m_isStopping) {
                return;
            }
            range = m_ranges.front();
            m_ranges.pop_front();
        }
        if (!populateRange(range.begin, range.bytes)) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_isUnavailable = true;
            m_ranges.clear();
        }
    }
}

} // namespace metatree
