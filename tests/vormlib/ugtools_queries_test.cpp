// Geometry found by position on real NX geometry: the edge through a point (tolerance, cycle
// order, no curves left), datums through a position (nearest, co-directional flag, the strict
// parallel test of axes, occurrences answering the prototype's datum), faces holding a point,
// point objects, the nearest edge of a feature with its distance written back, the centre of
// a circular edge and the height of a cylindrical face.
#include "vormlib/ugqueries.h"

#include "vormlib/ugbodies.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartLoadStatus.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include "geometryFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "nxQueries.h"

using namespace vormlibTest;

namespace {

// The z of a closed edge's one vertex.
double vertexZ(tag_t edge) {
    // Both arrays start at zero, so a failed query is reported by the expectation below and the
    // function still returns a defined value, 0.
    double first[3] = {};
    double second[3] = {};
    int count = 0;
    EXPECT_EQ(UF_MODL_ask_edge_verts(edge, first, second, &count), 0);
    return first[2];
}

// The edges keep the order of NX's list. The corner test and the test with an unmeasured edge rely
// on that order to predict which edge a query takes first.
std::vector<tag_t> featureEdges(tag_t feature) {
    uf_list_p_t edges = NULL_TAG;
    EXPECT_EQ(UF_MODL_ask_feat_edges(feature, &edges), 0);
    return nxQueries::takeListItems(edges);
}

// The face's normal (a plane) or axis.
[[maybe_unused]] std::vector<double> faceDirection(tag_t face) {
    int type = 0;
    double point[3] = {};
    double direction[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double radiusData = 0.0;
    int normalDirection = 0;
    EXPECT_EQ(UF_MODL_ask_face_data(face, &type, point, direction, box, &radius, &radiusData,
                                    &normalDirection),
              0);
    return {direction[0], direction[1], direction[2]};
}

class queriesTest : public geometryTestC {
protected:
    // Lines and circles are the two curve types counted. Comparing the count before and after a
    // query shows whether the query left a measuring curve in the part.
    int curveCount() const {
        return countOfType(workPart(), UF_line_type) + countOfType(workPart(), UF_circle_type);
    }
    tag_t body() const { return getSolidBody(workPart()); }
    // The hole's two rims, top (z 10) first.
    std::vector<tag_t> rims() const {
        std::vector<tag_t> circles = edgesOfType(body(), UF_MODL_CIRCULAR_EDGE);
        EXPECT_EQ(circles.size(), 2U);
        // The expectation above does not stop the function, so the size is tested again before the
        // two elements are read. The swap makes the order independent of NX's edge list, and the
        // tests can take index 0 for the rim at z 10 and index 1 for the one at z 0.
        if (circles.size() == 2 && vertexZ(circles[0]) < vertexZ(circles[1])) {
            std::swap(circles[0], circles[1]);
        }
        return circles;
    }
};

TEST_F(queriesTest, theEdgeThroughAPointWithinOneMillionth) {
    // This must run before the block is made, because it checks the answer for a part that has no
    // feature to search.
    EXPECT_EQ(queryEdgeFromPart(workPart(), {25, 10, 10}), NULL_TAG) << "a part without features";
    holedBlock();
    const tag_t top = rims()[0];
    const int curves = curveCount();
    // The hole has its centre at (20, 10) and radius 5, so (25, 10, 10) lies on the top rim.
    // Moving the point outwards by 5e-7 stays within the limit of 1e-6, and 2e-6 goes beyond it.
    EXPECT_EQ(queryEdgeFromPart(workPart(), {25 + 5e-7, 10, 10}), top);
    EXPECT_EQ(queryEdgeFromPart(workPart(), {25 + 2e-6, 10, 10}), NULL_TAG);
    // The count covers a query that found an edge and one that found none, so both ways out of the
    // function have to clean up.
    EXPECT_EQ(curveCount(), curves) << "the curves made to measure are deleted";

    // The corner lies on three edges of the block's feature: its first in list order wins.
    tag_t block = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(workPart(), UF_feature_type, &block), 0);
    tag_t expected = NULL_TAG;
    // This repeats the search order the query is expected to follow: features in cycle order, then
    // the edges of each feature in list order. The break leaves only the inner loop; the outer one
    // ends because expected is set.
    for (tag_t candidate = block; expected == NULL_TAG && candidate != NULL_TAG;
         (void)UF_OBJ_cycle_objs_in_part(workPart(), UF_feature_type, &candidate)) {
        for (const tag_t edge : featureEdges(candidate)) {
            // The arrays are cleared anew for each edge. If a closed edge fills only the first
            // one, the second stays at z 0 and cannot pass for the corner at z 10.
            double first[3] = {};
            double second[3] = {};
            int count = 0;
            (void)UF_MODL_ask_edge_verts(edge, first, second, &count);
            const bool atCorner = (first[0] == 0 && first[1] == 0 && first[2] == 10) ||
                                  (second[0] == 0 && second[1] == 0 && second[2] == 10);
            if (atCorner) {
                expected = edge;
                break;
            }
        }
    }
    // Without this check a corner that was not found would compare NULL_TAG with NULL_TAG below
    // and pass.
    ASSERT_NE(expected, NULL_TAG);
    EXPECT_EQ(queryEdgeFromPart(workPart(), {0, 0, 10}), expected);
}

TEST_F(queriesTest, datumPlanesNearestFirstWithTheirDirectionFlag) {
    // Both planes contain the position (28, 0, 10), so containment alone cannot choose between
    // them. The choice goes by the distance to the plane's origin: 2 for the one at x 30 and 28
    // for the one at x 0.
    const tag_t far = datumPlane({0, 0, 10}, {0, 0, 1});
    const tag_t near = datumPlane({30, 0, 10}, {0, 0, 1});
    datumPlane({28, 0, 10}, {1, 0, 0}); // through the position, but across the direction
    // The value 7 is neither 0 nor 1, so a flag that was left alone can be told from one that was
    // written.
    int32_t flag = 7;
    EXPECT_EQ(queryDatumObjectFromPart(workPart(), UF_solid_type, {0, 0, 1}, {28, 0, 10}, &flag),
              NULL_TAG);
    EXPECT_EQ(flag, 7) << "an unsupported type leaves the flag";
    EXPECT_EQ(
        queryDatumObjectFromPart(workPart(), UF_datum_plane_type, {0, 0, 1}, {28, 0, 10}, &flag),
        near);
    EXPECT_EQ(flag, 1);
    // At x 2 the distances change places, 2 to the first plane and 28 to the second. The opposite
    // direction still counts as parallel and shows only in the flag.
    EXPECT_EQ(
        queryDatumObjectFromPart(workPart(), UF_datum_plane_type, {0, 0, -1}, {2, 0, 10}, &flag),
        far);
    EXPECT_EQ(flag, 0) << "the plane's normal is opposite the direction";
    EXPECT_EQ(
        queryDatumObjectFromPart(workPart(), UF_datum_plane_type, {0, 0, 1}, {2, 0, 11}, &flag),
        NULL_TAG)
        << "off the planes";
}

TEST_F(queriesTest, datumAxesNeedTheStrictParallelTest) {
    const tag_t axis = datumAxis({5, 5, 0}, {0, 0, 1});
    const tag_t plane = datumPlane({5, 5, 0}, {0, 0, 1});
    // About 1e-5 off the axis direction: within the modelling tolerance of a unit dot product,
    // but 1 - |cos| is about 5e-11 ... 5e-9 beyond the axis test.
    const double tilt = 1e-4;
    const double length = std::sqrt(1 + tilt * tilt);
    const vectorC3d<double> tilted{tilt / length, 0, 1 / length};
    int32_t flag = 7;
    EXPECT_EQ(
        queryDatumObjectFromPart(workPart(), UF_datum_axis_type, {0, 0, -1}, {5, 5, 7}, &flag),
        axis);
    EXPECT_EQ(flag, 0);
    // The vector from the axis origin to this position has length zero and so no direction of its
    // own; the axis must be found all the same.
    EXPECT_EQ(queryDatumObjectFromPart(workPart(), UF_datum_axis_type, {0, 0, 1}, {5, 5, 0}, &flag),
              axis)
        << "the position at the axis origin";
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(queryDatumObjectFromPart(workPart(), UF_datum_axis_type, tilted, {5, 5, 7}, &flag),
              NULL_TAG);
    // The direction is right, but the position is 1 away from the axis in y, so this refusal comes
    // from the position test alone.
    EXPECT_EQ(queryDatumObjectFromPart(workPart(), UF_datum_axis_type, {0, 0, 1}, {5, 6, 7}, &flag),
              NULL_TAG)
        << "beside the axis";
    // The same tilted direction that the axis query has just refused is accepted here, which shows
    // that the two datum types use different limits.
    EXPECT_EQ(queryDatumObjectFromPart(workPart(), UF_datum_plane_type, tilted, {5, 5, 0}, &flag),
              plane)
        << "a plane takes the looser direction test";
}

TEST_F(queriesTest, aComponentOccurrenceAnswersThePrototypesDatum) {
    NXOpen::BasePart* child = newPart("child.prt");
    ASSERT_EQ(UF_ASSEM_set_work_part(child->Tag()), 0);
    const tag_t childPlane = datumPlane({0, 0, 5}, {0, 0, 1});
    // The child is saved before the assembly refers to it, because the component is added by file
    // path. Save hands back a status object that the caller has to delete, like the load status
    // further down.
    delete child->Save(false, false);
    NXOpen::BasePart* assembly = newPart("assembly.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    // The component is moved by 100 in x, so the position (110, 0, 5) in the assembly corresponds
    // to (10, 0, 5) in the child, which lies on the child's plane at z 5.
    NXOpen::Assemblies::Component* component = assembly->ComponentAssembly()->AddComponent(
        file("child.prt"), "", "CHILD", {100, 0, 0}, {}, -1, &status);
    delete status;
    ASSERT_NE(component, nullptr);
    // These two checks secure the starting point: the tag passed to the query is an occurrence,
    // and its prototype is the child part. The expected answer is the datum made in the child and
    // not a tag belonging to the assembly.
    ASSERT_TRUE(UF_ASSEM_is_occurrence(component->Tag()));
    ASSERT_EQ(UF_ASSEM_ask_prototype_of_occ(component->Tag()), child->Tag());
    int32_t flag = 7;
    EXPECT_EQ(queryDatumObjectFromPart(component->Tag(), UF_datum_plane_type, {0, 0, 1},
                                       {110, 0, 5}, &flag),
              childPlane)
        << "positions in the assembly, the prototype's plane";
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(queryDatumObjectFromPart(component->Tag(), UF_datum_plane_type, {0, 0, 1}, {10, 0, 6},
                                       &flag),
              NULL_TAG);
}

TEST_F(queriesTest, facesHoldingAPointPlanarOnlyAndTheHighestIndex) {
    holedBlock();
    const tag_t solid = body();
    // With the hole's centre at (20, 10) and radius 5, this point lies on the cylindrical wall,
    // halfway up the block.
    const double onWall[3] = {25, 10, 5};
    const std::vector<tag_t> walls = facesOfType(solid, UF_MODL_CYLINDRICAL_FACE);
    ASSERT_EQ(walls.size(), 1U);
    // The type -1 accepts faces of every type, and NULL_TAG as the last argument searches without
    // naming a body. The next two calls change one argument each: the planar filter excludes the
    // wall, while naming the solid still finds it.
    EXPECT_EQ(queryFaceFromPart(workPart(), onWall, -1, NULL_TAG), walls[0]);
    EXPECT_EQ(queryFaceFromPart(workPart(), onWall, UF_MODL_PLANAR_FACE, NULL_TAG), NULL_TAG);
    EXPECT_EQ(queryFaceFromPart(workPart(), onWall, -1, solid), walls[0]);

    // On the edge between the top face and the face at x 40: the later face of the list wins.
    const std::vector<tag_t> planes = facesOfType(solid, UF_MODL_PLANAR_FACE);
    std::vector<tag_t> holding;
    for (const tag_t face : planes) {
        // The two faces are recognised by the point in their face data, z 10 for the top and x 40
        // for the side. They are collected in list order, so holding[1] is the later one. The size
        // check below catches a further face whose point happens to match.
        const std::array<double, 3> p = faceData(face).point;
        if (std::fabs(p[2] - 10) < 1e-9 || std::fabs(p[0] - 40) < 1e-9) {
            holding.push_back(face);
        }
    }
    ASSERT_EQ(holding.size(), 2U);
    const double onEdge[3] = {40, 10, 10};
    EXPECT_EQ(queryFaceFromPart(workPart(), onEdge, UF_MODL_PLANAR_FACE, NULL_TAG), holding[1]);
    // The point is 10 away from the hole's axis in plan, so there is material below it, and it
    // misses the top face by 0.001 only.
    const double above[3] = {30, 10, 10.001};
    EXPECT_EQ(queryFaceFromPart(workPart(), above, -1, NULL_TAG), NULL_TAG);
}

TEST_F(queriesTest, pointObjectsByPositionAndByName) {
    const double at[3] = {1, 2, 3};
    tag_t point = NULL_TAG;
    ASSERT_EQ(UF_CURVE_create_point(at, &point), 0);
    ASSERT_EQ(UF_OBJ_set_name(point, "Mark"), 0);
    // An offset of 5e-5 is accepted and one of 2e-4 refused, so the tolerance for points lies
    // between them, wider than the 1e-6 used for edges.
    vectorC3d<double> near{1 + 5e-5, 2, 3};
    vectorC3d<double> off{1 + 2e-4, 2, 3};
    EXPECT_EQ(queryPointFromPart(workPart(), near), point);
    EXPECT_EQ(queryPointFromPart(workPart(), off), NULL_TAG);
    vectorC3d<double> position;
    EXPECT_EQ(queryPointFromPart(workPart(), text("Mark"), position), point);
    // The search by name returns the coordinates through its last argument, so they are checked
    // along with the tag.
    EXPECT_EQ(position, (vectorC3d<double>{1, 2, 3}));
    EXPECT_EQ(queryPointFromPart(workPart(), text("mark"), position), NULL_TAG)
        << "names compare with case";
}

TEST_F(queriesTest, theClosestEdgeWritesItsDistanceBackAndSkipsUnmeasuredEdges) {
    NXOpen::Features::Feature* hole = holedBlock();
    const std::vector<tag_t> rim = rims();
    const int points = countOfType(workPart(), UF_point_type);
    // The variable works both ways: it goes in as the search radius and comes back as the distance
    // found. It has to be set again before each call, or the last result would limit the next
    // search.
    double distance = 100;
    // The point is 0.5 above the top rim and 10.5 above the bottom rim. Both lie within 100, so
    // the answer shows that the nearer edge is chosen.
    EXPECT_EQ(findClosestEdge(hole->Tag(), {25, 10, 10.5}, distance), rim[0]);
    EXPECT_NEAR(distance, 0.5, 1e-9);
    EXPECT_EQ(countOfType(workPart(), UF_point_type), points) << "the temporary point is gone";
    // The nearest edge is 0.5 away, outside a radius of 0.1. The unchanged value afterwards shows
    // that the distance is written only when an edge was found.
    distance = 0.1;
    EXPECT_EQ(findClosestEdge(hole->Tag(), {25, 10, 10.5}, distance), NULL_TAG);
    EXPECT_EQ(distance, 0.1) << "nothing near enough leaves the radius";

    // The first circular edge of the feature cannot be measured: it is skipped, the other one
    // is found with its own distance.
    std::vector<tag_t> circles;
    // The edges are collected in the feature's list order and not sorted by height, since the
    // simulated failure hits whichever edge is measured first.
    for (const tag_t edge : featureEdges(hole->Tag())) {
        int type = 0;
        if (UF_MODL_ask_edge_type(edge, &type) == 0 && type == UF_MODL_CIRCULAR_EDGE) {
            circles.push_back(edge);
        }
    }
    ASSERT_EQ(circles.size(), 2U);
    nxstandin::testctl::failNext("UF_MODL_ask_minimum_dist_3", 1);
    distance = 100;
    EXPECT_EQ(findClosestEdge(hole->Tag(), {25, 10, 10.5}, distance), circles[1]);
    // Which rim comes second depends on the list, so the expected distance is chosen to match it:
    // 0.5 for the top rim, 10.5 for the bottom one.
    EXPECT_NEAR(distance, circles[1] == rim[0] ? 0.5 : 10.5, 1e-9);
}

TEST_F(queriesTest, theCentreOfACircularEdge) {
    holedBlock();
    const tag_t top = rims()[0];
    // The coordinates start at -1, which no correct result contains, so a centre that was not
    // written would be noticed.
    vectorC3d<double> center{-1, -1, -1};
    EXPECT_EQ(getCircularEdgeCenter(top, center), 1);
    EXPECT_NEAR(center.x, 20, 1e-9);
    EXPECT_NEAR(center.y, 10, 1e-9);
    EXPECT_NEAR(center.z, 10, 1e-9);
    const std::vector<tag_t> lines = edgesOfType(body(), UF_MODL_LINEAR_EDGE);
    ASSERT_FALSE(lines.empty());
    vectorC3d<double> untouched{-1, -1, -1};
    EXPECT_EQ(getCircularEdgeCenter(lines[0], untouched), 0);
    // The edge is circular and gave its centre a few lines above; with the matrix call failing it
    // must return 0. The same variable served the linear edge, so the one comparison below covers
    // both failures.
    nxstandin::testctl::failNext("UF_CSYS_ask_matrix_values", 1);
    EXPECT_EQ(getCircularEdgeCenter(top, untouched), 0) << "no centre without the matrix";
    EXPECT_EQ(untouched, (vectorC3d<double>{-1, -1, -1}));
    const tag_t hole = rims()[0];
    // Given the top rim and the wall between the two rims, the function has to return the bottom
    // one.
    EXPECT_EQ(findOtherCircularEdge(hole, facesOfType(body(), UF_MODL_CYLINDRICAL_FACE)[0]),
              rims()[1]);
}

TEST_F(queriesTest, theHeightOfACylinderInAnyOrientation) {
    // Three components of 1 / sqrt(3) give a vector of length 1, so the diagonal cylinder has the
    // same height as the other two.
    const double r = 1 / std::sqrt(3.0);
    const NXOpen::Vector3d directions[] = {{0, 0, 1}, {1, 0, 0}, {r, r, r}};
    double x = 0;
    for (const NXOpen::Vector3d& along : directions) {
        cylinder({x, 4, 5}, along, 10, 40);
        // Steps of 100 keep cylinders of height 40 well apart, so they stay three separate bodies.
        x += 100;
    }
    const std::vector<tag_t> bodies = getAllBodiesfromPart(workPart());
    ASSERT_EQ(bodies.size(), 3U);
    for (const tag_t cylinderBody : bodies) {
        const std::vector<tag_t> faces = facesOfType(cylinderBody, UF_MODL_CYLINDRICAL_FACE);
        ASSERT_EQ(faces.size(), 1U);
        double height = 0;
        EXPECT_EQ(getFaceHeight(faces[0], height), 1);
        // The diagonal case rules out reading the height from an axis-aligned box: along each axis
        // the cylinder's centre line covers only 40 / sqrt(3), about 23.1.
        EXPECT_NEAR(height, 40, 1e-6);
    }
    double height = -1;
    // The failure waits for the next call of this function. facesOfType runs before getFaceHeight
    // on the next line and must not call it itself, or the failure would be used up there.
    nxstandin::testctl::failNext("UF_MODL_ask_face_data", 1);
    EXPECT_EQ(getFaceHeight(facesOfType(bodies[0], UF_MODL_CYLINDRICAL_FACE)[0], height), 0);
}

} // namespace
