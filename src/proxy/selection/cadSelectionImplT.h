// cadSelectionImplT<I>, the implementation template of the plug-in's selections: public thunks
// that call protected hooks "on" + method name through the shared invokers, the selection itself
// as its script object, its type name and text, and the end-of-server check of the template.
#pragma once

#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadSelectionC.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"

#include <cstdint>

namespace KivoCadProxies {

/// The text of a selection: its GetObjectType, "{ Context: ", the context's ToString,
/// ", Component Path: ", GetComponentPath, ", Object: ", the object's ToString, " }". A
/// context or object that is missing, or whose reading fails, reads "(void)", and a path that
/// cannot be read reads empty: the text never throws, so an empty selection can be shown.
/// The parts are asked in the order GetContext, GetObject, GetComponentPath, GetObjectType.
mzComStringC selectionText(cadSelectionC& selection);

/// Derives from I (cadSelectionC) and from the end-of-server check of the selection template.
/// GetObjectType answers "cadSelectionC" and ToString selectionText; every other operation
/// calls its hook through the shared invoker, so a hook's cadExceptionC reaches the script
/// with its own number, source and description. GetComponentPathMatrix's default hook fails
/// {-1, "cadSelectionImplT::onGetComponentPathMatrix", "Implement me in a derived class!"}.
/// No state; the calling thread.
template <class I> class cadSelectionImplT : public I, public endOfServerCheckC {
public:
    cadSelectionImplT() : endOfServerCheckC(observingTemplateE::Selection) {}

    mzIDispatchC getScriptObject() override {
        return mzIDispatchC(static_cast<proxyObjectC*>(this));
    }
    bool IsValid() final { return invokeMemberHook(*this, &cadSelectionImplT::onIsValid); }
    mzComStringC GetObjectType() final { return mzComStringC(u"cadSelectionC"); }
    mzComStringC ToString() final { return selectionText(*this); }
    ProxyPtrT<cadModelRepresentationC> GetContext() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetContext);
    }
    int32_t SetContext(ProxyPtrT<cadModelRepresentationC> context) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetContext, std::move(context));
    }
    mzComVariantArrayC GetComponentPathList() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetComponentPathList);
    }
    mzComStringC GetComponentPath() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetComponentPath);
    }
    int32_t SetComponentPathList(mzComVariantArrayC pathList) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetComponentPathList,
                                std::move(pathList));
    }
    int32_t SetComponentPath(mzComStringC path) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetComponentPath, std::move(path));
    }
    ProxyPtrT<cadObjectC> GetObject() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetObject);
    }
    int32_t SetObject(ProxyPtrT<cadObjectC> object) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetObject, std::move(object));
    }
    vectorC3d<double> GetPoint() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetPoint);
    }
    int32_t SetPoint(vectorC3d<double> point) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetPoint, point);
    }
    int32_t SetHighlight(bool highlight) final {
        return invokeMemberHook(*this, &cadSelectionImplT::onSetHighlight, highlight);
    }
    matrixC4x4<double> GetComponentPathMatrix() final {
        return invokeMemberHook(*this, &cadSelectionImplT::onGetComponentPathMatrix);
    }

protected:
    virtual bool onIsValid() = 0;
    virtual ProxyPtrT<cadModelRepresentationC> onGetContext() = 0;
    virtual int32_t onSetContext(ProxyPtrT<cadModelRepresentationC> context) = 0;
    virtual mzComStringC onGetComponentPath() = 0;
    virtual mzComVariantArrayC onGetComponentPathList() = 0;
    virtual int32_t onSetComponentPath(mzComStringC path) = 0;
    virtual int32_t onSetComponentPathList(mzComVariantArrayC pathList) = 0;
    virtual ProxyPtrT<cadObjectC> onGetObject() = 0;
    virtual int32_t onSetObject(ProxyPtrT<cadObjectC> object) = 0;
    virtual vectorC3d<double> onGetPoint() = 0;
    virtual int32_t onSetPoint(vectorC3d<double> point) = 0;
    virtual int32_t onSetHighlight(bool highlight) = 0;
    /// Fails: a selection of this template has no path matrix unless a derived class gives one.
    virtual matrixC4x4<double> onGetComponentPathMatrix() {
        throw cadExceptionC(-1, mzComStringC(u"cadSelectionImplT::onGetComponentPathMatrix"),
                            mzComStringC(u"Implement me in a derived class!"));
    }
};

} // namespace KivoCadProxies
