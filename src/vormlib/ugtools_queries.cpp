// Edges, datums, faces and point objects of a part found by position.
#include "vormlib/ugqueries.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "model/m3d/matrixC4x4.h"

#include "uf.h"
#include "uf_assem.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_vec.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Start value for the nearest datum search. The comparison is strict, so a datum whose origin is
// this far away or farther is not taken.
constexpr double kStartingBestDistance = 1e10;
// Shorter than this a vector has no direction (as in the parallel test).
constexpr double kNoLength = 1e-12;

vectorC3d<double> toVector(const ugPointS& point) {
    return {point.values[0], point.values[1], point.values[2]};
}

// Compares axis by axis, so the accepted region is a cube and not a ball: with tolerance 0.1 an
// offset of (0.09, 0.09, 0.09) passes although its length is about 0.156. A coordinate that is not
// a number fails.
bool isNear(const vectorC3d<double>& a, const vectorC3d<double>& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// ---- edges -------------------------------------------------------------------------------------

// Whether the edge's nearest point to point lies within the edge tolerance; the curve made to
// measure it is deleted again.
bool edgeHoldsPoint(tag_t ugEdge, const vectorC3d<double>& pointValue) {
    ugPointS point(pointValue);
    // The null preset shows after the queries whether a curve was made and has to be deleted.
    tag_t ugCurve = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_create_curve_from_edge(ugEdge,&ugCurve), "Could not create curve from edge.");
    // clang-format on
    double param[1] = {0.0};
    ugPointS curvePoint;
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_ask_curve_parm(ugCurve,point.getDataPtr(),param,curvePoint.getDataPtr()), "Could not get curve parameters.");
    // clang-format on
    if (ugCurve != NULL_TAG) {
        (void)UF_OBJ_delete_object(ugCurve);
    }
    // curvePoint holds plain coordinates, so it can still be compared after the curve is gone.
    return isNear(toVector(curvePoint), pointValue, kEdgePointTolerance);
}

// Returns the first edge in the feature's list that passes edgeHoldsPoint, which need not be the
// nearest one. At a corner where several edges meet, the list order decides.
tag_t featureEdgeThrough(tag_t feat, const vectorC3d<double>& point) {
    uf_list_p_t edgeList = NULL_TAG;
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_ask_feat_edges(feat,&edgeList), "Error while searching edge on feature.");
    // clang-format on
    int count = 0;
    (void)UF_CALL_CARE(UF_MODL_ask_list_count(edgeList, &count), "Error while asking list count.");
    tag_t found = NULL_TAG;
    // A hit ends the loop through its condition, so that the list is deleted on this path too.
    for (int a = 0; a < count && found == NULL_TAG; ++a) {
        tag_t ugEdge = NULL_TAG;
        (void)UF_CALL_CARE(UF_MODL_ask_list_item(edgeList, a, &ugEdge), "Could not get list item.");
        if (edgeHoldsPoint(ugEdge, point)) {
            found = ugEdge;
        }
    }
    (void)UF_CALL_CARE(UF_MODL_delete_list(&edgeList), "Error while deleting list.");
    return found;
}

// Walks the part's features in NX's order and returns an edge from the first feature that has one
// through the point. feat is also the cursor of the walk: each call continues from the tag the
// last one left, so it must not be changed in between.
tag_t queryEdgeFromPartBody(tag_t activePart, const vectorC3d<double>& point) {
    tag_t feat = NULL_TAG;
    for (;;) {
        (void)UF_CALL_CARE_TEXTS(
            "UF_OBJ_cycle_objs_in_part(activePart,205,&feat)",
            "UF_OBJ_cycle_objs_in_part(activePart,UF_feature_type,&feat)-\"Error while cycling "
            "part objects.\"",
            UF_OBJ_cycle_objs_in_part(activePart, UF_feature_type, &feat));
        if (feat == NULL_TAG) {
            return NULL_TAG;
        }
        const tag_t edge = featureEdgeThrough(feat, point);
        if (edge != NULL_TAG) {
            return edge;
        }
    }
}

// ---- datums ------------------------------------------------------------------------------------

