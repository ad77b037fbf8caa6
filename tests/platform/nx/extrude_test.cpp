// Extrude: a sketched rectangle made a block, a sketched circle on its top face cut through it,
// and a draft, with the topology NX shows (types, seams hidden, face data, arc data).
#include "nxModelFixture.h"

#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <map>
#include <numbers>

namespace {

// The tolerance is absolute and inclusive, meant for coordinates of a few tens of millimetres; a
// NaN on either side gives false.
bool nearWithin(double a, double b, double tolerance = 1e-9) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace

// These tests extrude sketches or loose curves and compare the solid with hand-worked volumes and
// with counts of faces, edges and vertices. block() must come before topFace() and throughHole(),
// since both look for the first body in the part. Faces are found by their geometry and not by
// position in a list, so the order in which they are returned does not matter. The tests of
// refusals run a table of cases in one part, so they compare the number of bodies before and after
// each case.
class extrudeBuilder : public nxModelTest {
protected:
    /* The 40 x 20 x 10 block from a sketched rectangle. */
    NXOpen::Features::Feature* block() {
        std::vector<NXOpen::Curve*> lines = rectangle(0, 0, 40, 20, 0);
        // Direction and length stay at extrudeC's defaults. The expected volume of 8000 = 40 * 20
        // * 10 depends on that default length being 10.
        extrudeC extrusion;
        extrusion.sketch = sketchAt({0, 0, 0}, lines);
        return extrude(extrusion);
    }

    NXOpen::Face* topFace() {
        std::vector<NXOpen::Face*> top = facesWhere(firstBody(), [](const faceDataT& d) {
            return d.type == UF_MODL_PLANAR_FACE && nearWithin(d.point[2], 10.0);
        });
        // gtest allows ASSERT only in functions returning void, so a wrong count is reported here
        // and the function still returns, with null if no face matched.
        EXPECT_EQ(top.size(), 1u);
        return top.empty() ? nullptr : top.front();
    }

    /* A diameter 10 hole through the block at (20, 10), sketched on its top face. */
    NXOpen::Features::Feature* throughHole() {
        NXOpen::Face* top = topFace();
        m_holeSketch = sketchOn(top, {20, 10, 30}, {circle({20, 10, 10}, 5.0)});
        extrudeC extrusion;
        extrusion.sketch = m_holeSketch;
        // The sketch lies on the top at z = 10, so the cut has to run downwards. The default
        // length of 10 then takes it to z = 0, just through the block.
        extrusion.direction = {0, 0, -1};
        extrusion.boolean = Boolean::BooleanTypeSubtract;
        extrusion.targets = {firstBody()};
        return extrude(extrusion);
    }

    NXOpen::Sketch* m_holeSketch = nullptr;
};

TEST_F(extrudeBuilder, makesTheBlockOfASketchedRectangle) {
    NXOpen::Features::Feature* feature = block();
    EXPECT_EQ(feature->FeatureType().str(), "EXTRUDE");
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);

    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_NEAR(body.volume, 8000.0, 1e-6);
    EXPECT_EQ(body.faceCount, 6);
    EXPECT_EQ(body.faceTypes, (std::map<int, int>{{UF_MODL_PLANAR_FACE, 6}}));
    EXPECT_EQ(body.edgeCount, 12);
    EXPECT_EQ(body.edgeTypes, (std::map<int, int>{{UF_MODL_LINEAR_EDGE, 12}}));
    // The counts fit together as they must for a simple solid: 8 vertices - 12 edges + 6 faces =
    // 2.
    EXPECT_EQ(body.vertexCount, 8);

    int type = 0;
    ASSERT_EQ(UF_MODL_ask_body_type(firstBody()->Tag(), &type), 0);
    EXPECT_EQ(type, UF_MODL_SOLID_BODY);
    faceDataT top = faceData(topFace()->Tag());
    EXPECT_NEAR(top.point[2], 10.0, 1e-9);
    // The stored direction may point either way, so only its size is checked here. Together with
    // normDir it gives the outward side, which the next check tests.
    EXPECT_NEAR(std::fabs(top.dir[2]), 1.0, 1e-12);
    EXPECT_GT(top.dir[2] * top.normDir, 0.0) << "D times norm_dir is the outward normal +Z";
    // The box holds the three minima first and then the three maxima, so entries 0 and 3 are the
    // ends along x.
    EXPECT_NEAR(top.box[0], 0.0, 1e-6);
    EXPECT_NEAR(top.box[3], 40.0, 1e-6);
}

