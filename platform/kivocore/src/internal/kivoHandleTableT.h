// The handle tables of the core library's value services: objects keyed by handles that are
// never handed out twice, so a freed or invented handle is recognised instead of used.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

// Objects of type T by handle. Handles count up in steps of 2 from an odd start chosen per
// service, so handles of different services do not meet. Any thread may call; an object
// itself is used by one thread at a time (the services' contract), and stays alive for a
// caller that holds it while another thread removes its handle.
template <class T> class kivoHandleTableT {
public:
    explicit kivoHandleTableT(uint64_t first) : m_next(first) {}
    kivoHandleTableT(const kivoHandleTableT&) = delete;
    kivoHandleTableT& operator=(const kivoHandleTableT&) = delete;

    uint64_t add(std::shared_ptr<T> object) {
        std::lock_guard guard(m_lock);
        const uint64_t handle = m_next;
        m_next += 2;
        m_objects.emplace(handle, std::move(object));
        return handle;
    }

    // The object of a handle; null for 0 and for a handle that is no live object (a misuse).
    std::shared_ptr<T> find(uint64_t handle) {
        std::lock_guard guard(m_lock);
        const auto it = m_objects.find(handle);
        if (it == m_objects.end()) {
            countMisuse(handle);
            return nullptr;
        }
        return it->second;
    }

    // False (a misuse) when the handle is no live object.
    bool remove(uint64_t handle) {
        std::shared_ptr<T> removed; // destroyed outside the lock
        std::lock_guard guard(m_lock);
        const auto it = m_objects.find(handle);
        if (it == m_objects.end()) {
            countMisuse(handle);
            return false;
        }
        removed = std::move(it->second);
        m_objects.erase(it);
        return true;
    }

    uint64_t live() {
        std::lock_guard guard(m_lock);
        return m_objects.size();
    }
    uint64_t misuses() const { return m_misuses.load(); }

private:
    void countMisuse(uint64_t handle) {
        if (handle != 0) {
            ++m_misuses;
        }
    }

    std::mutex m_lock;
    std::unordered_map<uint64_t, std::shared_ptr<T>> m_objects;
    uint64_t m_next;
    std::atomic<uint64_t> m_misuses{0};
};
