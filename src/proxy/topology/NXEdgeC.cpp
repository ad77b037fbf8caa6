// The NX edges: the kind table that makes an edge proxy, the faces of an edge, the vertices of
// its end points, and the line and arc getters. The arc data are read from NX on every call;
// every NX output is preset and every result code tested, so a failed read throws its text.

#include "proxy/topology/NXEdgeC.h"

#include "proxy/topology/NXGeometryItemC.h"
#include "proxy/topology/NXVertexC.h"
#include "proxy/topology/internal/nxListProxies.h"

#include "vormlib/ugqueries.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/TaggedObject.h"
#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_modl_topo.h"

#include <cfloat>
#include <cmath>

namespace KivoCadProxies::UGNX {

// clang-format off
const topologyKindS kLineEdgeKind    = {u"NXLineEdgeC",    u"cadLineEdgeC",    u"Cannot add attributes to edges."};
const topologyKindS kArcEdgeKind     = {u"NXArcEdgeC",     u"cadArcEdgeC",     u"Cannot add attributes to edges."};
const topologyKindS kUnknownEdgeKind = {u"NXUnknownEdgeC", u"cadUnknownEdgeC", u"Cannot add attributes to edges."};
// clang-format on

namespace {

// Gives each proxy class the same plain function signature, so that its address can stand in the
// kind table. The new proxy goes straight into a ProxyPtrT and is never held as a bare pointer.
template <class E> ProxyPtrT<cadEdgeC> makeEdgeProxy(const tag_t& owner, tag_t edge) {
    return ProxyPtrT<cadEdgeC>(new E(owner, edge));
}

// One row per edge kind NX names by its solid edge type; any other type is the unknown edge.
struct edgeKindRowS {
    NXOpen::Edge::EdgeType m_type;
    ProxyPtrT<cadEdgeC> (*m_make)(const tag_t& owner, tag_t edge);
};

// clang-format off
const edgeKindRowS kEdgeKindRows[] = {
    {NXOpen::Edge::EdgeTypeLinear,   &makeEdgeProxy<NXLineEdgeC>},
    {NXOpen::Edge::EdgeTypeCircular, &makeEdgeProxy<NXArcEdgeC>},
};
// clang-format on

vectorC3d<double> edgePointVector(const NXOpen::Point3d& point) {
    return vectorC3d<double>(point.X, point.Y, point.Z);
}

// Compares the sum of the coordinate differences with an absolute limit of about 2.2e-16, so in
// practice only equal ends coincide. Ends (1, 0, 0) and (1, 0, 1e-9) differ by 1e-9 and stay two
// points.
bool endsCoincide(const NXOpen::Point3d& a, const NXOpen::Point3d& b) {
    return std::fabs(a.X - b.X) + std::fabs(a.Y - b.Y) + std::fabs(a.Z - b.Z) <= DBL_EPSILON;
}

} // namespace

ProxyPtrT<cadEdgeC> NXEdgeC::createEdge(const tag_t& owner, NXOpen::Edge* edge) {
    MZ_TRACE_FRAME(u"NXEdgeC::createEdge(unsigned int&, NXOpen::Edge*)");
    if (edge == nullptr) {
        return ProxyPtrT<cadEdgeC>();
    }
    const NXOpen::Edge::EdgeType type = edge->SolidEdgeType();
    for (const edgeKindRowS& row : kEdgeKindRows) {
        if (row.m_type == type) {
            return row.m_make(owner, edge->Tag());
        }
    }
    // No row matched, so an elliptical or spline edge still gets a proxy, with faces and vertices
    // only.
    return makeEdgeProxy<NXUnknownEdgeC>(owner, edge->Tag());
}

tag_t NXEdgeC::getNativeHandle(ProxyPtrT<cadEdgeC> edge) {
    MZ_TRACE_FRAME(u"NXEdgeC::getNativeHandle(ProxyPtrT<cadEdgeC>)");
    // cadEdgeC and NXEdgeC are separate bases that meet only in nxEdgeT, so this is a cast
    // sideways and needs dynamic_cast. The tag is the stored one; whether NX still has the edge is
    // not asked here.
    const auto* native = dynamic_cast<const NXEdgeC*>(edge.get());
    return native != nullptr ? native->getEdgeTag() : NULL_TAG;
}

proxyListT<cadFaceC> NXEdgeC::onGetFaces() const {
    MZ_TRACE_FRAME(u"NXEdgeC::onGetFaces()");
    uf_list_p_t list = NULL_TAG;
    // An NX error code ends as an empty list, not as an exception. A dead edge has already thrown
    // in nxEdgeT::onGetFaces, which calls requireAlive first.
    if (UF_MODL_ask_edge_faces(getEdgeTag(), &list) != 0) {
        list = NULL_TAG;
    }
    const tag_t owner = getOwnerTag();
    return proxiesOfNxList<cadFaceC>(list, [&](tag_t face) {
        // A tag that does not resolve to an NX face is passed on as null by the cast.
        return NXGeometryItemC::createFace(
            owner, dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(face)));
    });
}

template <class Impl> NXOpen::Edge* nxEdgeT<Impl>::getNXEdge() const {
    if (!isLiveObject(this->objectTag())) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::Edge*>(NXOpen::NXObjectManager::Get(this->objectTag()));
}

