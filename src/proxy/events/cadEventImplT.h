// cadEventImplT<I>, the implementation template of the plug-in's events: subscriptions kept in a
// catalogue event base ("iface.cadeventbase") and reached by name, the enabled state through
// the hooks onIsEnabled, onEnable and onDisable; with the end-of-server check of the template.
#pragma once

#include "proxies/cadEventVBST.h"
#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// Derives from the script wrapper of I (subscriptions and NotifySubscribers forward to the
/// event base, built through the catalogue's object factory when the event is made; what the
/// factory throws leaves the constructor) and from the end-of-server check of the event
/// template. Scripts see the event itself. A cadExceptionC of a hook reaches the script with its
/// own values. Calls run on the thread that delivers them.
template <class I> class cadEventImplT : public cadEventVBST<I>, public endOfServerCheckC {
public:
    cadEventImplT()
        : cadEventVBST<I>(buildWithObjectFactory(mzComStringC(u"iface.cadeventbase"))),
          endOfServerCheckC(observingTemplateE::Event) {}

    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    bool IsEnabled() final { return invokeHookPlain(*this, &cadEventImplT::onIsEnabled); }
    int32_t Enable() final { return invokeHookReturningValue(*this, &cadEventImplT::onEnable); }
    int32_t Disable() final { return invokeHookReturningValue(*this, &cadEventImplT::onDisable); }

protected:
    virtual bool onIsEnabled() = 0;
    virtual int32_t onEnable() = 0;
    virtual int32_t onDisable() = 0;
};

} // namespace KivoCadProxies
