// The implementation templates of the geometry collections: each public method of cadGeometryC
// but the geometry type (the kind's constant) is a thunk that calls the protected hook "on" +
// method name through the invoker, so a hook's cadExceptionC reaches the script with its code,
// source and description.
#pragma once

#include "proxies/KivoCadProxiesCPP.h"
#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"

namespace KivoCadProxies {

/// The collection level over cadObjectImplT<I>: GetObjectType answers "cadGeometryC";
/// GetGeometryType stays the interface kind's constant. No state.
template <class I> class cadGeometryImplT : public cadObjectImplT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadGeometryC"); }
    ProxyPtrT<cadObjectC> GetOwner() override {
        return invokeMemberHook(*this, &cadGeometryImplT::onGetOwner);
    }
    proxyListT<cadGeometryItemC> GetItems() override {
        return invokeMemberHook(*this, &cadGeometryImplT::onGetItems);
    }
    proxyListT<cadVertexC> GetVertices() override {
        return invokeMemberHook(*this, &cadGeometryImplT::onGetVertices);
    }
    proxyListT<cadEdgeC> GetEdges() override {
        return invokeMemberHook(*this, &cadGeometryImplT::onGetEdges);
    }
    proxyListT<cadFaceC> GetFaces() override {
        return invokeMemberHook(*this, &cadGeometryImplT::onGetFaces);
    }

protected:
    virtual ProxyPtrT<cadObjectC> onGetOwner() = 0;
    virtual proxyListT<cadGeometryItemC> onGetItems() = 0;
    virtual proxyListT<cadVertexC> onGetVertices() = 0;
    virtual proxyListT<cadEdgeC> onGetEdges() = 0;
    virtual proxyListT<cadFaceC> onGetFaces() = 0;
};

/// The two kinds add nothing to the collection level.
template <class I> using cadFeatureDefinitionGeometryImplT = cadGeometryImplT<I>;
template <class I> using cadModelRepresentationGeometryImplT = cadGeometryImplT<I>;

} // namespace KivoCadProxies
