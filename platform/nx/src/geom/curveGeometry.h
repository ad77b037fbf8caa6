// Curves as Open CASCADE edges and back: a curve record's edge (lines, arcs and circles,
// ellipses), the curve record of an edge, and absolute centres of arcs.
#pragma once

#include "geom/geomPayloads.h"

#include <TopoDS_Edge.hxx>

namespace nxstandin {

/* The edge of a line, arc or ellipse record (a full circle or ellipse is one closed edge).
   A point, a zero-length line or a zero radius throws NX_ERR_SECTION_DEGENERATE. */
TopoDS_Edge edgeOfCurve(const curveDataC& curve);

/* The curve record of an edge: a line, an arc (frame of its circle, centre in frame
   coordinates, angles of the edge's parameter range; a full circle 0..2 pi) or an ellipse.
   Other curves throw NX_ERR_CURVE_TYPE. */
curveDataC curveOfEdge(const TopoDS_Edge& edge);

/* The absolute centre of an arc or ellipse record (R^T * centre). */
vec3T absoluteCenter(const curveDataC& curve);

} // namespace nxstandin
