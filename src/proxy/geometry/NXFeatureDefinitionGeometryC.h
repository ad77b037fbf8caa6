// The geometry of one NX feature for scripts: the faces and edges the feature made, the
// vertices found through those edges, and all of them as items.
#pragma once

#include "proxy/geometry/geometryImplT.h"
#include "proxy/geometry/internal/geometryListsT.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// Over the tag a feature proxy holds (a feature, a component, or a datum object). Valid while
/// the tag names a component or a feature; named after it with "::FeatureGeometry". Edges only
/// of a body feature, faces of any object NX knows; every list is asked of NX anew. Its owner is
/// the feature proxy of the tag (owner tag and object tag both the tag). Reference counted;
/// NX's thread. It answers the class record of its interface.
class NXFeatureDefinitionGeometryC
    : public geometryListsT<cadFeatureDefinitionGeometryImplT<cadFeatureDefinitionGeometryC>> {
public:
    explicit NXFeatureDefinitionGeometryC(tag_t feature) : m_tag(feature) {}

    /// The maker row of the feature geometry: a new collection over the tag.
    static ProxyPtrT<cadFeatureDefinitionGeometryC> make(tag_t feature);

protected:
    using cadObjectImplT<cadFeatureDefinitionGeometryC>::onAddAttribute;

    bool onIsValid() override;
    mzComStringC onGetName() override;
    /// Always throws {-1, "NXFeatureDefinitionGeometryC", "Cannot add attributes to feature
    /// definition geometries."}.
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) override;
    ProxyPtrT<cadObjectC> onGetOwner() override;
    proxyListT<cadEdgeC> onGetEdges() override;
    proxyListT<cadFaceC> onGetFaces() override;

private:
    tag_t m_tag;
};

} // namespace KivoCadProxies::UGNX
