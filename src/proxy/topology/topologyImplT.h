// The implementation templates of the topology interfaces: items, vertices, edges with their
// kinds and faces with their kinds. Each public method of a kind is a thunk that calls the
// protected hook "on" + method name through an invoker, so a hook's cadExceptionC reaches the
// script with its code, source and description; the lists use invokeHookReturningProxyList.
#pragma once

#include "proxies/KivoCadProxiesCPP.h"
#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemC.h"

namespace KivoCadProxies {

/// The list invoker of the topology objects: hook on object by the invoker rule, its list
/// handed on.
template <class T, class X>
proxyListT<X> invokeHookReturningProxyList(T& object, proxyListT<X> (T::*hook)()) {
    return invokeMemberHook(object, hook);
}

// A row of a kind's table as a thunk over its hook, and as the hook itself (pure). kvImpl names
// the template that expands them.
#define KV_TOPOLOGY_THUNK_X(R, Name, PARAMS, ARGS, VIA)                                            \
    R Name PARAMS override {                                                                       \
        return invokeMemberHook(*this, &kvImpl::on##Name);                                         \
    }
#define KV_TOPOLOGY_HOOK_X(R, Name, PARAMS, ARGS, VIA) virtual R on##Name PARAMS = 0;

/// The item level: GetObjectType answers "cadGeometryItemC". GetGeometryItemType stays the
/// implementation's constant. No state.
template <class I> class cadGeometryItemImplT : public cadObjectImplT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadGeometryItemC"); }
};

/// A vertex: GetX, GetY, GetZ through onGetX, onGetY, onGetZ.
template <class I> class cadVertexImplT : public cadGeometryItemImplT<I> {
    using kvImpl = cadVertexImplT;

public:
    CAD_VERTEX_ROWS(KV_TOPOLOGY_THUNK_X, KV_TOPOLOGY_THUNK_X)

protected:
    CAD_VERTEX_ROWS(KV_TOPOLOGY_HOOK_X, KV_TOPOLOGY_HOOK_X)
};

/// An edge: GetFaces and GetVertices through the list invoker; GetEdgeType stays the
/// implementation's constant.
template <class I> class cadEdgeImplT : public cadGeometryItemImplT<I> {
public:
    proxyListT<cadFaceC> GetFaces() override {
        return invokeHookReturningProxyList(*this, &cadEdgeImplT::onGetFaces);
    }
    proxyListT<cadVertexC> GetVertices() override {
        return invokeHookReturningProxyList(*this, &cadEdgeImplT::onGetVertices);
    }

protected:
    virtual proxyListT<cadFaceC> onGetFaces() = 0;
    virtual proxyListT<cadVertexC> onGetVertices() = 0;
};

/// The edge kinds: the kind's rows as thunks over their hooks.
#define KV_EDGE_KIND_IMPL(NAME, ROWS)                                                              \
    template <class I> class NAME : public cadEdgeImplT<I> {                                       \
        using kvImpl = NAME;                                                                       \
                                                                                                   \
    public:                                                                                        \
        ROWS(KV_TOPOLOGY_THUNK_X, KV_TOPOLOGY_THUNK_X)                                             \
                                                                                                   \
    protected:                                                                                     \
        ROWS(KV_TOPOLOGY_HOOK_X, KV_TOPOLOGY_HOOK_X)                                               \
    };

KV_EDGE_KIND_IMPL(cadLineEdgeImplT, CAD_LINE_EDGE_ROWS)
KV_EDGE_KIND_IMPL(cadArcEdgeImplT, CAD_ARC_EDGE_ROWS)
KV_EDGE_KIND_IMPL(cadUnknownEdgeImplT, KV_NO_ROWS)

/// A face: GetEdges through the list invoker, GetMesh through onGetMesh (by default
/// cadExceptionC {-1, "Proxies", "Not Implemented"}); GetFaceType stays the implementation's
/// constant.
template <class I> class cadFaceImplT : public cadGeometryItemImplT<I> {
public:
    proxyListT<cadEdgeC> GetEdges() override {
        return invokeHookReturningProxyList(*this, &cadFaceImplT::onGetEdges);
    }
    mzComVariantC GetMesh() override { return invokeMemberHook(*this, &cadFaceImplT::onGetMesh); }

protected:
    virtual proxyListT<cadEdgeC> onGetEdges() = 0;
    virtual mzComVariantC onGetMesh() {
        throw cadExceptionC(-1, mzComStringC(u"Proxies"), mzComStringC(u"Not Implemented"));
    }
};

/// The face kinds: the kind's rows as thunks over their hooks.
#define KV_FACE_KIND_IMPL(NAME, ROWS)                                                              \
    template <class I> class NAME : public cadFaceImplT<I> {                                       \
        using kvImpl = NAME;                                                                       \
                                                                                                   \
    public:                                                                                        \
        ROWS(KV_TOPOLOGY_THUNK_X, KV_TOPOLOGY_THUNK_X)                                             \
                                                                                                   \
    protected:                                                                                     \
        ROWS(KV_TOPOLOGY_HOOK_X, KV_TOPOLOGY_HOOK_X)                                               \
    };

KV_FACE_KIND_IMPL(cadPlaneFaceImplT, CAD_PLANE_FACE_ROWS)
KV_FACE_KIND_IMPL(cadCylinderFaceRowsT, CAD_CYLINDER_FACE_ROWS)
KV_FACE_KIND_IMPL(cadConeFaceRowsT, CAD_CONE_FACE_ROWS)
KV_FACE_KIND_IMPL(cadUnknownFaceImplT, KV_NO_ROWS)

/// The cylinder's template: its rows, with an orientation hook that a class built on it
/// replaces (by default cadExceptionC {-1, "CadCylinderFace::onGetOrientation", "Implement
/// Me"}).
template <class I> class cadCylinderFaceImplT : public cadCylinderFaceRowsT<I> {
protected:
    int32_t onGetOrientation() override {
        throw cadExceptionC(-1, mzComStringC(u"CadCylinderFace::onGetOrientation"),
                            mzComStringC(u"Implement Me"));
    }
};

/// The cone's template: its rows, with an orientation hook that a class built on it replaces
/// (by default cadExceptionC {-1, "CodConeFace::onGetOrientation", "Implement Me"}; the source
/// text is the one scripts have always seen).
template <class I> class cadConeFaceImplT : public cadConeFaceRowsT<I> {
protected:
    int32_t onGetOrientation() override {
        throw cadExceptionC(-1, mzComStringC(u"CodConeFace::onGetOrientation"),
                            mzComStringC(u"Implement Me"));
    }
};

} // namespace KivoCadProxies
