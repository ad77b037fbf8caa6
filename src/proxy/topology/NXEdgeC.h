// The NX edges for scripts: the companion base NXEdgeC (the edge's tags, the making of an edge
// proxy by NX's solid edge type, the faces that meet at an edge) and the three kinds, line, arc
// and any other edge.
#pragma once

#include "proxy/topology/internal/taggedItemT.h"
#include "proxy/topology/topologyImplT.h"

#include "NXOpen/Body.h"
#include "uf_curve.h"
#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// The NX side of every NX edge proxy, which scripts do not see: code holding a cadEdgeC
/// reaches the edge's tags through a cast to it. No state.
class NXEdgeC {
public:
    /// The NX Open edge, resolved now; null when NX no longer has it.
    virtual NXOpen::Edge* getNXEdge() const = 0;
    virtual tag_t getOwnerTag() const = 0;
    /// The edge's NX tag as made (also when the edge has died since).
    virtual tag_t getEdgeTag() const = 0;

    /// A new proxy over the edge by its solid edge type (1 line, 2 arc, any other the unknown
    /// edge); empty for a null edge.
    static ProxyPtrT<cadEdgeC> createEdge(const tag_t& owner, NXOpen::Edge* edge);
    /// The NX tag of an NX edge proxy; 0 for an empty reference or an edge this module did not
    /// make (such as one a script implements).
    static tag_t getNativeHandle(ProxyPtrT<cadEdgeC> edge);

protected:
    virtual ~NXEdgeC() = default;

    /// The faces of the edge in NX's order, each made with the edge's owner tag; empty when NX
    /// lists none.
    proxyListT<cadFaceC> onGetFaces() const;
};

/// The kinds' records: class name, GetEdgeType and the attribute refusal.
extern const topologyKindS kLineEdgeKind;
extern const topologyKindS kArcEdgeKind;
extern const topologyKindS kUnknownEdgeKind;

/// The level every NX edge shares over Impl: item and edge type texts, the faces, and the
/// vertices (one per distinct end point). Getters of a dead edge throw in the kind's style.
template <class Impl> class nxEdgeT : public taggedItemT<Impl>, public NXEdgeC {
public:
    using taggedItemT<Impl>::taggedItemT;

    mzComStringC GetGeometryItemType() override { return mzComStringC(u"cadEdgeC"); }
    mzComStringC GetEdgeType() override { return mzComStringC(this->kind().m_kindType); }
    NXOpen::Edge* getNXEdge() const override;
    tag_t getOwnerTag() const override { return this->ownerTag(); }
    tag_t getEdgeTag() const override { return this->objectTag(); }

protected:
    /// The kind text, as GetEdgeType answers it; GetEdgeType answers its constant itself and
    /// does not call this hook.
    virtual mzComStringC onGetEdgeType() { return mzComStringC(this->kind().m_kindType); }
    proxyListT<cadFaceC> onGetFaces() override {
        this->requireAlive(u"Failed to read the faces of '");
        return NXEdgeC::onGetFaces();
    }
    /// The first end point, and the second unless both lie within DBL_EPSILON (summed over the
    /// three coordinates): a closed edge gives one vertex.
    proxyListT<cadVertexC> onGetVertices() override { return vertices(false); }

    /// The edge's two end points; a dead edge throws "Failed to read the end points of '…'.".
    void endPoints(NXOpen::Point3d& first, NXOpen::Point3d& second);
    /// The vertices of the end points, the second always when bothAlways.
    proxyListT<cadVertexC> vertices(bool bothAlways);
};

/// A straight edge: always two vertices, and its end points.
class NXLineEdgeC : public nxEdgeT<cadLineEdgeImplT<cadLineEdgeC>> {
public:
    NXLineEdgeC(const tag_t& owner, tag_t edge);

protected:
    proxyListT<cadVertexC> onGetVertices() override { return vertices(true); }
    vectorC3d<double> onGetEndPoint1() override;
    vectorC3d<double> onGetEndPoint2() override;
};

/// A circular edge: its centre in the part's coordinates, the axes of its frame, its angles
/// and radius, read from NX's arc data on every call.
class NXArcEdgeC : public nxEdgeT<cadArcEdgeImplT<cadArcEdgeC>> {
public:
    NXArcEdgeC(const tag_t& owner, tag_t edge);

protected:
    vectorC3d<double> onGetOrigin() override;
    vectorC3d<double> onGetAxis1() override;
    vectorC3d<double> onGetAxis2() override;
    double onGetAngle1() override;
    double onGetAngle2() override;
    double onGetRadius() override;

private:
    /// The arc data read now; throws "Failed to read the arc data of '…'." when NX gives none.
    UF_CURVE_arc_t arcData();
    /// Row (0, 1 or 2) of the arc's orientation matrix; "Failed to read the matrix values of
    /// '…'." when NX cannot read the matrix.
    vectorC3d<double> matrixRow(int row);
};

/// Any other edge (elliptical, spline …): faces and vertices only.
class NXUnknownEdgeC : public nxEdgeT<cadUnknownEdgeImplT<cadUnknownEdgeC>> {
public:
    NXUnknownEdgeC(const tag_t& owner, tag_t edge);
};

} // namespace KivoCadProxies::UGNX
