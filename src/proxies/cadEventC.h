// cadEventC, one named notification of the scripting model to which scripts subscribe, which
// can be enabled and disabled and whose source notifies the subscribers.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The event interface. Abstract; no state (subscriptions are the catalogue's).
class cadEventC : public proxyInterfaceT<cadEventC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual bool IsEnabled() = 0;
    virtual int32_t Enable() = 0;
    virtual int32_t Disable() = 0;
    virtual int32_t GetCountSubscriptions() = 0;
    virtual int32_t AddSubscription(mzIDispatchC subscriber, mzComStringC method) = 0;
    virtual int32_t RemoveSubscription(int32_t subscription) = 0;
};

/// Null for an empty script, a native event itself, else a new cadEventVBST.
template <> ProxyPtrT<cadEventC> wrapScriptObject<cadEventC>(const mzIDispatchC& script);
ProxyPtrT<cadEventC> variantToEvent(const mzComVariantC& variant);

} // namespace KivoCadProxies
