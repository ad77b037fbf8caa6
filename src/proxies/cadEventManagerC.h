// cadEventManagerC, the register of a CAD instance's events by name and of its options.
#pragma once

#include "proxies/cadEventC.h"
#include "proxies/cadOptionManagerC.h"

#include "runtime/com/mzComVariantArrayC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The event manager interface. Abstract; no state. GetEventNames has no method-table row
/// (scripts cannot call it on a native manager).
class cadEventManagerC : public proxyInterfaceT<cadEventManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t GetCountEvents() = 0;
    virtual mzComVariantArrayC GetEventNames() = 0;
    virtual ProxyPtrT<cadEventC> GetEvent(mzComStringC name) = 0;
    virtual int32_t RegisterEvent(mzComStringC name, ProxyPtrT<cadEventC> event) = 0;
    virtual int32_t UnregisterEvent(mzComStringC name) = 0;
    virtual int32_t DisableEvent(mzComStringC name) = 0;
    virtual int32_t EnableEvent(mzComStringC name) = 0;
    virtual int32_t DisableAllEvents() = 0;
    virtual int32_t EnableAllEvents() = 0;
    virtual int32_t RegisterCadOptions(ProxyPtrT<cadOptionManagerC> options) = 0;
    virtual int32_t UnregisterCadOptions() = 0;
};

/// Null for an empty script, a native manager itself, else a new cadEventManagerVBST.
template <>
ProxyPtrT<cadEventManagerC> wrapScriptObject<cadEventManagerC>(const mzIDispatchC& script);
ProxyPtrT<cadEventManagerC> variantToEventManager(const mzComVariantC& variant);

} // namespace KivoCadProxies
