// cadEventVBST<I>: an event that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadEventC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards by name (failures
/// throw by the failure rule of script calls). Runs on the calling thread.
template <class I> class cadEventVBST : public I {
public:
    explicit cadEventVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    bool IsEnabled() override { return forwardCall<bool>(m_script, "IsEnabled"); }
    int32_t Enable() override { return forwardCall<int32_t>(m_script, "Enable"); }
    int32_t Disable() override { return forwardCall<int32_t>(m_script, "Disable"); }
    int32_t GetCountSubscriptions() override {
        return forwardCall<int32_t>(m_script, "GetCountSubscriptions");
    }
    int32_t AddSubscription(mzIDispatchC subscriber, mzComStringC method) override {
        return forwardCall<int32_t>(m_script, "AddSubscription", subscriber, method);
    }
    int32_t RemoveSubscription(int32_t subscription) override {
        return forwardCall<int32_t>(m_script, "RemoveSubscription", subscription);
    }
    /// Sends payload (an object value, holding no object when it is empty) to the subscribers.
    virtual int32_t NotifySubscribers(mzIDispatchC payload) {
        return forwardCall<int32_t>(m_script, "NotifySubscribers", payload);
    }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
