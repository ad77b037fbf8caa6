// The NX edges: the edge kinds of a block and of a block with a hole through it (no seam edge
// anywhere), the vertices of open and closed edges, the faces meeting at an edge, the line's
// end points, the arc's geometry on a tilted circle, any other edge, and the arc getters'
// failures when NX cannot give the arc data or the matrix.
#include "topologyFixture.h"

#include "proxy/topology/NXEdgeC.h"
#include "proxy/topology/NXFaceC.h"

#include "nxstandin/TestControl.h"
#include "uf_modl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace topologyTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;

class edgeTest : public topologyTestC {
protected:
    // GetEdgeType of every edge of every face of the body, counted, and the edge tags seen.
    std::map<std::string, int> edgeKindsOfFaces(tag_t body, std::set<tag_t>& seen) {
        // The tally counts an edge once although each face that it bounds lists it. A block's 6
        // faces list 4 edges each, which makes 24 visits but 12 counted edges. The caller's set
        // should start empty, since a tag already in it is not counted.
        std::map<std::string, int> kinds;
        for (const tag_t tag : bodyFaces(body)) {
            const proxyListT<cadEdgeC> edges = faceProxy(tag)->GetEdges();
            for (uint64_t i = 0; i < edges.count(); ++i) {
                // The second member of insert's result is true just for a tag that was not in the
                // set yet, so a repeat visit leaves the tally alone.
                if (seen.insert(NXEdgeC::getNativeHandle(edges.at(i))).second) {
                    ++kinds[text(edges.at(i)->GetEdgeType())];
                }
            }
        }
        return kinds;
    }
};

// Keeps the order of the list, which the line test needs when it pairs the first vertex with
// GetEndPoint1 and the second with GetEndPoint2.
std::vector<vec3d> vertexPoints(const proxyListT<cadVertexC>& vertices) {
    std::vector<vec3d> points;
    for (uint64_t i = 0; i < vertices.count(); ++i) {
        points.emplace_back(vertices.at(i)->GetX(), vertices.at(i)->GetY(), vertices.at(i)->GetZ());
    }
    return points;
}

double dot(const vec3d& a, const vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

TEST_F(edgeTest, aBlockHasSixPlanesAndTwelveLinesOfTwoVerticesEach) {
    const tag_t body = block(20, 20, 30);
    std::map<std::string, int> faceKinds;
    for (const tag_t tag : bodyFaces(body)) {
        ++faceKinds[text(faceProxy(tag)->GetFaceType())];
    }
    EXPECT_EQ(faceKinds, (std::map<std::string, int>{{"cadPlaneFaceC", 6}}));
    std::set<tag_t> seen;
    // Going through the faces must give the same 12 edges that the body itself has, with none of
    // another kind.
    EXPECT_EQ(edgeKindsOfFaces(body, seen), (std::map<std::string, int>{{"cadLineEdgeC", 12}}));
    for (const tag_t tag : bodyEdges(body)) {
        const ProxyPtrT<cadEdgeC> edge = edgeProxy(tag);
        auto* line = dynamic_cast<cadLineEdgeC*>(edge.get());
        ASSERT_NE(line, nullptr);
        const std::vector<vec3d> points = vertexPoints(edge->GetVertices());
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(text(points[0]), text(line->GetEndPoint1()));
        EXPECT_EQ(text(points[1]), text(line->GetEndPoint2()));
        // The shortest side is 20, so a limit of 19 rules out an edge whose two ends coincide
        // without depending on exact lengths.
        EXPECT_GT(distance(points[0], points[1]), 19.0);
        EXPECT_EQ(edge->GetFaces().count(), 2u);
    }
}

TEST_F(edgeTest, aHoleThroughTheBlockAddsTwoFullCirclesAndNoSeam) {
    const tag_t body = block(20, 20, 30);
    // The drill starts on the top face at z = 30 and runs 40 deep, more than the block's 30, so it
    // leaves through the bottom and makes a second rim. The diameter 10 gives the radius 5
    // expected below.
    drill({10, 10, 30}, {0, 0, -1}, 10, 40);
    std::map<std::string, int> faceKinds;
    for (const tag_t tag : bodyFaces(body)) {
        ++faceKinds[text(faceProxy(tag)->GetFaceType())];
    }
    EXPECT_EQ(faceKinds,
              (std::map<std::string, int>{{"cadPlaneFaceC", 6}, {"cadCylinderFaceC", 1}}));
    std::set<tag_t> seen;
    EXPECT_EQ(edgeKindsOfFaces(body, seen),
              (std::map<std::string, int>{{"cadLineEdgeC", 12}, {"cadArcEdgeC", 2}}));
    // Indexing with [0] is enough because the face count above has just shown a single cylinder.
    const ProxyPtrT<cadFaceC> wall = faceProxy(facesOfType(body, UF_MODL_CYLINDRICAL_FACE)[0]);
    EXPECT_EQ(wall->GetEdges().count(), 2u) << "the wall is bounded by its two rims alone";
    for (const tag_t tag : edgesOfType(body, UF_MODL_CIRCULAR_EDGE)) {
        const ProxyPtrT<cadEdgeC> rim = edgeProxy(tag);
        auto* arc = dynamic_cast<cadArcEdgeC*>(rim.get());
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(rim->GetVertices().count(), 1u) << "a closed edge has one vertex";
        EXPECT_EQ(arc->GetAngle1(), 0.0);
        // A full circle runs from 0 to 2π, not from 0 to 0, so the sweep can be had by subtracting
        // the two angles.
        EXPECT_NEAR(arc->GetAngle2(), 2 * kPi, 1e-12);
        EXPECT_NEAR(arc->GetRadius(), 5.0, 1e-9);
        const proxyListT<cadFaceC> faces = rim->GetFaces();
        ASSERT_EQ(faces.count(), 2u);
        // A set makes the check independent of the order in which the two faces come; two faces of
        // the same kind would collapse into one entry and fail the comparison.
        std::set<std::string> kinds;
        for (uint64_t i = 0; i < faces.count(); ++i) {
            kinds.insert(text(faces.at(i)->GetFaceType()));
            // The face proxies are made by the edge, not by the fixture, so this checks that the
            // owner is handed on.
            EXPECT_EQ(dynamic_cast<NXFaceC*>(faces.at(i).get())->getOwnerTag(), part())
                << "a face of an edge takes the edge's owner";
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"cadPlaneFaceC", "cadCylinderFaceC"}));
    }
}