struct datumSearchS {
    // What is searched for. insObjectNormal must have length 1, because matchesSearch compares its
    // dot product with 1 and nothing here scales it.
    int32_t objectType;
    vectorC3d<double> insObjectNormal;
    vectorC3d<double> pos;
    // Used twice in matchesSearch: as the bound on how far the dot product may be from 1 or -1,
    // and as the largest distance of pos from a plane.
    double tolerance;
    // Takes part coordinates to those of pos and insObjectNormal; the identity unless the target
    // is an occurrence.
    double transform[4][4];
};

// A datum or line reduced to one point on it and its direction: along an axis or line, square to a
// plane. Read in part coordinates, then overwritten with the transformed values.
struct datumCandidateS {
    vectorC3d<double> origin;
    vectorC3d<double> direction;
};

// text must not be null, which the caller checks first. The cast to unsigned char is needed
// because tolower is undefined for negative char values other than EOF.
std::string lowerCase(const char* text) {
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// Origin and direction of a datum feature of the searched kind; false for other features.
bool datumFeatureData(tag_t datumTag, tag_t datumFeatureTag, datumCandidateS& candidate) {
    // NX allocates this text. It is copied into a string before UF_free, so the comparisons below
    // do not touch freed memory.
    char* feature_type = nullptr;
    (void)UF_CALL_CARE(UF_MODL_ask_feat_type(datumFeatureTag, &feature_type));
    if (feature_type == nullptr) {
        return false;
    }
    const std::string type = lowerCase(feature_type);
    UF_free(feature_type);
    double dObjectOriginPoint[3] = {};
    double dObjectNormal[3] = {};
    // An axis is read through its feature's tag, a plane through the tag of the datum object
    // itself; the two tags must not be swapped.
    if (type == "datum_axis" || type == "absolute_datum_axis") {
        (void)UF_CALL_CARE(
            UF_MODL_ask_datum_axis_parms(datumFeatureTag, dObjectOriginPoint, dObjectNormal));
    } else if (type == "datum_plane" || type == "absolute_datum_plane") {
        (void)UF_CALL_CARE(UF_MODL_ask_datum_plane(datumTag, dObjectOriginPoint, dObjectNormal));
    } else {
        // The datum search skips objects of any other feature type.
        return false;
    }
    candidate.origin = {dObjectOriginPoint[0], dObjectOriginPoint[1], dObjectOriginPoint[2]};
    candidate.direction = {dObjectNormal[0], dObjectNormal[1], dObjectNormal[2]};
    return true;
}

// A line without a feature: its start and its unit direction (not a number for length 0).
bool lineData(tag_t line, datumCandidateS& candidate) {
    UF_CURVE_line_t data{};
    (void)UF_CURVE_ask_line_data(line, &data);
    candidate.origin = {data.start_point[0], data.start_point[1], data.start_point[2]};
    const vectorC3d<double> span =
        vectorC3d<double>{data.end_point[0], data.end_point[1], data.end_point[2]} -
        candidate.origin;
    // Divides by the length to get a unit direction, as the dot product test in matchesSearch
    // expects. A line from (1,1,1) to (1,1,5) has length 4 and direction (0,0,1).
    const double length = vectorLength(span);
    candidate.direction = {span.x / length, span.y / length, span.z / length};
    return true;
}

bool candidateData(tag_t datumTag, int32_t objectType, datumCandidateS& candidate) {
    tag_t datumFeatureTag = NULL_TAG;
    (void)UF_CALL(UF_MODL_ask_object_feat(datumTag, &datumFeatureTag));
    // The owning feature decides how the object is read. A line that belongs to a feature of a
    // type other than the datum ones is therefore left out of the search, not read as a plain
    // line.
    if (datumFeatureTag != NULL_TAG) {
        return datumFeatureData(datumTag, datumFeatureTag, candidate);
    }
    // Without a feature only lines can be read; lineData always answers true, so the object type
    // alone decides here.
    return objectType == UF_line_type && lineData(datumTag, candidate);
}

// Multiplies by the upper three rows of the matrix, whose last column is the shift. w is 1 for
// positions and 0 for directions, which must not be shifted: with unit axes and a shift of 10 in
// x, (1,2,3) becomes (11,2,3) with w 1 and stays (1,2,3) with w 0.
vectorC3d<double> transformed(const double t[4][4], const vectorC3d<double>& p, double w) {
    return {t[0][0] * p.x + t[0][1] * p.y + t[0][2] * p.z + w * t[0][3],
            t[1][0] * p.x + t[1][1] * p.y + t[1][2] * p.z + w * t[1][3],
            t[2][0] * p.x + t[2][1] * p.y + t[2][2] * p.z + w * t[2][3]};
}

// Whether the candidate lies through pos in the search direction; dot := the dot product of
// the two directions.
bool matchesSearch(const datumSearchS& search, const datumCandidateS& candidate, double& dot) {
    // Set before any test, so the caller gets it even for a rejected candidate. For unit vectors
    // it is 1 for the same direction and -1 for the opposite one, and both pass; 0.99 with
    // tolerance 0.001 is 0.01 away from 1 and fails.
    dot = dot3(candidate.direction, search.insObjectNormal);
    // Written so that a direction that is not a number fails.
    if (!(std::fabs(std::fabs(dot) - 1.0) < search.tolerance)) {
        return false;
    }
    // Points from the candidate's origin to pos. For lines and axes it must run along the
    // direction: with origin (0,0,0) and direction (0,0,1), pos (0,0,5) matches and (1,0,5) does
    // not. The line counts as endless, so pos may lie beyond its end points.
    const vectorC3d<double> delta = search.pos - candidate.origin;
    if (search.objectType != UF_datum_plane_type) {
        if (!isParallelDirection(candidate.direction, search.insObjectNormal)) {
            return false;
        }
        // pos at the origin itself lies on the line.
        return vectorLength(delta) < kNoLength || isParallelDirection(delta, candidate.direction);
    }
    // For a plane only the distance square to it counts. With origin (0,0,4) and normal (0,0,1),
    // pos (7,3,4) matches however far it is from the origin. The values are copied because NX
    // takes them as arrays.
    ugPointS pos(search.pos);
    ugPointS vectDObjectPoint(candidate.origin);
    ugPointS vectDObjectNormal(candidate.direction);
    const double tolerance = search.tolerance;
    double distance = 0.0;
    // clang-format off
    if (UF_CALL(UF_VEC3_distance_to_plane(pos.getDataPtr(), vectDObjectPoint.getDataPtr(), vectDObjectNormal.getDataPtr(), tolerance, &distance)) != 0) {
        return false;
    }
    // clang-format on
    return std::fabs(distance) <= tolerance;
}

// Finds, among the objects of the type that run through pos in the given direction or against it,
// the one whose origin is nearest to pos. For an occurrence, pos and the direction are in the
// coordinates its transform leads to, while the returned tag is that of the object in the
// prototype part.
tag_t queryDatumObjectFromPartBody(tag_t targetObjectTag, int32_t objectType,
                                   const vectorC3d<double>& insObjectNormal,
                                   const vectorC3d<double>& pos,
                                   int32_t* objectNormalCoDirectional) {
    // Other types are refused before any query, and the caller's direction flag stays as it was.
    if (objectType != UF_line_type && objectType != UF_datum_axis_type &&
        objectType != UF_datum_plane_type) {
        return NULL_TAG;
    }
    // The values follow the field order of datumSearchS, so reordering its fields would break this
    // line. The empty braces zero the matrix, and the loop below makes it the identity.
    datumSearchS search{objectType, insObjectNormal, pos, ugModellingTolerance(), {}};
    for (int i = 0; i < 4; ++i) {
        search.transform[i][i] = 1.0;
    }
    tag_t part = targetObjectTag;
    // The objects are cycled in the prototype, so their coordinates are the prototype's; the
    // transform is fetched to bring each candidate to where the occurrence stands.
    if (UF_ASSEM_is_occurrence(targetObjectTag)) {
        part = UF_ASSEM_ask_prototype_of_occ(targetObjectTag);
        (void)UF_ASSEM_ask_transform_of_occ(targetObjectTag, search.transform);
    }
    double best = kStartingBestDistance;
    tag_t result = NULL_TAG;
    tag_t datumTag = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, objectType, &datumTag);
    // The step to the next object stands in the loop header so that each continue still advances;
    // otherwise a rejected object would be examined forever.
    for (; datumTag != NULL_TAG; (void)UF_OBJ_cycle_objs_in_part(part, objectType, &datumTag)) {
        datumCandidateS candidate;
        if (!candidateData(datumTag, objectType, candidate)) {
            continue;
        }
        candidate.origin = transformed(search.transform, candidate.origin, 1.0);
        // A component of another unit has the unit factor in its axes: a unit direction again.
        candidate.direction = transformed(search.transform, candidate.direction, 0.0);
        // With a unit factor of 25.4 left in, the dot product for a matching direction would be
        // about 25.4 instead of 1, and matchesSearch would reject the datum.
        setVectorLength(candidate.direction, 1.0);
        double dot = 0.0;
        if (!matchesSearch(search, candidate, dot)) {
            continue;
        }
        // Measured to the candidate's origin, not to the datum, since each match already runs
        // through pos. Of two planes in the same position with origins 3 and 8 away, the first is
        // chosen; on equal distances the earlier one stays.
        const double distance = vectorLength(pos - candidate.origin);
        if (best > distance) {
            best = distance;
            result = datumTag;
            // Written only together with a new best, so that the flag belongs to the datum
            // returned: a dot of 1 gives 1, a dot of -1 gives 0. If nothing matches, the caller's
            // value stays.
            if (objectNormalCoDirectional != nullptr) {
                *objectNormalCoDirectional = std::fabs(dot - 1.0) < search.tolerance ? 1 : 0;
            }
        }
    }
    return result;
}

