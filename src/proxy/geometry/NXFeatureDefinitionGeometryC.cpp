// The geometry of one NX feature (see NXFeatureDefinitionGeometryC.h).

#include "proxy/geometry/NXFeatureDefinitionGeometryC.h"

#include "proxy/model/FeatureDefinition.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

constexpr int kGeometryComponentType = 63;
constexpr int kGeometryFeatureType = 205;

int objectTypeOf(tag_t tag) {
    int type = -3;
    int subtype = -3;
    (void)UF_OBJ_ask_type_and_subtype(tag, &type, &subtype); // unknown stays -3
    return type;
}

bool isKnownObject(tag_t tag) {
    return tag != NULL_TAG && UF_OBJ_ask_status(tag) == UF_OBJ_ALIVE;
}

} // namespace

ProxyPtrT<cadFeatureDefinitionGeometryC> NXFeatureDefinitionGeometryC::make(tag_t feature) {
    return ProxyPtrT<cadFeatureDefinitionGeometryC>(new NXFeatureDefinitionGeometryC(feature));
}

bool NXFeatureDefinitionGeometryC::onIsValid() {
    if (m_tag == NULL_TAG) {
        return false;
    }
    const int type = objectTypeOf(m_tag);
    return type == kGeometryComponentType || type == kGeometryFeatureType;
}

mzComStringC NXFeatureDefinitionGeometryC::onGetName() {
    if (!onIsValid()) {
        return mzComStringC();
    }
    NXOpen::TaggedObject* object = NXOpen::NXObjectManager::Get(m_tag);
    mzComStringC name;
    if (auto* feature = dynamic_cast<NXOpen::Features::Feature*>(object)) {
        name = NXStr2Str(feature->GetFeatureName());
    } else if (auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object)) {
        name = NXStr2Str(component->DisplayName());
    }
    return name + mzComStringC(u"::FeatureGeometry");
}

ProxyPtrT<cadAttributeC> NXFeatureDefinitionGeometryC::onAddAttribute(mzComStringC, int32_t,
                                                                      int32_t, mzComVariantC) {
    throw cadExceptionC(-1, mzComStringC(u"NXFeatureDefinitionGeometryC"),
                        mzComStringC(u"Cannot add attributes to feature definition geometries."));
}

ProxyPtrT<cadObjectC> NXFeatureDefinitionGeometryC::onGetOwner() {
    return ProxyPtrT<cadObjectC>(createFeatureDefinition(m_tag, m_tag).get());
}

proxyListT<cadEdgeC> NXFeatureDefinitionGeometryC::onGetEdges() {
    if (!isKnownObject(m_tag) || dynamic_cast<NXOpen::Features::BodyFeature*>(
                                     NXOpen::NXObjectManager::Get(m_tag)) == nullptr) {
        return proxyListT<cadEdgeC>();
    }
    uf_list_p_t edges = NULL_TAG;
    (void)UF_MODL_ask_feat_edges(m_tag, &edges); // a refused query leaves no list: no edges
    return edgeProxiesOf(m_tag, tagsOfNxList(edges));
}

proxyListT<cadFaceC> NXFeatureDefinitionGeometryC::onGetFaces() {
    if (!isKnownObject(m_tag)) {
        return proxyListT<cadFaceC>();
    }
    uf_list_p_t faces = NULL_TAG;
    (void)UF_MODL_ask_feat_faces(m_tag, &faces); // a refused query leaves no list: no faces
    return faceProxiesOf(m_tag, tagsOfNxList(faces));
}

} // namespace KivoCadProxies::UGNX
