// cadCommandImplT<I>, the implementation template of the plug-in's commands: the parameter and
// result store kept in a catalogue command base ("iface.cadcommandbase") and reached by name,
// Clone through the hook onClone, and Execute with its notification protocol around the hook
// onExecute; with the end-of-server check of the template.
#pragma once

#include "proxy/commands/commandProtocol.h"

#include "proxies/cadCommandVBST.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadObjectFactoryVBSC.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// Derives from the script wrapper of I (its fourteen store operations forward by name to the
/// command base) and from the end-of-server check of the command template. The command base is
/// built through the catalogue's object factory when the command is made; what the factory
/// throws leaves the constructor. Scripts see the command itself. Calls run on the thread that
/// delivers them.
template <class I> class cadCommandImplT : public cadCommandVBST<I>, public endOfServerCheckC {
public:
    cadCommandImplT()
        : cadCommandVBST<I>(buildWithObjectFactory(mzComStringC(u"iface.cadcommandbase"))),
          endOfServerCheckC(observingTemplateE::Command) {}

    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    /// The hook's new command; its cadExceptionC reaches the script with its own values.
    ProxyPtrT<cadCommandC> Clone() final {
        return invokeHookReturningObject(*this, &cadCommandImplT::onClone);
    }
    /// The protocol of runCommandProtocol around onExecute.
    int32_t Execute() final {
        return static_cast<int32_t>(
            runCommandProtocol(this->m_script, [this]() { return onExecute(); }));
    }
    /// The catalogue's command base behind this command.
    const mzIDispatchC& commandBase() const { return this->m_script; }

protected:
    /// Throws cadExceptionC "Not Implemented".
    virtual ProxyPtrT<cadCommandC> onClone() {
        throw cadExceptionC(mzComStringC(u"Not Implemented"));
    }
    virtual uint32_t onExecute() = 0;
};

} // namespace KivoCadProxies