// ---- faces -------------------------------------------------------------------------------------

bool faceHoldsPoint(tag_t face, const double point[3], int32_t faceType, double tolerance) {
    // The point must pass four tests in turn: near the point NX finds for it on the face, within
    // the face distance tolerance, inside the parameter box, and on a face of the wanted type.
    // parm is filled by the first query and needed again for the box.
    double parm[2] = {};
    double facePoint[3] = {};
    (void)UF_MODL_ask_face_parm(face, point, parm, facePoint);
    if (!isNear({facePoint[0], facePoint[1], facePoint[2]}, {point[0], point[1], point[2]},
                tolerance)) {
        return false;
    }
    // The second object is null and the point is passed in its place, so NX measures from the face
    // to a bare position and no temporary point object is needed.
    double distance = 1.0;
    double onFace[3] = {};
    double onPoint[3] = {};
    double accuracy = 0.0;
    if (UF_MODL_ask_minimum_dist_3(2, face, NULL_TAG, 0, nullptr, 1, point, &distance, onFace,
                                   onPoint, &accuracy) != 0 ||
        distance > kFaceDistanceTolerance) {
        return false;
    }
    // Ordered u min, u max, v min, v max, with the limits themselves inside. For {0, 2, 0, 5} the
    // parameters (2, 3) pass and (2.1, 3) do not.
    double box[4] = {};
    if (UF_MODL_ask_face_uv_minmax(face, box) != 0 || parm[0] < box[0] || parm[0] > box[1] ||
        parm[1] < box[2] || parm[1] > box[3]) {
        return false;
    }
    int type = 0;
    if (UF_MODL_ask_face_type(face, &type) != 0) {
        return false;
    }
    // A faceType of -1 accepts any type of face.
    return faceType == -1 || faceType == type;
}

