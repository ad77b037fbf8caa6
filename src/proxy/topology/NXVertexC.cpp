// The NX vertex: its copied coordinates, each getter traced.

#include "proxy/topology/NXVertexC.h"

namespace KivoCadProxies::UGNX {

// Answers the coordinate getters from values copied at construction, so a vertex keeps its
// position even if the edge it came from later moves or is deleted. The Point3d constructor only
// unpacks the point into this one.
NXVertexC::NXVertexC(tag_t owner, double x, double y, double z)
    : m_owner(owner), m_x(x), m_y(y), m_z(z) {}

NXVertexC::NXVertexC(tag_t owner, const NXOpen::Point3d& point)
    : NXVertexC(owner, point.X, point.Y, point.Z) {}

ProxyPtrT<cadAttributeC> NXVertexC::onAddAttribute(mzComStringC, int32_t, int32_t, mzComVariantC) {
    // Throws before anything is changed; the arguments are unnamed because no value of theirs
    // could alter the outcome.
    throw cadExceptionC(-1, mzComStringC(u"NXVertexC"),
                        mzComStringC(u"Cannot add attributes to vertices."));
}

double NXVertexC::onGetX() {
    return KV_TRACED_HOOK("NXVertexC::onGetX()", m_x);
}

double NXVertexC::onGetY() {
    return KV_TRACED_HOOK("NXVertexC::onGetY()", m_y);
}

double NXVertexC::onGetZ() {
    return KV_TRACED_HOOK("NXVertexC::onGetZ()", m_z);
}

} // namespace KivoCadProxies::UGNX
