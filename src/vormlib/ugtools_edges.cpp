// Edges of features and faces found by position and kind, and two measurements: the centre of
// a circular edge and the height of a face along its axis.
#include "vormlib/ugqueries.h"

#include "vormlib/ugtools.h"

#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_vec.h"

#include <cmath>

namespace {

// The distance NX did not measure.
constexpr double kUnmeasured = -1.0;

// The NX code is not checked, so an unanswered query leaves the preset 0 for the callers to
// compare with the edge kinds they want.
int edgeType(tag_t edge) {
    int type = 0;
    (void)UF_MODL_ask_edge_type(edge, &type);
    return type;
}

// Whether the edge borders a cylindrical or planar face.
bool bordersCylinderOrPlane(tag_t edge) {
    // The list NX fills belongs to this function and is deleted before the return; the null preset
    // tells whether there is one to delete.
    uf_list_p_t faces = NULL_TAG;
    (void)UF_MODL_ask_edge_faces(edge, &faces);
    int count = 0;
    (void)UF_MODL_ask_list_count(faces, &count);
    bool borders = false;
    // The walk ends through its condition, not through a return, so that the deletion of the list
    // is still reached.
    for (int i = 0; i < count && !borders; ++i) {
        tag_t face = NULL_TAG;
        int type = 0;
        (void)UF_MODL_ask_list_item(faces, i, &face);
        (void)UF_MODL_ask_face_type(face, &type);
        borders = type == UF_MODL_CYLINDRICAL_FACE || type == UF_MODL_PLANAR_FACE;
    }
    if (faces != NULL_TAG) {
        (void)UF_MODL_delete_list(&faces);
    }
    return borders;
}

// Both objects are given by tag, without start points. The answer is -1 if NX writes no distance,
// which findClosestEdge tells from a real distance by its sign.
double distanceToEdge(tag_t point, tag_t edge) {
    double measured = kUnmeasured;
    double onPoint[3] = {};
    double onEdge[3] = {};
    double accuracy = 0.0;
    (void)UF_MODL_ask_minimum_dist_3(2, point, edge, 0, nullptr, 0, nullptr, &measured, onPoint,
                                     onEdge, &accuracy);
    return measured;
}

// Only reads the list, which stays with the caller. An item that cannot be read counts as no
// match.
bool faceListHolds(uf_list_p_t list, tag_t face) {
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    for (int i = 0; i < count; ++i) {
        tag_t item = NULL_TAG;
        if (UF_MODL_ask_list_item(list, i, &item) == 0 && item == face) {
            return true;
        }
    }
    return false;
}

// The answer is kept in a local so that the list can be deleted before returning.
bool edgeOfFace(tag_t edge, tag_t face) {
    uf_list_p_t faces = NULL_TAG;
    (void)UF_MODL_ask_edge_faces(edge, &faces);
    const bool held = faceListHolds(faces, face);
    if (faces != NULL_TAG) {
        (void)UF_MODL_delete_list(&faces);
    }
    return held;
}

} // namespace

// distance is input and output: on entry the largest distance accepted, on return that of the edge
// found. With 5 on entry and edges at 7, 3 and 4, the first is too far, the second is taken and
// lowers the limit to 3, and the third then fails. With no match the result is NULL_TAG and
// distance keeps its value.
tag_t findClosestEdge(tag_t feat, vectorC3d<double> point, double& distance) {
    const double position[3] = {point.x, point.y, point.z};
    // The distance query used here takes tags, so the position becomes a real point object for the
    // time of the search and is deleted before the return.
    tag_t temporaryPoint = NULL_TAG;
    (void)UF_CURVE_create_point(position, &temporaryPoint);
    uf_list_p_t edgeList = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_ask_feat_edges(feat,&edgeList), "Error while searching edge on feature.");
    // clang-format on
    int count = 0;
    (void)UF_CALL_CARE(UF_MODL_ask_list_count(edgeList, &count), "Error while asking list count.");
    tag_t result = NULL_TAG;
    for (int i = 0; i < count; ++i) {
        tag_t ugEdge = NULL_TAG;
        (void)UF_CALL_CARE(UF_MODL_ask_list_item(edgeList, i, &ugEdge), "Could not get list item.");
        const int type = edgeType(ugEdge);
        // The edge kind is tested before anything is measured, so that other edges cost no
        // distance query.
        if (type != UF_MODL_CIRCULAR_EDGE && type != UF_MODL_INTERSECTION_EDGE) {
            continue;
        }
        // An edge NX could not measure keeps the preset -1: it is skipped, so that it can
        // neither be taken nor block nearer edges.
        const double measured = distanceToEdge(temporaryPoint, ugEdge);
        // The face test stands last because it fetches a list of its own; it runs only for edges
        // already within the limit.
        if (measured < 0.0 || distance < measured || !bordersCylinderOrPlane(ugEdge)) {
            continue;
        }
        // Lowers the limit for the edges that follow. An edge at exactly this distance still
        // passes the test above, so of equally near edges the last in the list wins.
        distance = measured;
        result = ugEdge;
    }
    (void)UF_CALL_CARE(UF_MODL_delete_list(&edgeList), "Error while deleting list.");
    if (temporaryPoint != NULL_TAG) {
        (void)UF_OBJ_delete_object(temporaryPoint);
    }
    return result;
}

