// Queries of the C interface on curves and topology: curves and their data, adjacency, face
// parameters and curvature, curves from edges, frames of objects, matrix and vector arithmetic.
#include "nxModelFixture.h"

#include "uf.h"
#include "uf_eval.h"
#include "uf_modl_feat.h"
#include "uf_mtx.h"
#include "uf_obj.h"
#include "uf_vec.h"

#include <numbers>

namespace {

std::vector<tag_t> itemsOf(uf_list_p_t list) {
    int count = 0;
    EXPECT_EQ(UF_MODL_ask_list_count(list, &count), 0);
    std::vector<tag_t> items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(UF_MODL_ask_list_item(list, i, &items[static_cast<size_t>(i)]), 0);
    }
    UF_MODL_delete_list(&list);
    return items;
}

} // namespace

class topologyQueries : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
        extrudeC hole;
        hole.curves = {circle({20, 10, -1}, 5.0)};
        hole.end = "12";
        hole.boolean = Boolean::BooleanTypeSubtract;
        m_hole = extrude(hole);
        m_body = firstBody()->Tag();
    }

    tag_t faceOfType(int wanted, double z = -1) {
        uf_list_p_t faces = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_body_faces(m_body, &faces), 0);
        for (tag_t face : itemsOf(faces)) {
            faceDataT d = faceData(face);
            if (d.type == wanted && (z < 0 || std::fabs(d.point[2] - z) < 1e-9)) {
                return face;
            }
        }
        ADD_FAILURE() << "no face of type " << wanted;
        return NULL_TAG;
    }

    NXOpen::Features::Feature* m_hole = nullptr;
    tag_t m_body = NULL_TAG;
};

TEST_F(topologyQueries, adjacencyAndFeaturesOfFacesAndEdges) {
    tag_t cylinder = faceOfType(UF_MODL_CYLINDRICAL_FACE);
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_face_edges(cylinder, &list), 0);
    std::vector<tag_t> rims = itemsOf(list);
    ASSERT_EQ(rims.size(), 2u);
    ASSERT_EQ(UF_MODL_ask_edge_faces(rims[0], &list), 0);
    std::vector<tag_t> around = itemsOf(list);
    ASSERT_EQ(around.size(), 2u);
    EXPECT_TRUE(around[0] == cylinder || around[1] == cylinder);
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_face_body(cylinder, &body), 0);
    EXPECT_EQ(body, m_body);

    ASSERT_EQ(UF_MODL_ask_feat_faces(m_hole->Tag(), &list), 0);
    EXPECT_EQ(itemsOf(list), std::vector<tag_t>{cylinder}) << "the hole made the cylinder only";
    ASSERT_EQ(UF_MODL_ask_feat_edges(m_hole->Tag(), &list), 0);
    EXPECT_EQ(itemsOf(list).size(), 2u) << "and its two rims";
    tag_t feature = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_object_feat(rims[1], &feature), 0);
    EXPECT_EQ(feature, m_hole->Tag());
    ASSERT_EQ(UF_MODL_ask_body_feats(m_body, &list), 0);
    std::vector<tag_t> feats = itemsOf(list);
    ASSERT_EQ(feats.size(), 2u);
    EXPECT_EQ(feats[1], m_hole->Tag());
    int boolean = -1;
    ASSERT_EQ(UF_MODL_ask_feature_boolean(feats[1], &boolean), 0);
    EXPECT_EQ(boolean, UF_NEGATIVE);
    char* type = nullptr;
    ASSERT_EQ(UF_MODL_ask_feat_type(feats[0], &type), 0);
    EXPECT_STREQ(type, "EXTRUDE");
    UF_free(type);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
    EXPECT_EQ(nxstandin::inspect::liveLists(), 0u);
}

