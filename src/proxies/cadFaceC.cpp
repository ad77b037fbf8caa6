// The faces: their class records and the wrap of script faces by the face type they answer.

#include "proxies/cadFaceC.h"

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceVBST.h"

namespace KivoCadProxies {

// Turns a script object into a typed face proxy. The general wrap asks the script for its face
// type once, looks the answer up in a table of kinds and hands over to that kind's own wrap, which
// supplies the wrapper. The kind wraps can also be called directly, and then the script is taken
// as the requested kind whatever face type it would answer. The functions at the end do the same
// job for faces held in variants.
KV_CLASS_RECORD(cadFaceC, cadGeometryItemC, CAD_FACE_ROWS)
KV_CLASS_RECORD(cadPlaneFaceC, cadFaceC, CAD_PLANE_FACE_ROWS)
KV_CLASS_RECORD(cadCylinderFaceC, cadFaceC, CAD_CYLINDER_FACE_ROWS)
KV_CLASS_RECORD(cadConeFaceC, cadFaceC, CAD_CONE_FACE_ROWS)
KV_CLASS_RECORD(cadUnknownFaceC, cadFaceC, KV_NO_ROWS)

namespace {

// Gives every kind's wrap the same signature, so that its address fits m_wrap; the kind's pointer
// is widened to the base face on return.
template <class K> ProxyPtrT<cadFaceC> wrapAsFace(const mzIDispatchC& script) {
    return ProxyPtrT<cadFaceC>(wrapScriptObject<K>(script));
}

struct faceKindS {
    const char16_t* m_type;
    ProxyPtrT<cadFaceC> (*m_wrap)(const mzIDispatchC& script);
};

// clang-format off
const faceKindS kFaceKinds[] = {
    {u"cadPlaneFaceC",    &wrapAsFace<cadPlaneFaceC>},
    {u"cadCylinderFaceC", &wrapAsFace<cadCylinderFaceC>},
    {u"cadConeFaceC",     &wrapAsFace<cadConeFaceC>},
};
// clang-format on

} // namespace

template <> ProxyPtrT<cadFaceC> wrapScriptObject<cadFaceC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadFaceC>();
    }
    // Tested before the type question, so that a native face comes back as the same object and
    // gets no script wrapper around it.
    if (cadFaceC* native = nativeProxy<cadFaceC>(script)) {
        return ProxyPtrT<cadFaceC>(native);
    }
    const mzComStringC type = askScriptText(script, "GetFaceType");
    // "cadConeFaceC" fails the first two comparisons and matches the third. A new kind needs an
    // entry in the table, or its script faces come out as unknown ones.
    for (const faceKindS& kind : kFaceKinds) {
        if (type == mzComStringC(kind.m_type)) {
            return kind.m_wrap(script);
        }
    }
    // The unknown kind's wrapper still has the common face forwards, so the edges and the mesh
    // stay reachable.
    return wrapAsFace<cadUnknownFaceC>(script);
}

template <> ProxyPtrT<cadPlaneFaceC> wrapScriptObject<cadPlaneFaceC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadPlaneFaceC, cadPlaneFaceVBST<cadPlaneFaceC>>(script);
}

template <>
ProxyPtrT<cadCylinderFaceC> wrapScriptObject<cadCylinderFaceC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadCylinderFaceC, cadCylinderFaceVBST<cadCylinderFaceC>>(script);
}

template <> ProxyPtrT<cadConeFaceC> wrapScriptObject<cadConeFaceC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadConeFaceC, cadConeFaceVBST<cadConeFaceC>>(script);
}

template <>
ProxyPtrT<cadUnknownFaceC> wrapScriptObject<cadUnknownFaceC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadUnknownFaceC, cadUnknownFaceVBST<cadUnknownFaceC>>(script);
}

ProxyPtrT<cadFaceC> variantToFace(const mzComVariantC& variant) {
    return variantToProxy<cadFaceC>(variant);
}

ProxyPtrT<cadPlaneFaceC> variantToPlaneFace(const mzComVariantC& variant) {
    return variantToProxy<cadPlaneFaceC>(variant);
}

ProxyPtrT<cadCylinderFaceC> variantToCylinderFace(const mzComVariantC& variant) {
    return variantToProxy<cadCylinderFaceC>(variant);
}

ProxyPtrT<cadConeFaceC> variantToConeFace(const mzComVariantC& variant) {
    return variantToProxy<cadConeFaceC>(variant);
}

ProxyPtrT<cadUnknownFaceC> variantToUnknownFace(const mzComVariantC& variant) {
    return variantToProxy<cadUnknownFaceC>(variant);
}

} // namespace KivoCadProxies