// The faces of the body that hold the point, from its last face to its first; with firstOnly
// the walk ends at the first found.
void bodyFacesHolding(tag_t body, const double point[3], int32_t faceType, double tolerance,
                      bool firstOnly, std::vector<tag_t>& found) {
    uf_list_p_t faces = NULL_TAG;
    int count = 0;
    if (UF_MODL_ask_body_faces(body, &faces) != 0 || UF_MODL_ask_list_count(faces, &count) != 0) {
        // The count can fail after the list was made, so the list is deleted here as well.
        if (faces != NULL_TAG) {
            (void)UF_MODL_delete_list(&faces);
        }
        return;
    }
    // found is shared by all bodies of one search and is added to, not cleared. The direction of
    // the walk matters: where several faces hold the point, it decides which one queryFaceFromPart
    // returns.
    for (int i = count - 1; i >= 0 && !(firstOnly && !found.empty()); --i) {
        tag_t face = NULL_TAG;
        if (UF_MODL_ask_list_item(faces, i, &face) == 0 && face != NULL_TAG &&
            faceHoldsPoint(face, point, faceType, tolerance)) {
            found.push_back(face);
        }
    }
    (void)UF_MODL_delete_list(&faces);
}

// A given body is searched alone and part is then not used. With NULL_TAG the bodies come from
// getAllBodiesfromPart, so only the solid bodies of the part are searched.
std::vector<tag_t> facesHolding(tag_t part, const double point[3], int32_t faceType, tag_t body,
                                bool firstOnly) {
    const double tolerance = ugModellingTolerance();
    const std::vector<tag_t> bodies =
        body != NULL_TAG ? std::vector<tag_t>{body} : getAllBodiesfromPart(part);
    std::vector<tag_t> found;
    // Repeats the firstOnly condition of the inner walk, so that the remaining bodies are not
    // searched after a hit.
    for (size_t i = 0; i < bodies.size() && !(firstOnly && !found.empty()); ++i) {
        bodyFacesHolding(bodies[i], point, faceType, tolerance, firstOnly, found);
    }
    return found;
}

