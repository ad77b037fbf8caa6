// Placement planes of picked geometry: the planar face of a face or next to a circular edge, with
// the point and direction a placement starts from, and the short form of the projected distance.
#include "vormlib/ugcomponents.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "model/m3d/matrixC4x4.h"

#include "uf_eval.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <algorithm>

namespace {

// Carries what one NX face query returns. Its contents count only after askFaceData has answered
// true; the defaults merely give a failed query defined values.
struct faceDataS {
    int type = 0;
    double point[3] = {};
    double dir[3] = {};
    int normDir = 1;
};

// Box and both radii are demanded by the NX call but dropped here, since placement needs only
// type, point, direction and normal sense.
bool askFaceData(tag_t face, faceDataS& data) {
    double box[6] = {};
    double radius = 0.0;
    double radData = 0.0;
    return UF_CALL(UF_MODL_ask_face_data(face, &data.type, data.point, data.dir, box, &radius,
                                         &radData, &data.normDir)) == 0;
}

// The evaluator is released before the result is looked at, so a straight edge frees it just as an
// arc does. The centre is written only for an arc.
bool askArcCentre(tag_t edge, double centre[3]) {
    UF_EVAL_p_t evaluator = nullptr;
    if (UF_CALL(UF_EVAL_initialize(edge, &evaluator)) != 0) {
        return false;
    }
    UF_EVAL_arc_t arc{};
    const bool isArc = UF_CALL(UF_EVAL_ask_arc(evaluator, &arc)) == 0;
    (void)UF_EVAL_free(evaluator);
    if (isArc) {
        std::copy(arc.center, arc.center + 3, centre);
    }
    return isArc;
}

bool isCurvedFaceType(int type) {
    return type == UF_MODL_CYLINDRICAL_FACE || type == UF_MODL_CONICAL_FACE ||
           type == UF_MODL_TOROIDAL_FACE;
}

// The last planar and the last curved face of the edge, in NX's list order.
void edgeFaces(tag_t edge, tag_t& plane, tag_t& curved) {
    uf_list_p_t faces = NULL_TAG;
    if (UF_CALL(UF_MODL_ask_edge_faces(edge, &faces)) != 0) {
        return;
    }
    int count = 0;
    (void)UF_MODL_ask_list_count(faces, &count);
    for (int i = 0; i < count; ++i) {
        tag_t face = NULL_TAG;
        int type = 0;
        // A face that cannot be read is skipped and the walk goes on, so the other neighbours
        // still count.
        if (UF_MODL_ask_list_item(faces, i, &face) != 0 ||
            UF_CALL(UF_MODL_ask_face_type(face, &type)) != 0) {
            continue;
        }
        // A later match overwrites an earlier one, and without a match the outputs keep what the
        // caller put in. The caller therefore has to start both at NULL_TAG.
        if (isCurvedFaceType(type)) {
            curved = face;
        } else if (type == UF_MODL_PLANAR_FACE) {
            plane = face;
        }
    }
    (void)UF_MODL_delete_list(&faces);
}

void copyDirection(const double from[3], double to[3]) {
    std::copy(from, from + 3, to);
}

} // namespace

tag_t getCircularEdgePlane(tag_t edge, double point[3], double direction[3]) {
    double centre[3] = {};
    if (!askArcCentre(edge, centre)) {
        return NULL_TAG; // not an arc: no centre to place at
    }
    // The point is set before the faces are examined, so it changes even when the answer is then
    // 0.
    copyDirection(centre, point);
    tag_t plane = NULL_TAG;
    tag_t curved = NULL_TAG;
    edgeFaces(edge, plane, curved);
    // With a plane but no curved neighbour the plane is returned here, before direction is
    // touched; the caller's own direction stays in force.
    if (plane == NULL_TAG || curved == NULL_TAG) {
        return plane;
    }
    faceDataS planeData;
    // The plane's normal goes in first as the fallback that remains if the curved face cannot be
    // read below.
    if (askFaceData(plane, planeData)) {
        copyDirection(planeData.dir, direction);
    }
    faceDataS curvedData;
    if (!askFaceData(curved, curvedData)) {
        return plane;
    }
    vectorC3d<double> along{centre[0] - curvedData.point[0], centre[1] - curvedData.point[1],
                            centre[2] - curvedData.point[2]};
    // The normal sense serves as the length, so -1 turns the vector round: a face point (0,0,0), a
    // centre (0,0,10) and sense -1 give (0,0,-1).
    setVectorLength(along, static_cast<double>(curvedData.normDir));
    direction[0] = along.x;
    direction[1] = along.y;
    direction[2] = along.z;
    return plane;
}

tag_t getPlanarFace(tag_t face, double point[3], double direction[3]) {
    faceDataS data;
    // Both outputs are written only after this test, so a curved or unreadable face leaves them
    // unchanged.
    if (!askFaceData(face, data) || data.type != UF_MODL_PLANAR_FACE) {
        return NULL_TAG;
    }
    copyDirection(data.point, point);
    copyDirection(data.dir, direction);
    return face;
}

tag_t getPlacementPlane(tag_t object, double point[3], double direction[3]) {
    int type = 0;
    int subtype = 0;
    if (UF_OBJ_ask_type_and_subtype(object, &type, &subtype) != 0 || type != UF_solid_type) {
        return NULL_TAG;
    }
    if (subtype == UF_solid_face_subtype) {
        return getPlanarFace(object, point, direction);
    }
    if (subtype == UF_solid_edge_subtype) {
        return getCircularEdgePlane(object, point, direction);
    }
    return NULL_TAG;
}

double projectedDistance(tag_t sourceObject, tag_t targetObject) {
    return calculateProjectedDistance(sourceObject, targetObject, vectorC3d<double>{0, 0, 0});
}
