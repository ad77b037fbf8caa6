// Chaining a section's curves into loops and the loops into planar faces.
#include "geom/sectionProfile.h"

#include "geom/chainedWire.h"
#include "geom/curveGeometry.h"
#include "geom/pointGrid.h"
#include "geom/selectionRules.h"
#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nxstandin {

namespace {

struct pieceC {
    TopoDS_Edge edge;
    std::string role;
    gp_Pnt first;
    gp_Pnt last;
    bool used = false;
};

struct loopC {
    TopoDS_Wire wire;
    gp_Pln plane;
    double area = 0.0;
    gp_Pnt sample; // a point on the loop
    int container = -1;
    int depth = 0;
    std::vector<std::pair<TopoDS_Edge, Bnd_Box>> edges; // each with its box, tolerance wide
};

// The cell of the grid of a wire's vertices: about their tolerance, which is the kernel's
// confusion distance unless joining grew it.
const double kVertexCell = 10 * Precision::Confusion();

[[noreturn]] void notClosed(const std::string& what) {
    fail(NX_ERR_SECTION_NOT_CLOSED, what);
}

std::vector<pieceC> piecesOf(const partStateC& state, const std::vector<ruleC>& rules) {
    std::vector<pieceC> pieces;
    for (uint32_t id : selectCurves(state, rules)) {
        const auto* curve = state.find(id)->as<curveDataC>();
        if (!curve) {
            continue; // a curve kind without geometry of its own
        }
        pieceC piece;
        piece.edge = edgeOfCurve(*curve);
        piece.role = "c" + std::to_string(id);
        piece.first = BRep_Tool::Pnt(TopExp::FirstVertex(piece.edge, true));
        piece.last = BRep_Tool::Pnt(TopExp::LastVertex(piece.edge, true));
        pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the section holds no curve");
    }
    return pieces;
}

// Adds edges to a wire and notes the edge each piece became in it.
void addToWire(chainedWireC& wire, pieceC& piece, profileC& profile) {
    const std::optional<TopoDS_Edge> edge = wire.add(piece.edge);
    if (!edge) {
        notClosed("curve " + piece.role.substr(1) + " does not connect");
    }
    profile.edgeRoles.emplace_back(*edge, piece.role);
    piece.used = true;
}

// The first unused piece, in the pieces' order, with an end within tolerance of the point.
pieceC* nextPiece(std::vector<pieceC>& pieces, const pointGridC& ends, const gp_Pnt& point,
                  double tolerance) {
    size_t first = pieces.size();
    ends.visitNear(point, tolerance, [&](size_t end) {
        const size_t k = end / 2;
        if (k < first && !pieces[k].used &&
            (pieces[k].first.Distance(point) <= tolerance ||
             pieces[k].last.Distance(point) <= tolerance)) {
            first = k;
        }
    });
    return first == pieces.size() ? nullptr : &pieces[first];
}

// Chains the open pieces end to end into closed loops; closed pieces are loops of their own.
// The pieces' ends are kept in a grid of the tolerance, so that the next piece is found among
// the few near the chain's end.
std::vector<TopoDS_Wire> chain(std::vector<pieceC>& pieces, double tolerance, profileC& profile) {
    std::vector<TopoDS_Wire> wires;
    pointGridC ends(tolerance);
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieceC& piece = pieces[k];
        ends.add(piece.first, 2 * k);
        ends.add(piece.last, 2 * k + 1);
        if (piece.first.Distance(piece.last) <= tolerance) {
            chainedWireC wire(kVertexCell);
            addToWire(wire, piece, profile);
            wires.push_back(wire.wire());
        }
    }
    for (pieceC& start : pieces) {
        if (start.used) {
            continue;
        }
        chainedWireC wire(kVertexCell);
        const gp_Pnt begin = start.first;
        gp_Pnt end = start.last;
        addToWire(wire, start, profile);
        while (end.Distance(begin) > tolerance) {
            pieceC* next = nextPiece(pieces, ends, end, tolerance);
            if (!next) {
                notClosed("the curves do not form a closed loop");
            }
            end = next->first.Distance(end) <= tolerance ? next->last : next->first;
            addToWire(wire, *next, profile);
        }
        wires.push_back(wire.wire());
    }
    return wires;
}

loopC loopOf(const TopoDS_Wire& wire, double tolerance) {
    BRepBuilderAPI_MakeFace face(wire, true);
    if (!face.IsDone()) {
        fail(NX_ERR_SECTION_DEGENERATE, "a loop of the section is not planar");
    }
    loopC loop;
    loop.wire = wire;
    loop.plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face.Face()))->Pln();
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(face.Face(), properties);
    loop.area = std::fabs(properties.Mass());
    if (loop.area <= tolerance * tolerance) {
        fail(NX_ERR_SECTION_DEGENERATE, "a loop of the section encloses no area");
    }
    TopExp_Explorer firstEdge(wire, TopAbs_EDGE);
    loop.sample = BRep_Tool::Pnt(TopExp::FirstVertex(TopoDS::Edge(firstEdge.Current())));
    for (TopExp_Explorer edge(wire, TopAbs_EDGE); edge.More(); edge.Next()) {
        Bnd_Box box;
        BRepBndLib::Add(edge.Current(), box, false);
        box.Enlarge(tolerance);
        loop.edges.emplace_back(TopoDS::Edge(edge.Current()), box);
    }
    return loop;
}