// Returns the first circular edge in the face's list that is not the given one, or NULL_TAG. For a
// cylinder face with two full rims this is the opposite rim; with more circles the list order
// decides.
tag_t findOtherCircularEdge(tag_t edge, tag_t face) {
    uf_list_p_t edges = NULL_TAG;
    (void)UF_MODL_ask_face_edges(face, &edges);
    int count = 0;
    (void)UF_MODL_ask_list_count(edges, &count);
    tag_t found = NULL_TAG;
    for (int i = 0; i < count && found == NULL_TAG; ++i) {
        tag_t candidate = NULL_TAG;
        (void)UF_MODL_ask_list_item(edges, i, &candidate);
        if (candidate != edge && edgeType(candidate) == UF_MODL_CIRCULAR_EDGE &&
            edgeOfFace(candidate, face)) {
            found = candidate;
        }
    }
    if (edges != NULL_TAG) {
        (void)UF_MODL_delete_list(&edges);
    }
    return found;
}

// Returns 1 when center was set and 0 when it was left alone, so the result is a yes or no and not
// an NX error code.
int32_t getCircularEdgeCenter(const tag_t& edge, vectorC3d<double>& center) {
    if (edgeType(edge) != UF_MODL_CIRCULAR_EDGE) {
        return 0;
    }
    UF_CURVE_arc_t arcData{};
    if (UF_CURVE_ask_arc_data(edge, &arcData) != 0) {
        return 0;
    }
    double edge_matrix_values[9] = {};
    // Without the matrix the centre cannot be placed: 0, and the caller's centre stays.
    if (UF_CALL_CARE(UF_CSYS_ask_matrix_values(arcData.matrix_tag, edge_matrix_values)) != 0) {
        return 0;
    }
    // NX gives the arc centre in the axes of the arc's own matrix, whose rows are those axes. The
    // sum c[0] * row 0 + c[1] * row 1 + c[2] * row 2 brings it back to absolute coordinates. With
    // rows (0,1,0), (-1,0,0), (0,0,1) the centre (2,3,5) becomes (-3,2,5).
    const double* c = arcData.arc_center;
    const double* m = edge_matrix_values;
    center = {c[0] * m[0] + c[1] * m[3] + c[2] * m[6], c[0] * m[1] + c[1] * m[4] + c[2] * m[7],
              c[0] * m[2] + c[1] * m[5] + c[2] * m[8]};
    return 1;
}

// Takes two opposite corners of the face's parameter box and measures how far apart they lie along
// the face's direction. height is written even when the result is 0, so use it only after a result
// of 1.
int32_t getFaceHeight(const tag_t& face, double& height) {
    double uv[4] = {};
    int32_t codes = UF_MODL_ask_face_uv_minmax(face, uv);
    // NX orders the box as u min, u max, v min, v max. From {0, 6, 2, 10} the low corner is (0, 2)
    // and the high corner (6, 10).
    const double lowParam[2] = {uv[0], uv[2]};
    const double highParam[2] = {uv[1], uv[3]};
    double low[3] = {};
    double high[3] = {};
    double u1[3];
    double v1[3];
    double u2[3];
    double v2[3];
    double normal[3];
    double radii[2];
    codes += UF_MODL_ask_face_props(face, lowParam, low, u1, v1, u2, v2, normal, radii);
    codes += UF_MODL_ask_face_props(face, highParam, high, u1, v1, u2, v2, normal, radii);
    int type = 0;
    double point[3] = {};
    double direction[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double radiusData = 0.0;
    int normalDirection = 0;
    codes += UF_MODL_ask_face_data(face, &type, point, direction, box, &radius, &radiusData,
                                   &normalDirection);
    double tolerance = 0.0;
    (void)UF_MODL_ask_distance_tolerance(&tolerance);
    double distance = 0.0;
    // The plane passes through the high corner, square to the face's direction, so a sideways
    // offset between the corners does not count. With direction (0,0,1) and corners at z 2 and z
    // 10 the height is 8; the sign depends on the side and is dropped below.
    codes += UF_VEC3_distance_to_plane(low, high, direction, tolerance, &distance);
    height = std::fabs(distance);
    return codes == 0 ? 1 : 0;
}
