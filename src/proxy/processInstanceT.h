// processInstanceT<T>, the one process-wide instance of a manager of the NX session (option,
// event and command managers): made on first use, handed out as new references, emptied at
// teardown.
#pragma once

#include "runtime/com/proxyObjectC.h"

#include <mutex>
#include <utility>

namespace KivoCadProxies::UGNX {

/// A guarded counted pointer. The manager is made and released outside the guard, since both
/// call the catalogue. Any thread; first use must not race with teardown.
template <class T> class processInstanceT {
public:
    /// The stored manager, else a new one from make() stored (what make throws reaches the
    /// caller and nothing is stored); a new reference to it.
    template <class Make> ProxyPtrT<T> getOrMake(Make&& make) {
        {
            const std::lock_guard guard(m_lock);
            if (m_value) {
                return m_value;
            }
        }
        ProxyPtrT<T> made = make();
        const std::lock_guard guard(m_lock);
        if (!m_value) {
            m_value = std::move(made);
        }
        return m_value;
    }
    /// A new reference to the stored manager, or null.
    ProxyPtrT<T> current() {
        const std::lock_guard guard(m_lock);
        return m_value;
    }
    /// Empties the store and hands its manager to the caller (null when empty).
    ProxyPtrT<T> take() {
        const std::lock_guard guard(m_lock);
        return std::move(m_value);
    }

private:
    std::mutex m_lock; // guards m_value
    ProxyPtrT<T> m_value;
};

} // namespace KivoCadProxies::UGNX