TEST_F(extrudeBuilder, cutsAThroughHoleSketchedOnTheTopFace) {
    block();
    throughHole();

    // The sketch was requested with a point at z = 30, which is 20 above the face, yet its origin
    // has to lie at the face's own height.
    NXOpen::Point3d origin = m_holeSketch->Origin();
    EXPECT_NEAR(origin.Z, 10.0, 1e-9) << "a sketch on the top face has its origin on the face";

    nxstandin::inspect::bodyInfoC body = onlyBody();
    // The hole removes pi * 5 * 5 * 10, about 785.4, which leaves about 7214.6. The allowed error
    // is a millionth of the whole block, 0.008.
    EXPECT_NEAR(body.volume, 8000.0 - 250.0 * std::numbers::pi, 8000.0 * 1e-6);
    EXPECT_EQ(body.faceCount, 7);
    EXPECT_EQ(body.faceTypes,
              (std::map<int, int>{{UF_MODL_PLANAR_FACE, 6}, {UF_MODL_CYLINDRICAL_FACE, 1}}));
    // Each of the two rims adds one edge and one vertex to the plain block: 12 + 2 edges here and
    // 8 + 2 vertices below.
    EXPECT_EQ(body.edgeCount, 14) << "no seam edge";
    EXPECT_EQ(body.edgeTypes,
              (std::map<int, int>{{UF_MODL_LINEAR_EDGE, 12}, {UF_MODL_CIRCULAR_EDGE, 2}}));
    EXPECT_EQ(body.vertexCount, 10);

    std::vector<NXOpen::Face*> holes = facesWhere(
        firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CYLINDRICAL_FACE; });
    ASSERT_EQ(holes.size(), 1u);
    faceDataT hole = faceData(holes.front()->Tag());
    EXPECT_EQ(hole.normDir, -1) << "a hole's face points towards its axis";
    EXPECT_NEAR(hole.radius, 5.0, 1e-9);
    EXPECT_NEAR(hole.point[0], 20.0, 1e-9);
    EXPECT_NEAR(hole.point[1], 10.0, 1e-9);
    EXPECT_NEAR(hole.point[2], 5.0, 1e-9) << "P is the middle of the axial extent";
    EXPECT_NEAR(std::fabs(hole.dir[2]), 1.0, 1e-12);

    std::vector<NXOpen::Edge*> rims = holes.front()->GetEdges();
    ASSERT_EQ(rims.size(), 2u);
    for (NXOpen::Edge* rim : rims) {
        EXPECT_EQ(rim->SolidEdgeType(), NXOpen::Edge::EdgeTypeCircular);
        // The centre comes in the coordinates of the arc's own matrix, whose rows are its axes, so
        // it must be turned back before it is compared. For axes x = (0,1,0) and y = (-1,0,0), a
        // centre of (10, -20) gives an absolute x of -1 * -20 = 20 and y of 1 * 10 = 10.
        UF_CURVE_arc_t arc{};
        ASSERT_EQ(UF_CURVE_ask_arc_data(rim->Tag(), &arc), 0);
        EXPECT_NEAR(arc.radius, 5.0, 1e-9);
        EXPECT_NEAR(arc.start_angle, 0.0, 1e-12);
        EXPECT_NEAR(arc.end_angle, 2 * std::numbers::pi, 1e-12);
        double m[9] = {};
        ASSERT_EQ(UF_CSYS_ask_matrix_values(arc.matrix_tag, m), 0);
        const double* c = arc.arc_center;
        double absolute[3];
        for (int i = 0; i < 3; ++i) {
            absolute[i] = m[i] * c[0] + m[3 + i] * c[1] + m[6 + i] * c[2]; // R^T * c
        }
        EXPECT_NEAR(absolute[0], 20.0, 1e-9);
        EXPECT_NEAR(absolute[1], 10.0, 1e-9);
        // The two rims may come in either order, so both heights are accepted for each.
        EXPECT_TRUE(nearWithin(absolute[2], 10.0) || nearWithin(absolute[2], 0.0)) << absolute[2];
        double first[3];
        double second[3];
        int count = 0;
        ASSERT_EQ(UF_MODL_ask_edge_verts(rim->Tag(), first, second, &count), 0);
        EXPECT_EQ(count, 1) << "a full circle is one closed edge with one vertex";
    }
}

