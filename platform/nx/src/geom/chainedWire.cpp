// A wire grown edge by edge over a grid of its vertices (see chainedWire.h).
#include "geom/chainedWire.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

namespace nxstandin {

namespace {

// Whether two vertices meet: the distance of their points is below either's tolerance.
bool verticesMeet(const TopoDS_Vertex& a, const TopoDS_Vertex& b) {
    const double distance = BRep_Tool::Pnt(a).Distance(BRep_Tool::Pnt(b));
    return distance < BRep_Tool::Tolerance(a) || distance < BRep_Tool::Tolerance(b);
}

} // namespace

chainedWireC::chainedWireC(double cell) : m_grid(cell) {
    m_builder.MakeWire(m_wire);
}

std::optional<size_t> chainedWireC::firstWithin(const TopoDS_Vertex& vertex) const {
    std::optional<size_t> first;
    m_grid.visitNear(BRep_Tool::Pnt(vertex), std::max(m_maxTolerance, BRep_Tool::Tolerance(vertex)),
                     [&](size_t k) {
                         if ((!first || k < *first) && verticesMeet(vertex, m_vertices[k])) {
                             first = k;
                         }
                     });
    return first;
}

void chainedWireC::keep(const TopoDS_Vertex& vertex) {
    if (m_known.Add(vertex)) {
        m_grid.add(BRep_Tool::Pnt(vertex), m_vertices.size());
        m_vertices.push_back(vertex);
        m_maxTolerance = std::max(m_maxTolerance, BRep_Tool::Tolerance(vertex));
    }
}

// Which way the edge goes on when its vertex meets the wire's: from the wire's last end it goes
// on from that vertex, to its first end it comes into it.
void chainedWireC::decide(joinS& join, const TopoDS_Vertex& edgeVertex,
                          const TopoDS_Vertex& wireVertex) const {
    if (join.nonManifold) {
        return;
    }
    if (m_first.IsSame(m_last)) {
        join.nonManifold = !m_first.IsSame(wireVertex);
        return;
    }
    const bool startsThere = edgeVertex.Orientation() == TopAbs_FORWARD;
    if (m_first.IsSame(wireVertex)) {
        (startsThere ? join.reverse : join.forward) = true;
    } else if (m_last.IsSame(wireVertex)) {
        (edgeVertex.Orientation() == TopAbs_REVERSED ? join.reverse : join.forward) = true;
    } else {
        join.nonManifold = true;
    }
}

chainedWireC::joinS chainedWireC::joinOf(const TopoDS_Edge& edge, TopoDS_Vertex& joined) const {
    joinS join;
    join.nonManifold = m_first.IsNull() || m_last.IsNull();
    for (TopoDS_Iterator it(edge); it.More(); it.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(it.Value());
        if (m_known.Contains(vertex)) {
            join.connected = true;
            joined = vertex;
            decide(join, vertex, vertex);
        } else if (const std::optional<size_t> near = firstWithin(vertex)) {
            join.connected = true;
            join.copy = true;
            decide(join, vertex, m_vertices[*near]);
        }
    }
    return join;
}

// The edge on the wire's vertices it meets, each joined vertex grown to hold both.
TopoDS_Edge chainedWireC::copiedOnto(const TopoDS_Edge& edge, TopoDS_Vertex& joined) {
    TopoDS_Edge copy = TopoDS::Edge(edge.EmptyCopied());
    for (TopoDS_Iterator it(edge); it.More(); it.Next()) {
        const TopoDS_Vertex& vertex = TopoDS::Vertex(it.Value());
        const std::optional<size_t> near = firstWithin(vertex);
        if (!near) {
            keep(vertex);
            m_builder.Add(copy, vertex);
            m_builder.Transfert(edge, copy, vertex, vertex);
            continue;
        }
        const TopoDS_Vertex& wireVertex = m_vertices[*near];
        const gp_Pnt onWire = BRep_Tool::Pnt(wireVertex);
        const gp_Pnt onEdge = BRep_Tool::Pnt(vertex);
        const double distance = onWire.Distance(onEdge);
        const double wireTolerance = BRep_Tool::Tolerance(wireVertex);
        const double edgeTolerance = BRep_Tool::Tolerance(vertex);
        // The smallest ball holding both vertices' balls, or the larger when it holds the other.
        double tolerance = 0.5 * (wireTolerance + edgeTolerance + distance);
        double towardsWire = 1.0;
        if (tolerance > wireTolerance && tolerance > edgeTolerance) {
            towardsWire = (tolerance - edgeTolerance) / distance;
        } else if (tolerance > wireTolerance) {
            tolerance = edgeTolerance;
            towardsWire = 0.0;
        } else {
            tolerance = wireTolerance;
        }
        const gp_Pnt centre(onWire.XYZ() * towardsWire + onEdge.XYZ() * (1.0 - towardsWire));
        m_builder.UpdateVertex(wireVertex, centre, tolerance);
        m_maxTolerance = std::max(m_maxTolerance, tolerance);
        joined = TopoDS::Vertex(wireVertex.Oriented(vertex.Orientation()));
        m_builder.Add(copy, joined);
        m_builder.Transfert(edge, copy, vertex, joined);
    }
    return copy;
}

// The wire's open ends after the edge joined at a vertex: that end moves to the edge's other
// vertex; a wire that branches has none.
void chainedWireC::moveEnds(const TopoDS_Edge& added, const TopoDS_Vertex& joined,
                            bool nonManifold) {
    if (!nonManifold) {
        TopoDS_Vertex first;
        TopoDS_Vertex last;
        TopExp::Vertices(added, first, last);
        const TopoDS_Vertex other = first.IsSame(joined) ? last : first;
        if (!first.IsSame(joined) && !last.IsSame(joined)) {
            nonManifold = true;
        } else if (m_first.IsSame(m_last)) {
            // a closed wire keeps its ends
        } else if (m_first.IsSame(joined)) {
            m_first = other;
        } else if (m_last.IsSame(joined)) {
            m_last = other;
        } else {
            nonManifold = true;
        }
    }
    if (nonManifold) {
        m_first.Nullify();
        m_last.Nullify();
    }
}

std::optional<TopoDS_Edge> chainedWireC::add(const TopoDS_Edge& edge) {
    if (m_empty) {
        for (TopoDS_Iterator it(edge); it.More(); it.Next()) {
            keep(TopoDS::Vertex(it.Value()));
        }
        m_builder.Add(m_wire, edge);
        m_empty = false;
        TopExp::Vertices(m_wire, m_first, m_last);
        m_wire.Closed(!m_first.IsNull() && m_first.IsSame(m_last));
        return edge;
    }
    const bool wasClosed = m_wire.Closed();
    const TopoDS_Edge forward = TopoDS::Edge(edge.Oriented(TopAbs_FORWARD));
    TopoDS_Vertex joined;
    joinS join = joinOf(forward, joined);
    if (!join.connected) {
        return std::nullopt;
    }
    TopoDS_Edge added = forward;
    if (join.copy) {
        added = copiedOnto(forward, joined);
    } else {
        for (TopoDS_Iterator it(forward); it.More(); it.Next()) {
            keep(TopoDS::Vertex(it.Value()));
        }
    }
    // Undecided (a closed wire, a branch) or both ways (a closed edge): as given.
    if ((join.forward == join.reverse && edge.Orientation() == TopAbs_REVERSED) ||
        (join.reverse && !join.forward)) {
        added.Reverse();
    }
    m_builder.Add(m_wire, added);
    if (wasClosed) {
        TopExp::Vertices(m_wire, m_first, m_last);
    } else {
        moveEnds(added, joined, join.nonManifold);
    }
    m_wire.Closed(!m_first.IsNull() && !m_last.IsNull() && m_first.IsSame(m_last));
    return added;
}

} // namespace nxstandin
