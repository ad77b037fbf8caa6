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

memoryPreparerC* g_forked = nullptr; // the one preparer with a helper, for the fork handlers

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

void memoryPreparerC::post(void* begin, std::size_t bytes) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_isUnavailable) {
        return;
    }
    if (!m_isStarted) {
        if (!startHelpers()) {
            m_isUnavailable = true; // no thread to be had: writers fault the pages in themselves
            return;
        }
        m_isStarted = true;
    }
    m_ranges.push_back({begin, bytes});
    m_posted.notify_one();
}

bool memoryPreparerC::startHelpers() {
    static const bool s_handlesForks = [this] {
        // A fork while the helper holds the lock must not leave it locked in the child, which
        // has no helper: the lock is held across the fork, and the child starts its own helper
        // when it needs one.
        g_forked = this;
        return ::pthread_atfork([] { g_forked->m_lock.lock(); }, [] { g_forked->m_lock.unlock(); },
                                [] {
                                    g_forked->m_isStarted = false;
                                    g_forked->m_ranges.clear();
                                    g_forked->m_lock.unlock();
                                }) == 0;
    }();
    if (!s_handlesForks) {
        return false;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned wanted = std::clamp(cores > 1 ? cores - 1 : 1, 1u, kMostHelpers);
    unsigned started = 0;
    for (; started < wanted; ++started) {
        try {
            // Detached: a helper sleeps between ranges and ends with the process.
            std::thread([this] { serve(); }).detach();
        } catch (const std::system_error&) {
            break; // fewer helpers: the writers fault in what they reach first
        }
    }
    return started != 0;
}

void memoryPreparerC::serve() {
    for (;;) {
        rangeC range{};
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_posted.wait(guard, [this] { return !m_ranges.empty(); });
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
