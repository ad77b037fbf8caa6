// cadSelectionQueryCallbackImplT<I>, the implementation template of the plug-in's selection
// query callbacks: Execute calls the protected hook onExecute through the shared invoker, and
// the callback is its own script object.
#pragma once

#include "proxies/cadSelectionQueryC.h"
#include "proxies/proxyInvokers.h"

namespace KivoCadProxies {

/// Derives from I (cadSelectionQueryCallbackC); a hook's cadExceptionC reaches the script with
/// its own number, source and description. No state; the calling thread.
template <class I> class cadSelectionQueryCallbackImplT : public I {
public:
    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    mzComStringC Execute(ProxyPtrT<cadSelectionQueryC> query, mzComVariantC userData) final {
        return invokeMemberHook(*this, &cadSelectionQueryCallbackImplT::onExecute, std::move(query),
                                std::move(userData));
    }

protected:
    virtual mzComStringC onExecute(ProxyPtrT<cadSelectionQueryC> query, mzComVariantC userData) = 0;
};

} // namespace KivoCadProxies
