// The geometry of a model representation (see NXModelRepresentationGeometryC.h).

#include "proxy/geometry/NXModelRepresentationGeometryC.h"

#include "proxy/model/ModelRepresentation.h"

#include "buildercommon/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/TaggedObject.h"
#include "uf_fam.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

// NX's name buffer: 512 characters and the end.
constexpr int kNxNameSize = 513;

} // namespace

// The part tag is stored without any test here; whether it still names something is asked of NX by
// each later call, so a collection can become invalid and valid again during its life.
ProxyPtrT<cadModelRepresentationGeometryC> NXModelRepresentationGeometryC::make(tag_t part) {
    return ProxyPtrT<cadModelRepresentationGeometryC>(new NXModelRepresentationGeometryC(part));
}

bool NXModelRepresentationGeometryC::onIsValid() {
    if (m_tag == NULL_TAG) {
        return false;
    }
    // An alive object settles the answer without the family query below, which matters only for
    // tags NX does not report as alive.
    if (UF_OBJ_ask_status(m_tag) == UF_OBJ_ALIVE) {
        return true;
    }
    tag_t family = NULL_TAG;
    int row = -1;
    // Both tests are needed: a zero return with no family set still means invalid. The row is
    // filled because the call demands it and is not read.
    return UF_FAM_ask_instance_data(m_tag, &family, &row) == 0 && family != NULL_TAG;
}

mzComStringC NXModelRepresentationGeometryC::onGetName() {
    // An invalid tag gives an empty name, without the suffix, so a caller can tell it from a valid
    // object that has no NX name.
    if (!onIsValid()) {
        return mzComStringC();
    }
    char name[kNxNameSize] = {};
    if (UF_OBJ_ask_name(m_tag, name) != 0) {
        name[0] = '\0'; // no NX name: the suffix alone
    }
    // An object named PLATE becomes "PLATE::ModelGeometry"; an unnamed one becomes
    // "::ModelGeometry".
    return utf8ToString(name) + mzComStringC(u"::ModelGeometry");
}

ProxyPtrT<cadAttributeC> NXModelRepresentationGeometryC::onAddAttribute(mzComStringC, int32_t,
                                                                        int32_t, mzComVariantC) {
    throw cadExceptionC(-1, mzComStringC(u"NXModelRepresentationGeometryC"),
                        mzComStringC(u"Cannot add attributes to model representation geometries."));
}

ProxyPtrT<cadObjectC> NXModelRepresentationGeometryC::onGetOwner() {
    return ProxyPtrT<cadObjectC>(new ModelRepresentation(m_tag, -1));
}

std::vector<tag_t> NXModelRepresentationGeometryC::bodyItems(int (*ask)(tag_t,
                                                                        uf_list_p_t*)) const {
    std::vector<tag_t> items;
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(m_tag));
    // A tag can pass onIsValid and still stop here, since validity also accepts a family instance
    // that is not alive. The result is then an empty list and no exception.
    if (part == nullptr || UF_OBJ_ask_status(m_tag) != UF_OBJ_ALIVE) {
        return items;
    }
    for (NXOpen::Body* body : part->Bodies()->ToArray()) {
        // The list starts out null for every body, so a refused query cannot hand on the items of
        // the body before it.
        uf_list_p_t list = NULL_TAG;
        (void)ask(body->Tag(), &list); // a refused query leaves no list: nothing of this body
        const std::vector<tag_t> ofBody = tagsOfNxList(list);
        items.insert(items.end(), ofBody.begin(), ofBody.end());
    }
    return items;
}

proxyListT<cadEdgeC> NXModelRepresentationGeometryC::onGetEdges() {
    // The part tag, not the body's, is passed as owner of each edge proxy; the faces below follow
    // the same rule.
    return edgeProxiesOf(m_tag, bodyItems(&UF_MODL_ask_body_edges));
}

proxyListT<cadFaceC> NXModelRepresentationGeometryC::onGetFaces() {
    return faceProxiesOf(m_tag, bodyItems(&UF_MODL_ask_body_faces));
}

} // namespace KivoCadProxies::UGNX