bool coplanar(const gp_Pln& a, const gp_Pln& b, double tolerance) {
    return a.Axis().IsParallel(b.Axis(), 1e-9) && a.Distance(b.Location()) <= tolerance;
}

// A face of the plane bounded by the loop, the loop oriented to enclose its area.
TopoDS_Face faceInPlane(const gp_Pln& plane, const TopoDS_Wire& wire) {
    return BRepBuilderAPI_MakeFace(plane, wire, true).Face();
}

// The curve a loop's first edge was made of ("c<id>").
std::string firstCurveOf(const TopoDS_Wire& wire, const profileC& profile) {
    TopExp_Explorer firstEdge(wire, TopAbs_EDGE);
    for (const auto& [edge, role] : profile.edgeRoles) {
        if (edge.IsSame(firstEdge.Current())) {
            return "curve " + role.substr(1);
        }
    }
    return "a curve";
}

// Two loops that cross, touch or lie on each other make a section that intersects itself,
// which NX refuses: no face could be bounded by them.
// Only the edges of b whose boxes reach a's box are measured: a hole far from every edge of
// its outline costs a few box tests.
void refuseMeeting(const loopC& a, const Bnd_Box& aBox, const loopC& b, double tolerance,
                   const profileC& profile) {
    const auto meets = [&](const std::pair<TopoDS_Edge, Bnd_Box>& edge) {
        if (edge.second.IsOut(aBox)) {
            return false;
        }
        BRepExtrema_DistShapeShape distance(a.wire, edge.first, Extrema_ExtFlag_MIN);
        return !distance.IsDone() || distance.Value() <= tolerance;
    };
    if (std::none_of(b.edges.begin(), b.edges.end(), meets)) {
        return;
    }
    fail(NX_ERR_SECTION_DEGENERATE, "the section intersects itself: the loop of " +
                                        firstCurveOf(a.wire, profile) + " meets the loop of " +
                                        firstCurveOf(b.wire, profile));
}

} // namespace

profileC buildProfile(const partStateC& state, const std::vector<ruleC>& rules, double tolerance) {
    profileC profile;
    std::vector<pieceC> pieces = piecesOf(state, rules);
    double chaining = std::max(tolerance, 1e-7);
    std::vector<loopC> loops;
    for (const TopoDS_Wire& wire : chain(pieces, chaining, profile)) {
        loops.push_back(loopOf(wire, chaining));
    }
    std::sort(loops.begin(), loops.end(),
              [](const loopC& a, const loopC& b) { return a.area > b.area; });
    profile.plane = loops.front().plane;
    std::vector<TopoDS_Face> loopFaces;
    std::vector<Bnd_Box> loopBoxes;
    for (const loopC& loop : loops) {
        if (!coplanar(profile.plane, loop.plane, chaining)) {
            fail(NX_ERR_SECTION_DEGENERATE, "the loops of the section are not in one plane");
        }
        loopFaces.push_back(faceInPlane(profile.plane, loop.wire));
        Bnd_Box box;
        BRepBndLib::Add(loopFaces.back(), box, false);
        box.Enlarge(chaining);
        loopBoxes.push_back(box);
    }
    // The container of a loop is the smallest larger loop around it; even depth bounds a face.
    // Loops whose boxes are apart neither meet nor hold one another: the distance and the
    // classifier, which bounds the whole face each time, are asked only about the others. Once
    // no loop meets another, a loop's sample lies inside or outside each other loop.
    for (size_t i = 1; i < loops.size(); ++i) {
        for (size_t j = i; j-- > 0;) {
            if (loopBoxes[j].IsOut(loopBoxes[i])) {
                continue;
            }
            refuseMeeting(loops[i], loopBoxes[i], loops[j], chaining, profile);
            if (loops[i].container >= 0 || loopBoxes[j].IsOut(loops[i].sample)) {
                continue;
            }
            BRepClass_FaceClassifier inside(loopFaces[j], loops[i].sample, chaining);
            if (inside.State() == TopAbs_IN) {
                loops[i].container = static_cast<int>(j);
                loops[i].depth = loops[j].depth + 1;
            }
        }
    }
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].depth % 2 != 0) {
            continue;
        }
        BRepBuilderAPI_MakeFace face(loopFaces[i]);
        for (size_t k = i + 1; k < loops.size(); ++k) {
            if (loops[k].container == static_cast<int>(i)) {
                TopoDS_Wire hole = BRepTools::OuterWire(loopFaces[k]);
                face.Add(TopoDS::Wire(hole.Reversed()));
            }
        }
        profile.faces.push_back(face.Face());
    }
    return profile;
}

vec3T profileNormal(const partStateC& state, const std::vector<ruleC>& rules, double tolerance) {
    gp_Dir normal = buildProfile(state, rules, tolerance).plane.Axis().Direction();
    return {normal.X(), normal.Y(), normal.Z()};
}

} // namespace nxstandin