TEST_F(topologyQueries, faceParametersCurvatureAndRadii) {
    tag_t top = faceOfType(UF_MODL_PLANAR_FACE, 10.0);
    const double above[3] = {5, 5, 30};
    double uv[2];
    double onFace[3];
    ASSERT_EQ(UF_MODL_ask_face_parm(top, above, uv, onFace), 0);
    EXPECT_NEAR(onFace[0], 5.0, 1e-9);
    EXPECT_NEAR(onFace[2], 10.0, 1e-9);
    const double inHole[3] = {20, 10, 30};
    ASSERT_EQ(UF_MODL_ask_face_parm(top, inHole, uv, onFace), 0);
    EXPECT_NEAR(std::hypot(onFace[0] - 20, onFace[1] - 10), 5.0, 1e-6)
        << "a point over the hole is clamped to the face's rim";

    tag_t cylinder = faceOfType(UF_MODL_CYLINDRICAL_FACE);
    double box[4];
    ASSERT_EQ(UF_MODL_ask_face_uv_minmax(cylinder, box), 0);
    double mid[2] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2};
    double point[3], u1[3], v1[3], u2[3], v2[3], normal[3], radii[2];
    ASSERT_EQ(UF_MODL_ask_face_props(cylinder, mid, point, u1, v1, u2, v2, normal, radii), 0);
    double radial[2] = {point[0] - 20, point[1] - 10};
    EXPECT_NEAR(std::hypot(radial[0], radial[1]), 5.0, 1e-9);
    EXPECT_LT(normal[0] * radial[0] + normal[1] * radial[1], 0.0)
        << "the hole's face normal points to the axis";
    int count = 0;
    double positions[6];
    double params[4];
    ASSERT_EQ(UF_MODL_ask_face_min_radii(cylinder, &count, radii, positions, params), 0);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(radii[0], 5.0, 1e-9);
    ASSERT_EQ(UF_MODL_ask_face_min_radii(top, &count, radii, positions, params), 0);
    EXPECT_EQ(count, 0) << "a plane has no curvature";

    double bounds[6];
    ASSERT_EQ(UF_MODL_ask_bounding_box(m_body, bounds), 0);
    EXPECT_NEAR(bounds[3] - bounds[0], 40.0, 1e-6);
    EXPECT_NEAR(bounds[5] - bounds[2], 10.0, 1e-6);
}

TEST_F(topologyQueries, curvesFromEdgesAndFramesOfObjects) {
    tag_t cylinder = faceOfType(UF_MODL_CYLINDRICAL_FACE);
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_face_edges(cylinder, &list), 0);
    tag_t rim = itemsOf(list).at(0);
    tag_t curve = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_curve_from_edge(rim, &curve), 0);
    int type = 0;
    int subtype = 0;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(curve, &type, &subtype), 0);
    EXPECT_EQ(type, UF_circle_type);
    const double ref[3] = {30, 10, 0};
    double parm = -1;
    double nearest[3];
    ASSERT_EQ(UF_MODL_ask_curve_parm(curve, ref, &parm, nearest), 0);
    EXPECT_NEAR(nearest[0], 25.0, 1e-9);
    EXPECT_NEAR(nearest[1], 10.0, 1e-9);
    EXPECT_GE(parm, 0.0);
    EXPECT_LE(parm, 1.0);
    ASSERT_EQ(UF_OBJ_delete_object(curve), 0);

    UF_EVAL_p_t evaluator = nullptr;
    ASSERT_EQ(UF_EVAL_initialize(rim, &evaluator), 0);
    UF_EVAL_arc_t arc{};
    ASSERT_EQ(UF_EVAL_ask_arc(evaluator, &arc), 0);
    EXPECT_NEAR(arc.center[0], 20.0, 1e-9);
    EXPECT_NEAR(arc.radius, 5.0, 1e-9);
    UF_EVAL_free(evaluator);

    struct {
        const char* label;
        tag_t object;
        double z[3]; // the frame's Z, up to sign for the hole's axis
    } const frames[] = {
        {"top face: its outward normal", faceOfType(UF_MODL_PLANAR_FACE, 10.0), {0, 0, 1}},
        {"bottom face: its outward normal", faceOfType(UF_MODL_PLANAR_FACE, 0.0), {0, 0, -1}},
        {"the hole: its axis", cylinder, {0, 0, 1}},
    };
    for (const auto& f : frames) {
        tag_t matrix = NULL_TAG;
        ASSERT_EQ(UF_CSYS_ask_matrix_of_object(f.object, &matrix), 0) << f.label;
        double m[9];
        ASSERT_EQ(UF_CSYS_ask_matrix_values(matrix, m), 0) << f.label;
        double along = m[6] * f.z[0] + m[7] * f.z[1] + m[8] * f.z[2];
        EXPECT_NEAR(f.object == cylinder ? std::fabs(along) : along, 1.0, 1e-12) << f.label;
    }
    tag_t matrix = NULL_TAG;
    EXPECT_EQ(UF_CSYS_ask_matrix_of_object(m_hole->Tag(), &matrix), NX_ERR_NO_MATRIX_OF_OBJECT);
}

