// Edges of curve records and curve records of edges.
#include "geom/curveGeometry.h"

#include "geom/occtConvert.h"
#include "geom/vectorMath.h"
#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>

namespace nxstandin {

gp_Dir toDir(const vec3T& v, int code, const char* what) {
    if (norm(v) < 1e-12) {
        fail(code, std::string(what) + " has zero length");
    }
    return gp_Dir(v[0], v[1], v[2]);
}

gp_Ax2 frameOf(const mat3T& matrix, const vec3T& origin) {
    return gp_Ax2(toPnt(origin), toDir(row(matrix, 2), NX_ERR_INVALID_ARGUMENT, "matrix Z"),
                  toDir(row(matrix, 0), NX_ERR_INVALID_ARGUMENT, "matrix X"));
}

mat3T matrixOf(const gp_Ax2& frame) {
    return fromRows(toVec3(frame.XDirection()), toVec3(frame.YDirection()),
                    toVec3(frame.Direction()));
}

vec3T absoluteCenter(const curveDataC& curve) {
    return fromFrame(curve.matrix, curve.center);
}

namespace {

constexpr double kFullTurn = 2.0 * M_PI;

bool isFullTurn(double start, double end) {
    return end - start >= kFullTurn - 1e-9;
}

TopoDS_Edge conicEdge(const Handle(Geom_Conic) & conic, double start, double end) {
    if (isFullTurn(start, end)) {
        return BRepBuilderAPI_MakeEdge(conic).Edge();
    }
    if (end <= start) {
        fail(NX_ERR_SECTION_DEGENERATE, "an arc ends where it starts");
    }
    return BRepBuilderAPI_MakeEdge(Handle(Geom_Curve)(new Geom_TrimmedCurve(conic, start, end)))
        .Edge();
}

} // namespace

TopoDS_Edge edgeOfCurve(const curveDataC& curve) {
    switch (curve.shape) {
    case curveDataC::shapeE::Line: {
        if (norm(sub(curve.end, curve.start)) < 1e-9) {
            fail(NX_ERR_SECTION_DEGENERATE, "a line of zero length");
        }
        return BRepBuilderAPI_MakeEdge(GC_MakeSegment(toPnt(curve.start), toPnt(curve.end)).Value())
            .Edge();
    }
    case curveDataC::shapeE::Arc: {
        if (curve.radius <= 1e-12) {
            fail(NX_ERR_SECTION_DEGENERATE, "an arc of zero radius");
        }
        Handle(Geom_Conic) circle =
            new Geom_Circle(frameOf(curve.matrix, absoluteCenter(curve)), curve.radius);
        return conicEdge(circle, curve.startAngle, curve.endAngle);
    }
    case curveDataC::shapeE::Ellipse: {
        double major = curve.major;
        double minor = curve.minor;
        double turn = curve.rotation;
        if (minor <= 1e-12 || major <= 1e-12) {
            fail(NX_ERR_SECTION_DEGENERATE, "an ellipse with a zero axis");
        }
        double shift = 0.0;
        if (major < minor) { // the kernel wants the major axis first
            std::swap(major, minor);
            turn += M_PI / 2;
            shift = M_PI / 2;
        }
        gp_Ax2 frame = frameOf(curve.matrix, absoluteCenter(curve));
        frame.Rotate(gp_Ax1(frame.Location(), frame.Direction()), turn);
        Handle(Geom_Conic) ellipse = new Geom_Ellipse(frame, major, minor);
        return conicEdge(ellipse, curve.startAngle - shift, curve.endAngle - shift);
    }
    case curveDataC::shapeE::Point:
        break;
    }
    fail(NX_ERR_SECTION_DEGENERATE, "a point is not a curve");
}

curveDataC curveOfEdge(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve adaptor(edge);
    curveDataC curve;
    double first = adaptor.FirstParameter();
    double last = adaptor.LastParameter();
    switch (adaptor.GetType()) {
    case GeomAbs_Line:
        curve.shape = curveDataC::shapeE::Line;
        curve.start = toVec3(adaptor.Value(first));
        curve.end = toVec3(adaptor.Value(last));
        return curve;
    case GeomAbs_Circle: {
        gp_Circ circle = adaptor.Circle();
        curve.shape = curveDataC::shapeE::Arc;
        curve.matrix = matrixOf(circle.Position());
        curve.center = toFrame(curve.matrix, toVec3(circle.Location()));
        curve.radius = circle.Radius();
        bool full = BRep_Tool::IsClosed(edge) || last - first >= kFullTurn - 1e-9;
        curve.startAngle = full ? 0.0 : first;
        curve.endAngle = full ? kFullTurn : last;
        return curve;
    }
    case GeomAbs_Ellipse: {
        gp_Elips ellipse = adaptor.Ellipse();
        curve.shape = curveDataC::shapeE::Ellipse;
        curve.matrix = matrixOf(ellipse.Position());
        curve.center = toFrame(curve.matrix, toVec3(ellipse.Location()));
        curve.major = ellipse.MajorRadius();
        curve.minor = ellipse.MinorRadius();
        bool full = BRep_Tool::IsClosed(edge) || last - first >= kFullTurn - 1e-9;
        curve.startAngle = full ? 0.0 : first;
        curve.endAngle = full ? kFullTurn : last;
        return curve;
    }
    default:
        fail(NX_ERR_CURVE_TYPE, "the edge is neither a line, a circle nor an ellipse");
    }
}

} // namespace nxstandin