TEST_F(edgeTest, aTiltedCircleAnswersItsAbsoluteCentreAndItsFrame) {
    const double angle = 30.0 * kPi / 180.0;
    // The Z axis tilted by 30° towards -Y, about (0, -0.5, 0.866). It has unit length, so the
    // height along it needs no scaling.
    const NXOpen::Vector3d axis{0, -std::sin(angle), std::cos(angle)};
    // The diameter 8 gives the radius 4 checked below, and the height 10 sets the distance between
    // the two rim centres.
    const tag_t body = cylinder({5, 5, 5}, axis, 8, 10);
    const std::vector<tag_t> rims = edgesOfType(body, UF_MODL_CIRCULAR_EDGE);
    ASSERT_EQ(rims.size(), 2u);
    std::vector<std::string> centres;
    for (const tag_t tag : rims) {
        const ProxyPtrT<cadEdgeC> rim = edgeProxy(tag);
        auto* arc = dynamic_cast<cadArcEdgeC*>(rim.get());
        ASSERT_NE(arc, nullptr);
        // The centres are collected as texts so that they can be sorted and compared as a pair,
        // whichever rim NX lists first.
        centres.push_back(text(arc->GetOrigin()));
        EXPECT_NEAR(arc->GetRadius(), 4.0, 1e-9);
        const vec3d x = arc->GetAxis1();
        const vec3d y = arc->GetAxis2();
        const vec3d along(axis.X, axis.Y, axis.Z);
        // Both axes have to be perpendicular to the cylinder's axis and to each other. Their
        // direction within the plane is left open, as the start of the circle may lie anywhere on
        // it.
        EXPECT_NEAR(dot(x, along), 0.0, 1e-9) << "the first axis lies in the circle's plane";
        EXPECT_NEAR(dot(y, along), 0.0, 1e-9);
        EXPECT_NEAR(dot(x, y), 0.0, 1e-9);
        // every point of the circle lies at the radius from the absolute centre
        const std::vector<vec3d> points = vertexPoints(rim->GetVertices());
        ASSERT_EQ(points.size(), 1u);
        // The vertex is in absolute coordinates, so a centre given in the arc's own tilted frame
        // would not lie 4 away from it.
        EXPECT_NEAR(distance(points[0], arc->GetOrigin()), 4.0, 1e-9);
    }
    // The base centre is the given point. The top is 10 further along the axis: y = 5 - 10 · 0.5 =
    // 0 and z = 5 + 10 · 0.866, about 13.66.
    std::vector<std::string> expected = {
        text(vec3d(5, 5, 5)), text(vec3d(5, 5 - 10 * std::sin(angle), 5 + 10 * std::cos(angle)))};
    std::sort(centres.begin(), centres.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(centres, expected) << "the base's and the top's centres, absolute";
}

TEST_F(edgeTest, anEllipseIsAnUnknownEdgeWithItsFaces) {
    const tag_t body = block(40, 40, 10);
    const double angle = 30.0 * kPi / 180.0;
    // Cutting a flat face at 30° to its normal gives an ellipse. The depth 30 reaches about 26
    // downwards, well past the thickness of 10, and over that thickness the hole drifts about 5.8
    // in y, so it stays clear of the sides of the 40 wide block.
    drill({20, 20, 10}, {0, std::sin(angle), -std::cos(angle)}, 6, 30);
    int unknown = 0;
    for (const tag_t tag : bodyEdges(body)) {
        const ProxyPtrT<cadEdgeC> edge = edgeProxy(tag);
        // The straight edges of the block are in the same list and are passed over; the rest must
        // be the tilted rims.
        if (text(edge->GetEdgeType()) != "cadUnknownEdgeC") {
            continue;
        }
        ++unknown;
        EXPECT_NE(dynamic_cast<cadUnknownEdgeC*>(edge.get()), nullptr);
        EXPECT_EQ(edge->GetFaces().count(), 2u);
        // a closed rim gives one vertex, an open piece of one its two ends
        NXOpen::Point3d first;
        NXOpen::Point3d second;
        // NX fills both points even for a closed edge and then they are the same, so exact
        // equality is the right test here. The proxy has to turn that pair into one vertex.
        dynamic_cast<NXEdgeC*>(edge.get())->getNXEdge()->GetVertices(&first, &second);
        const bool closed = first.X == second.X && first.Y == second.Y && first.Z == second.Z;
        EXPECT_EQ(vertexPoints(edge->GetVertices()).size(), closed ? 1u : 2u);
    }
    // A lower bound, because the loop allows a rim to be one closed edge or several open pieces.
    EXPECT_GE(unknown, 1) << "the tilted hole's rim";
}

TEST_F(edgeTest, theArcGettersFailWithTheirTexts) {
    const tag_t body = block(20, 20, 30);
    drill({10, 10, 30}, {0, 0, -1}, 10, 40);
    const ProxyPtrT<cadEdgeC> rim = edgeProxy(edgesOfType(body, UF_MODL_CIRCULAR_EDGE)[0]);
    auto* arc = dynamic_cast<cadArcEdgeC*>(rim.get());
    ASSERT_NE(arc, nullptr);
    // The name is read before any failure is armed, so that reading it cannot use up a failure
    // meant for a getter.
    const std::string name = text(rim->GetName());
    struct caseS {
        const char* call;
        std::function<void()> get;
        const char* error;
    };
    // The pairs show which NX call each getter depends on. GetAxis2 is made to fail at the matrix,
    // a later step than the arc data, and gets a text of its own. GetOrigin has one text for both
    // of its calls, so its message does not tell which of them failed.
    const caseS cases[] = {
        {"UF_CURVE_ask_arc_data", [&] { (void)arc->GetRadius(); }, "arc data"},
        {"UF_CURVE_ask_arc_data", [&] { (void)arc->GetAngle1(); }, "arc data"},
        {"UF_CURVE_ask_arc_data", [&] { (void)arc->GetAngle2(); }, "arc data"},
        {"UF_CURVE_ask_arc_data", [&] { (void)arc->GetAxis1(); }, "arc data"},
        {"UF_CSYS_ask_matrix_values", [&] { (void)arc->GetAxis2(); }, "matrix values"},
        {"UF_CURVE_ask_arc_data", [&] { (void)arc->GetOrigin(); }, "cone origin point"},
        {"UF_MODL_ask_edge_type", [&] { (void)arc->GetOrigin(); }, "cone origin point"},
    };
    for (const caseS& c : cases) {
        // The failure is armed right before the getter runs. A getter that never made the named
        // call would throw nothing, and the comparison would fail.
        nxstandin::testctl::failNext(c.call, 1);
        // thrownBy joins source, description and code with bars, so the first row expects
        // "NXArcEdgeC|Failed to read the arc data of '<name>'.|-1".
        EXPECT_EQ(thrownBy(c.get), std::string("NXArcEdgeC|Failed to read the ") + c.error +
                                       " of '" + name + "'.|-1")
            << c.call;
    }
    EXPECT_NEAR(arc->GetRadius(), 5.0, 1e-9) << "after the failures the reads answer again";
}

} // namespace topologyTest