TEST_F(extrudeBuilder, draftsTheSidesOfACircleIntoAFrustum) {
    extrudeC extrusion;
    extrusion.curves = {circle({0, 0, 0}, 10.0)};
    extrusion.draftAngle = 5.0;
    extrude(extrusion);

    // The radius shrinks by height times tan(5 degrees): 10 - 0.875 = 9.125 at the top. The
    // frustum formula pi * h * (R*R + R*r + r*r) / 3 then gives about 2874.8.
    double top = 10.0 - 10.0 * std::tan(5.0 * std::numbers::pi / 180.0);
    double frustum = std::numbers::pi * 10.0 * (100.0 + 10.0 * top + top * top) / 3.0;
    nxstandin::inspect::bodyInfoC body = onlyBody();
    EXPECT_NEAR(body.volume, frustum, frustum * 1e-6);
    EXPECT_EQ(body.faceTypes,
              (std::map<int, int>{{UF_MODL_PLANAR_FACE, 2}, {UF_MODL_CONICAL_FACE, 1}}));
    std::vector<NXOpen::Face*> sides =
        facesWhere(firstBody(), [](const faceDataT& d) { return d.type == UF_MODL_CONICAL_FACE; });
    ASSERT_EQ(sides.size(), 1u);
    faceDataT cone = faceData(sides.front()->Tag());
    // The half angle is given in radians, while the draft was set in degrees.
    EXPECT_NEAR(cone.radData, 5.0 * std::numbers::pi / 180.0, 1e-9)
        << "the half angle is the draft";
    EXPECT_GT(cone.dir[2], 0.0) << "D points towards the apex, above the tapering side";
    // From a point on the axis, the apex lies radius / tan(half angle) further along, so the check
    // holds wherever the face data puts its point. At z = 5 the radius is about 9.563, and 5 +
    // 109.3 = 114.3 is also 10 / tan(5 degrees) measured from the base.
    double apex = cone.point[2] + cone.dir[2] * cone.radius / std::tan(cone.radData);
    EXPECT_NEAR(apex, 10.0 / std::tan(5.0 * std::numbers::pi / 180.0), 1e-6);
}

TEST_F(extrudeBuilder, uniteMergesTheFacesItSplitsAsNXKeepsThem) {
    block();
    // The tag is kept from before the unite, so the checks can tell a changed body from a new one
    // in its place.
    tag_t body = firstBody()->Tag();
    extrudeC overlap;
    // This rectangle runs from x = 20 to 60 and overlaps the block by 20. The union is one box of
    // 60 x 20 x 10 = 12000, and adding the two volumes would give 16000.
    overlap.curves = rectangle(20, 0, 60, 20, 0);
    overlap.boolean = Boolean::BooleanTypeUnite;
    overlap.targets = {firstBody()};
    NXOpen::Features::Feature* feature = extrude(overlap);

    nxstandin::inspect::bodyInfoC united = onlyBody();
    EXPECT_EQ(united.tag, body) << "a unite changes its target";
    EXPECT_NEAR(united.volume, 12000.0, 1e-6);
    EXPECT_EQ(united.faceCount, 6) << "coplanar pieces are one face again";
    EXPECT_EQ(united.edgeCount, 12);
    tag_t changed = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(feature->Tag(), &changed), 0);
    EXPECT_EQ(changed, body);
}

