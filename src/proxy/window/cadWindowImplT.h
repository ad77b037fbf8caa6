// cadWindowImplT<I> and cadDocumentWindowImplT<I>, the implementation templates of the NX
// windows: public operations that call the protected hooks "on" + operation through the shared
// invokers, with the document window's defaults.
#pragma once

#include "proxies/cadExceptionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadWindowC.h"
#include "proxies/proxyInvokers.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>
#include <utility>

namespace KivoCadProxies {

/// The nine window operations over I (cadDocumentWindowC). Each runs its hook through an
/// invoker, so a hook's cadExceptionC reaches the caller as the script's execute error with its
/// own number, source and description. The object is its own script object. No hook has a body;
/// no state.
template <class I> class cadWindowImplT : public I {
public:
    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override {
        return invokeHookReturningObject(*this, &cadWindowImplT::onGetScriptingRoot);
    }
    bool IsValid() override { return invokeHookPlain(*this, &cadWindowImplT::onIsValid); }
    int32_t Close() override { return invokeHookReturningValue(*this, &cadWindowImplT::onClose); }
    int32_t Raise() override { return invokeHookReturningValue(*this, &cadWindowImplT::onRaise); }
    int32_t GetWindowType() override {
        return invokeHookReturningValue(*this, &cadWindowImplT::onGetWindowType);
    }
    int32_t GetX() override { return invokeHookReturningValue(*this, &cadWindowImplT::onGetX); }
    int32_t GetY() override { return invokeHookReturningValue(*this, &cadWindowImplT::onGetY); }
    int32_t GetWidth() override {
        return invokeHookReturningValue(*this, &cadWindowImplT::onGetWidth);
    }
    int32_t GetHeight() override {
        return invokeHookReturningValue(*this, &cadWindowImplT::onGetHeight);
    }

protected:
    virtual ProxyPtrT<cadScriptingRootC> onGetScriptingRoot() = 0;
    virtual bool onIsValid() = 0;
    virtual int32_t onClose() = 0;
    virtual int32_t onRaise() = 0;
    virtual int32_t onGetWindowType() = 0;
    virtual int32_t onGetX() = 0;
    virtual int32_t onGetY() = 0;
    virtual int32_t onGetWidth() = 0;
    virtual int32_t onGetHeight() = 0;
};

/// The four document-window operations over the window template, by the same invoker rule.
/// Defaults: GetWindowType answers 1 (a document window); SetActiveRepresentation fails
/// {-1, "Proxies", "Not Implemented"}; the other three hooks have no body.
template <class I> class cadDocumentWindowImplT : public cadWindowImplT<I> {
public:
    ProxyPtrT<cadDocumentC> GetDocument() override {
        return invokeHookReturningObject(*this, &cadDocumentWindowImplT::onGetDocument);
    }
    ProxyPtrT<cadModelRepresentationC> GetActiveRepresentation() override {
        return invokeHookReturningObject(*this, &cadDocumentWindowImplT::onGetActiveRepresentation);
    }
    /// The hook gets its own counted copy of the representation.
    int32_t SetActiveRepresentation(ProxyPtrT<cadModelRepresentationC> representation) override {
        return invokeMemberHook(*this, &cadDocumentWindowImplT::onSetActiveRepresentation,
                                std::move(representation));
    }
    int32_t Activate() override {
        return invokeHookReturningValue(*this, &cadDocumentWindowImplT::onActivate);
    }

protected:
    int32_t onGetWindowType() override { return kDocumentWindowType; }
    virtual ProxyPtrT<cadDocumentC> onGetDocument() = 0;
    virtual ProxyPtrT<cadModelRepresentationC> onGetActiveRepresentation() = 0;
    virtual int32_t onSetActiveRepresentation(ProxyPtrT<cadModelRepresentationC> representation) {
        representation.release();
        throw cadExceptionC(mzComStringC(u"Not Implemented"));
    }
    virtual int32_t onActivate() = 0;
};

} // namespace KivoCadProxies