class curveRecords : public nxModelTest {};

TEST_F(curveRecords, keepCentresInTheFrameOfTheirMatrix) {
    // a frame turned 90 degrees about X: Y is +Z, Z is -Y
    const double turned[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
    tag_t matrix = NULL_TAG;
    ASSERT_EQ(UF_CSYS_create_matrix(turned, &matrix), 0);
    UF_CURVE_arc_t arc{matrix, 0.0, std::numbers::pi, {1, 2, 3}, 4.0};
    tag_t curve = NULL_TAG;
    ASSERT_EQ(UF_CURVE_create_arc(&arc, &curve), 0);
    auto* proxy = dynamic_cast<NXOpen::Arc*>(NXOpen::NXObjectManager::Get(curve));
    ASSERT_NE(proxy, nullptr);
    NXOpen::Point3d centre = proxy->CenterPoint();
    EXPECT_NEAR(centre.X, 1.0, 1e-12) << "absolute = R^T * centre";
    EXPECT_NEAR(centre.Y, -3.0, 1e-12);
    EXPECT_NEAR(centre.Z, 2.0, 1e-12);
    UF_CURVE_arc_t back{};
    ASSERT_EQ(UF_CURVE_ask_arc_data(curve, &back), 0);
    EXPECT_EQ(back.matrix_tag, matrix);
    EXPECT_NEAR(back.arc_center[2], 3.0, 1e-12);

    const double p1[3] = {1, 0, 0};
    const double p2[3] = {0, 1, 0};
    const double p3[3] = {-1, 0, 0};
    ASSERT_EQ(UF_CURVE_create_arc_thru_3pts(1, p1, p2, p3, &curve), 0);
    ASSERT_EQ(UF_CURVE_ask_arc_data(curve, &back), 0);
    EXPECT_NEAR(back.radius, 1.0, 1e-12);
    EXPECT_NEAR(back.end_angle - back.start_angle, std::numbers::pi, 1e-12);

    struct {
        const char* label;
        std::function<int()> call;
        int code;
    } const refused[] = {
        {"collinear points", [&] { return UF_CURVE_create_arc_thru_3pts(1, p1, p1, p3, &curve); },
         NX_ERR_POINTS_COLLINEAR},
        {"a line of zero length",
         [&] {
             UF_CURVE_line_t line{{1, 1, 1}, {1, 1, 1}};
             return UF_CURVE_create_line(&line, &curve);
         },
         NX_ERR_CURVE_ZERO_LENGTH},
        {"a matrix that is not orthonormal",
         [&] {
             const double skew[9] = {1, 0, 0, 1, 1, 0, 0, 0, 1};
             return UF_CSYS_create_matrix(skew, &matrix);
         },
         NX_ERR_MATRIX_NOT_ORTHONORMAL},
        {"an arc whose matrix is a point",
         [&] {
             double at[3] = {0, 0, 0};
             tag_t point = NULL_TAG;
             UF_CURVE_create_point(at, &point);
             UF_CURVE_arc_t bad{point, 0, 1, {0, 0, 0}, 1};
             return UF_CURVE_create_arc(&bad, &curve);
         },
         NX_ERR_WRONG_OBJECT_TYPE},
    };
    for (const auto& r : refused) {
        tag_t before = curve;
        EXPECT_EQ(r.call(), r.code) << r.label;
        EXPECT_EQ(curve, before) << r.label << ": the output is untouched";
    }
}

TEST_F(curveRecords, matrixAndVectorArithmetic) {
    const double x[3] = {2, 0, 0};
    const double y[3] = {1, 3, 0};
    double m[9];
    ASSERT_EQ(UF_MTX3_initialize(x, y, m), 0);
    const double expected[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(m[i], expected[i], 1e-12) << i;
    }
    EXPECT_EQ(UF_MTX3_initialize(x, x, m), NX_ERR_INVALID_ARGUMENT);
    const double point[3] = {0, 0, 7};
    const double origin[3] = {0, 0, 2};
    const double normal[3] = {0, 0, -2};
    double distance = 0;
    ASSERT_EQ(UF_VEC3_distance_to_plane(point, origin, normal, 1e-6, &distance), 0);
    EXPECT_NEAR(distance, -5.0, 1e-12) << "signed: the point is behind the normal";
    double identity[16];
    UF_MTX4_identity(identity);
    EXPECT_EQ(identity[0] + identity[5] + identity[10] + identity[15], 4.0);
}