// ---- point objects -----------------------------------------------------------------------------

tag_t pointAt(tag_t orgPart, const vectorC3d<double>& point) {
    // Returns the first point object in NX's order that lies within the tolerance on each axis,
    // which need not be the nearest.
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(orgPart, UF_point_type, &object);
    for (; object != NULL_TAG; (void)UF_OBJ_cycle_objs_in_part(orgPart, UF_point_type, &object)) {
        ugPointS coordinates;
        (void)UF_CURVE_ask_point_data(object, coordinates.getDataPtr());
        if (isNear(toVector(coordinates), point, kPointObjectTolerance)) {
            return object;
        }
    }
    return NULL_TAG;
}

// pos receives the coordinates of each point visited on the way, not only of the one with the
// name, so it is meaningful only when the result is not NULL_TAG.
tag_t pointNamed(tag_t orgPart, const mzComStringC& name, vectorC3d<double>& pos) {
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(orgPart, UF_point_type, &object);
    for (; object != NULL_TAG; (void)UF_OBJ_cycle_objs_in_part(orgPart, UF_point_type, &object)) {
        char objectName[513] = {};
        (void)UF_OBJ_ask_name(object, objectName);
        // Starts from the current pos, so that pos keeps its value if NX writes no coordinates.
        ugPointS coordinates(pos);
        (void)UF_CURVE_ask_point_data(object, coordinates.getDataPtr());
        pos = toVector(coordinates);
        if (utf8ToString(objectName) == name) {
            return object;
        }
    }
    return NULL_TAG;
}

} // namespace

tag_t queryEdgeFromPart(tag_t activePart, const vectorC3d<double>& point) {
    return UG_PUBLIC_FUNCTION("queryEdgeFromPart( activePart, point )",
                              queryEdgeFromPartBody(activePart, point));
}

tag_t queryDatumObjectFromPart(tag_t targetObjectTag, int32_t objectType,
                               vectorC3d<double> insObjectNormal, vectorC3d<double> pos,
                               int32_t* objectNormalCoDirectional) {
    return UG_PUBLIC_FUNCTION("queryDatumObjectFromPart( targetObjectTag, objectType, "
                              "insObjectNormal, pos, objectNormalCoDirectional)",
                              queryDatumObjectFromPartBody(targetObjectTag, objectType,
                                                           insObjectNormal, pos,
                                                           objectNormalCoDirectional));
}

// Returns one face holding the point or NULL_TAG. Pass -1 as faceType for any type and NULL_TAG as
// body for all solid bodies of the part.
tag_t queryFaceFromPart(tag_t part, const double point[3], int32_t faceType, tag_t body) {
    const std::vector<tag_t> found = facesHolding(part, point, faceType, body, true);
    return found.empty() ? NULL_TAG : found.front();
}

// Returns each face that holds the point, empty if none does. A point on an edge or corner can
// give several: at the corner of a block, its three faces. They come body by body, within a body
// from the last face to the first.
std::vector<tag_t> queryFacesFromPart(tag_t part, const double point[3], int32_t faceType,
                                      tag_t body) {
    return facesHolding(part, point, faceType, body, false);
}

// point is only read here, although it is passed by a reference that allows changes.
tag_t queryPointFromPart(tag_t orgPart, vectorC3d<double>& point) {
    return UG_PUBLIC_FUNCTION("queryPointFromPart( orgPart, point)", pointAt(orgPart, point));
}

// Unlike the search by position, this one uses pos as output for the coordinates of the point
// found.
tag_t queryPointFromPart(tag_t orgPart, mzComStringC name, vectorC3d<double>& pos) {
    return UG_PUBLIC_FUNCTION("queryPointFromPart( orgPart, name, pos)",
                              pointNamed(orgPart, name, pos));
}