// NX models inside its 1,000 m cube: a solid reaching out of it is refused before a boolean
// works on it, a new body and a cut alike, in the part's unit; the part keeps what it had.
TEST_F(extrudeBuilder, solidsOutsideTheModellingRangeAreRefused) {
    // x is in the part's millimetres. The cube reaches 500 m each way from the origin, so 400000
    // lies inside it and 600000 outside.
    struct caseC {
        const char* label;
        double x;
        Boolean::BooleanType boolean;
        int code;
    };
    const caseC cases[] = {
        {"a new body at 400 m", 400000, Boolean::BooleanTypeCreate, 0},
        {"a new body at 600 m", 600000, Boolean::BooleanTypeCreate, NX_ERR_OUTSIDE_MODEL_RANGE},
        {"a cut at 1e9", 1e9, Boolean::BooleanTypeSubtract, NX_ERR_OUTSIDE_MODEL_RANGE},
    };
    block();
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        // The count is taken for each case because the accepted one adds a body for the rest.
        // Below, (c.code == 0) adds 1 for success and 0 for a refusal.
        const size_t bodies = nxstandin::inspect::bodies(part()->Tag()).size();
        extrudeC far;
        far.curves = rectangle(c.x, 0, c.x + 10, 10, 0);
        far.boolean = c.boolean;
        // Only a boolean has a body to work on; a new body is made without targets.
        if (c.boolean != Boolean::BooleanTypeCreate) {
            far.targets = {firstBody()};
        }
        EXPECT_EQ(codeOf([&] { extrude(far); }), c.code);
        EXPECT_EQ(nxstandin::inspect::bodies(part()->Tag()).size(), bodies + (c.code == 0));
    }
}

// A section whose loops cross, touch or lie on one another intersects itself: NX refuses it
// and makes no body, where a face bounded by such loops would be no solid at all.
TEST_F(extrudeBuilder, sectionsWhoseLoopsMeetAreRefused) {
    struct circleC {
        NXOpen::Point3d center;
        double radius;
    };
    struct caseC {
        const char* label;
        std::vector<circleC> holes;
        int code;
    };
    // The distances decide the rows. Centres 15 and 22 are 7 apart with radii adding up to 10, so
    // the circles cross; 15 and 25 are exactly 10 apart, so they touch. Against the outline's side
    // at x = 0, the circle at 5 with radius 5 just reaches it, and the one at 2 goes on to -3.
    const caseC cases[] = {
        {"two holes apart", {{{10, 10, 0}, 3}, {{30, 10, 0}, 3}}, 0},
        {"one hole twice", {{{20, 10, 0}, 3}, {{20, 10, 0}, 3}}, NX_ERR_SECTION_DEGENERATE},
        {"one hole four times",
         {{{20, 10, 0}, 3}, {{20, 10, 0}, 3}, {{20, 10, 0}, 3}, {{20, 10, 0}, 3}},
         NX_ERR_SECTION_DEGENERATE},
        {"two holes crossing", {{{15, 10, 0}, 5}, {{22, 10, 0}, 5}}, NX_ERR_SECTION_DEGENERATE},
        {"two holes touching", {{{15, 10, 0}, 5}, {{25, 10, 0}, 5}}, NX_ERR_SECTION_DEGENERATE},
        {"a hole touching the outline", {{{5, 10, 0}, 5}}, NX_ERR_SECTION_DEGENERATE},
        {"a hole crossing the outline", {{{2, 10, 0}, 5}}, NX_ERR_SECTION_DEGENERATE},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t bodies = nxstandin::inspect::bodies(part()->Tag()).size();
        extrudeC extrusion;
        extrusion.curves = rectangle(0, 0, 40, 20, 0);
        for (const circleC& hole : c.holes) {
            extrusion.curves.push_back(circle(hole.center, hole.radius));
        }
        std::string message;
        // codeOf passes on only the code, so the inner handler keeps the message and throws the
        // same exception again for codeOf to see.
        const int code = codeOf([&] {
            try {
                extrude(extrusion);
            } catch (const NXOpen::NXException& e) {
                message = e.what();
                throw;
            }
        });
        EXPECT_EQ(code, c.code) << message;
        EXPECT_EQ(nxstandin::inspect::bodies(part()->Tag()).size(), bodies + (c.code == 0));
        if (c.code != 0) {
            // Only the fixed part of the message is compared, because the curve named after it
            // differs from case to case.
            EXPECT_NE(message.find("the section intersects itself: the loop of curve "),
                      std::string::npos)
                << message;
        }
    }
}

