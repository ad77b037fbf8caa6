// A wire grown edge by edge, each edge joined at a vertex of the wire it meets: the kernel's
// wire maker measures each new vertex against every vertex of the wire, which makes a loop of
// many edges cost the square of their number; here the wire's vertices are kept in cells of a
// grid and only the nearby ones are measured, with the same outcome.
#pragma once

#include "geom/pointGrid.h"

#include <BRep_Builder.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <optional>
#include <vector>

namespace nxstandin {

class chainedWireC {
public:
    /* A wire of no edge; cell is the grid's cell size, about the vertices' tolerance. */
    explicit chainedWireC(double cell);

    /* Adds the edge, as the kernel's wire maker does: a vertex of the edge within tolerance of
       a vertex of the wire (the first so found, in the order the wire's vertices came) is
       joined to it, the edge copied onto the joined vertices, and the edge is turned to
       continue the wire from the end it meets. Answers the edge as it stands in the wire;
       nothing when no vertex of the edge meets the wire (which then stays as it was). */
    std::optional<TopoDS_Edge> add(const TopoDS_Edge& edge);

    const TopoDS_Wire& wire() const { return m_wire; }

private:
    struct joinS {
        bool connected = false;
        bool copy = false; // a vertex meets the wire's only by place
        bool forward = false;
        bool reverse = false;
        bool nonManifold = false;
    };

    std::optional<size_t> firstWithin(const TopoDS_Vertex& vertex) const;
    void keep(const TopoDS_Vertex& vertex);
    joinS joinOf(const TopoDS_Edge& edge, TopoDS_Vertex& joined) const;
    void decide(joinS& join, const TopoDS_Vertex& edgeVertex,
                const TopoDS_Vertex& wireVertex) const;
    TopoDS_Edge copiedOnto(const TopoDS_Edge& edge, TopoDS_Vertex& joined);
    void moveEnds(const TopoDS_Edge& added, const TopoDS_Vertex& joined, bool nonManifold);

    BRep_Builder m_builder;
    TopoDS_Wire m_wire;
    bool m_empty = true;
    std::vector<TopoDS_Vertex> m_vertices; // in the order they came
    TopTools_MapOfShape m_known;
    pointGridC m_grid;
    double m_maxTolerance = 0.0;
    TopoDS_Vertex m_first; // the wire's open ends, null when it branches
    TopoDS_Vertex m_last;
};

} // namespace nxstandin