// Life is tested on the object tag, the edge as the proxy was made for it, but the coordinates are
// read through the geometry tag. Reading them through the object tag could give an assembly
// occurrence's position instead of the part's.
template <class Impl>
void nxEdgeT<Impl>::endPoints(NXOpen::Point3d& first, NXOpen::Point3d& second) {
    first = NXOpen::Point3d{};
    second = NXOpen::Point3d{};
    auto* edge =
        isLiveObject(this->objectTag())
            ? dynamic_cast<NXOpen::Edge*>(NXOpen::NXObjectManager::Get(this->geometryTag()))
            : nullptr;
    if (edge == nullptr) {
        // fail throws, so edge is not null below. The text stops at the opening quote because fail
        // adds the edge's name and the closing quote.
        this->fail(u"Failed to read the end points of '");
    }
    edge->GetVertices(&first, &second); // the prototype's ends: the part's coordinates
}

template <class Impl> proxyListT<cadVertexC> nxEdgeT<Impl>::vertices(bool bothAlways) {
    NXOpen::Point3d first;
    NXOpen::Point3d second;
    endPoints(first, second);
    proxyListT<cadVertexC> list;
    appendProxyList(list, ProxyPtrT<cadVertexC>(new NXVertexC(this->ownerTag(), first)));
    // The order is fixed: first end, then second. A full circle starts and ends at one point and
    // gives one vertex, while a line passes bothAlways and gives two whatever their distance.
    if (bothAlways || !endsCoincide(first, second)) {
        appendProxyList(list, ProxyPtrT<cadVertexC>(new NXVertexC(this->ownerTag(), second)));
    }
    return list;
}

// The member templates above are defined in this source file, so each Impl in use needs its
// instantiation here. A new edge kind needs a line of its own, or its members fail to link.
template class nxEdgeT<cadLineEdgeImplT<cadLineEdgeC>>;
template class nxEdgeT<cadArcEdgeImplT<cadArcEdgeC>>;
template class nxEdgeT<cadUnknownEdgeImplT<cadUnknownEdgeC>>;

// ---- the line ------------------------------------------------------------------------------

NXLineEdgeC::NXLineEdgeC(const tag_t& owner, tag_t edge) : nxEdgeT(owner, edge, kLineEdgeKind) {}

// Every call reads both ends from NX afresh and drops the one not wanted, so the point follows a
// changed model.
vectorC3d<double> NXLineEdgeC::onGetEndPoint1() {
    NXOpen::Point3d first;
    NXOpen::Point3d second;
    endPoints(first, second);
    return edgePointVector(first);
}

vectorC3d<double> NXLineEdgeC::onGetEndPoint2() {
    NXOpen::Point3d first;
    NXOpen::Point3d second;
    endPoints(first, second);
    return edgePointVector(second);
}

// ---- the arc -------------------------------------------------------------------------------

NXArcEdgeC::NXArcEdgeC(const tag_t& owner, tag_t edge) : nxEdgeT(owner, edge, kArcEdgeKind) {}

UF_CURVE_arc_t NXArcEdgeC::arcData() {
    UF_CURVE_arc_t arc{};
    // The life test comes first and short-circuits, so NX is not asked about a dead edge. Either
    // failure gives the same text.
    if (!isLiveObject(objectTag()) || UF_CURVE_ask_arc_data(geometryTag(), &arc) != 0) {
        fail(u"Failed to read the arc data of '");
    }
    return arc;
}

vectorC3d<double> NXArcEdgeC::onGetOrigin() {
    vectorC3d<double> center(0.0, 0.0, 0.0);
    const tag_t edge = geometryTag();
    // This helper reports success as 1, while the UF calls in this file report it as 0. The centre
    // is taken from it and not from arcData, whose arc_center is expressed in the arc's own matrix
    // frame.
    if (!isLiveObject(objectTag()) || getCircularEdgeCenter(edge, center) != 1) {
        // The text is the one scripts have always received for this failure.
        fail(u"Failed to read the cone origin point of '");
    }
    return center;
}

vectorC3d<double> NXArcEdgeC::matrixRow(int row) {
    const UF_CURVE_arc_t arc = arcData();
    double values[9] = {};
    if (UF_CSYS_ask_matrix_values(arc.matrix_tag, values) != 0) {
        fail(u"Failed to read the matrix values of '");
    }
    // The nine values lie row after row: row 1 starts at index 3 and takes values 3, 4 and 5. The
    // row must be 0, 1 or 2 to stay inside the array.
    const double* axis = values + 3 * row;
    return vectorC3d<double>(axis[0], axis[1], axis[2]);
}

vectorC3d<double> NXArcEdgeC::onGetAxis1() {
    return matrixRow(0);
}

vectorC3d<double> NXArcEdgeC::onGetAxis2() {
    return matrixRow(1);
}

// Angles are handed on as NX stores them, in radians within the frame whose first two rows are
// onGetAxis1 and onGetAxis2. Each getter makes its own read of the arc data.
double NXArcEdgeC::onGetAngle1() {
    return arcData().start_angle;
}

double NXArcEdgeC::onGetAngle2() {
    return arcData().end_angle;
}

double NXArcEdgeC::onGetRadius() {
    return arcData().radius;
}

// ---- any other edge ------------------------------------------------------------------------

NXUnknownEdgeC::NXUnknownEdgeC(const tag_t& owner, tag_t edge)
    : nxEdgeT(owner, edge, kUnknownEdgeKind) {}

} // namespace KivoCadProxies::UGNX