// A section's curves close into loops however they are given: in any order, each either way
// round, an outline's lines and its hole's interleaved; one that does not close is refused and
// the part keeps what it had.
TEST_F(extrudeBuilder, chainsTheSectionsCurvesGivenInAnyOrderEitherWayRound) {
    struct lineS {
        // Line n runs from corner n to the next corner of its own loop, or the other way when
        // reversed.
        int index; // 0-3 the 40 x 20 outline's, 4-7 the 10 x 10 hole's
        bool reversed;
    };
    struct caseC {
        const char* label;
        std::vector<lineS> lines;
        int code;
    };
    const caseC cases[] = {
        {"as drawn",
         {{0, false},
          {1, false},
          {2, false},
          {3, false},
          {4, false},
          {5, false},
          {6, false},
          {7, false}},
         0},
        {"shuffled",
         {{5, false},
          {2, false},
          {7, false},
          {0, false},
          {4, false},
          {3, false},
          {6, false},
          {1, false}},
         0},
        {"every other one reversed",
         {{0, false},
          {1, true},
          {2, false},
          {3, true},
          {4, false},
          {5, true},
          {6, false},
          {7, true}},
         0},
        {"shuffled and reversed",
         {{6, true},
          {1, false},
          {4, true},
          {3, true},
          {0, false},
          {7, false},
          {2, true},
          {5, false}},
         0},
        {"an outline's line missing",
         {{0, false}, {1, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}},
         NX_ERR_SECTION_NOT_CLOSED},
        {"a hole's line missing",
         {{7, true}, {0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}},
         NX_ERR_SECTION_NOT_CLOSED},
    };
    const NXOpen::Point3d corners[8] = {{0, 0, 0},  {40, 0, 0}, {40, 20, 0}, {0, 20, 0},
                                        {15, 5, 0}, {25, 5, 0}, {25, 15, 0}, {15, 15, 0}};
    double x = 0;
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        x += 100; // each case's block apart from the others'
        std::vector<NXOpen::Curve*> curves;
        for (const lineS& line : c.lines) {
            const int first = line.index;
            // The last line of each loop returns to its first corner: 3 goes to 0, and 7 goes to 7
            // - 3 = 4. The other lines go to the following corner.
            const int next = first % 4 == 3 ? first - 3 : first + 1;
            NXOpen::Point3d from{corners[first].X + x, corners[first].Y, 0};
            NXOpen::Point3d to{corners[next].X + x, corners[next].Y, 0};
            if (line.reversed) {
                std::swap(from, to);
            }
            curves.push_back(part()->Curves()->CreateLine(from, to));
        }
        const std::vector<nxstandin::inspect::bodyInfoC> before =
            nxstandin::inspect::bodies(part()->Tag());
        extrudeC extrusion;
        extrusion.curves = curves;
        ASSERT_EQ(codeOf([&] { extrude(extrusion); }), c.code);
        const std::vector<nxstandin::inspect::bodyInfoC> after =
            nxstandin::inspect::bodies(part()->Tag());
        // The size is asserted before after.back() is used, since without a new body that would be
        // the block of an earlier case.
        ASSERT_EQ(after.size(), before.size() + (c.code == 0 ? 1 : 0));
        if (c.code == 0) {
            const nxstandin::inspect::bodyInfoC& made = after.back();
            // The outline less the hole is 40 * 20 - 10 * 10 = 700, times the height of 10. The
            // outer and inner boxes bring 12 edges each.
            EXPECT_NEAR(made.volume, 7000.0, 1e-6);
            EXPECT_EQ(made.faceCount, 10) << "4 outer and 4 inner sides, two caps";
            EXPECT_EQ(made.edgeCount, 24);
            EXPECT_NEAR(made.box[0], x, 1e-6);
            EXPECT_NEAR(made.box[3], x + 40, 1e-6);
        }
    }
}
