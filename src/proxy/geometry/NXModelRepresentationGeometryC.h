// The geometry of a model representation for scripts: the faces and edges of every body of the
// representation's part, the vertices found through those edges, and all of them as items.
#pragma once

#include "proxy/geometry/geometryImplT.h"
#include "proxy/geometry/internal/geometryListsT.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// Over the part tag a representation holds. Valid while NX knows the object or reports the tag
/// a family instance with a family; named after the object's NX name with "::ModelGeometry".
/// The lists walk the part's bodies in NX's order, the first body's items first; a tag that
/// names no loaded part (such as a family instance whose part is not loaded) has empty lists.
/// Its owner is a new representation over the tag. Reference counted; NX's thread. It answers
/// the class record of its interface.
class NXModelRepresentationGeometryC
    : public geometryListsT<cadModelRepresentationGeometryImplT<cadModelRepresentationGeometryC>> {
public:
    explicit NXModelRepresentationGeometryC(tag_t part) : m_tag(part) {}

    /// The maker row of the representation geometry: a new collection over the part tag.
    static ProxyPtrT<cadModelRepresentationGeometryC> make(tag_t part);

protected:
    using cadObjectImplT<cadModelRepresentationGeometryC>::onAddAttribute;

    bool onIsValid() override;
    mzComStringC onGetName() override;
    /// Always throws {-1, "NXModelRepresentationGeometryC", "Cannot add attributes to model
    /// representation geometries."}.
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) override;
    ProxyPtrT<cadObjectC> onGetOwner() override;
    proxyListT<cadEdgeC> onGetEdges() override;
    proxyListT<cadFaceC> onGetFaces() override;

private:
    /// The items of every body of the part, in body order, by ask (UF_MODL_ask_body_edges or
    /// UF_MODL_ask_body_faces).
    std::vector<tag_t> bodyItems(int (*ask)(tag_t, uf_list_p_t*)) const;

    tag_t m_tag;
};

} // namespace KivoCadProxies::UGNX
