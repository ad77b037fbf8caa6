// The NX vertex for scripts: a point taken from an edge's end point when the edge's vertices were
// asked for, with the owner tag of that edge. It holds no NX object and asks NX nothing.
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/topology/topologyImplT.h"

#include "NXOpen/NXMathTypes.h"
#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// A copied point: valid while its owner tag is not 0, named "Vertex", without attributes.
/// Immutable; the calling thread.
class NXVertexC : public activeRootHookT<cadVertexImplT<cadVertexC>> {
public:
    NXVertexC(tag_t owner, double x, double y, double z);
    NXVertexC(tag_t owner, const NXOpen::Point3d& point);

    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadVertexC"); }

protected:
    using activeRootHookT<cadVertexImplT<cadVertexC>>::onAddAttribute;

    bool onIsValid() override { return m_owner != NULL_TAG; }
    mzComStringC onGetName() override { return mzComStringC(u"Vertex"); }
    mzComVariantArrayC onGetAttributes() override { return mzComVariantArrayC(); }
    /// Always throws {-1, "NXVertexC", "Cannot add attributes to vertices."}.
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) override;
    double onGetX() override;
    double onGetY() override;
    double onGetZ() override;

private:
    tag_t m_owner;
    double m_x;
    double m_y;
    double m_z;
};

} // namespace KivoCadProxies::UGNX
