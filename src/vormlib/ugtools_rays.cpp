// Rays through the solid bodies of a part and its components, and the distance between two
// objects measured along a direction.
#include "vormlib/ugbodies.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/internal/ugTracedCall.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "uf.h"
#include "uf_clear.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_mtx.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_vec.h"

#include <algorithm>
#include <cmath>

namespace {

// A caller's projection vector no longer than this counts as not given, and chooseDirection then
// takes the direction from the objects. (0, 0, 0.001) is used as it stands, (0, 0, 0) is replaced.
constexpr double kMinimumProjectionLength = 1e-6;
constexpr const char* kMinimumDistanceTrace =
    "UF_MODL_ask_minimum_dist_3(2, sourceObject, targetObject, 0, 0, 0, 0, &min_dist, "
    "pt_on_obj1, pt_on_obj2, &accuracy)";
constexpr const char* kMinimumDistanceReport =
    "UF_MODL_ask_minimum_dist_3(2, sourceObject, targetObject, 0, NULL, 0, NULL, &min_dist, "
    "pt_on_obj1, pt_on_obj2, &accuracy)";

double distanceBetween(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return vectorLength(a - b);
}

void warnNoSolids(tag_t part, int32_t code) {
    // Stays empty when code is 0, so the warning then carries its fixed sentence without a failure
    // text after it.
    char message[133] = {};
    if (code != 0) {
        (void)UF_get_fail_message(code, message);
    }
    char partName[3469] = {};
    (void)UF_PART_ask_part_name(part, partName);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade,
                        mzComStringC("Geometry engine; part '") + utf8ToString(partName) + "'",
                        mzComStringC("Unable to find solids in the part. ") +
                            utf8ToString(message));
}

// The bodies of type 70 in list 1 of the part's clearance data set. An existing data set is
// the user's and stays; one made here is deleted again. found is false when no data set could
// be had (the warning is then written).
std::vector<tag_t> datasetBodies(tag_t part, bool& found) {
    // The tag, not the return code of the search, decides what follows: only a tag still NULL_TAG
    // leads to a new data set.
    tag_t solidBodiesInPart = NULL_TAG;
    (void)UF_CLEAR_find_dataset(part, kBodyCountDataset, &solidBodiesInPart);
    // Remembers who owns the data set. Without it the deletion below would also remove one that
    // was in the part before.
    bool created = false;
    int32_t code = 0;
    if (solidBodiesInPart == NULL_TAG) {
        // clang-format off
        code = UG_TRACED_CALL(UF_CLEAR_create_dataset(part,"BodyCountDataset", &solidBodiesInPart));
        // clang-format on
        created = solidBodiesInPart != NULL_TAG;
    }
    // Separates two kinds of empty result: false means no data set and a warning, true with an
    // empty list means a data set without solids and no warning.
    found = solidBodiesInPart != NULL_TAG;
    std::vector<tag_t> bodies;
    if (!found) {
        warnNoSolids(part, code);
        return bodies;
    }
    int list_type = 0;
    int list_size = 0;
    tag_t* tag_array = nullptr;
    (void)UF_CALL_CARE(
        UF_CLEAR_ask_obj_list(solidBodiesInPart, 1, &list_type, &list_size, &tag_array));
    // The array is read after this deletion. It is an allocation of its own, released by UF_free
    // at the end, so it must not be freed here along with the data set.
    if (created) {
        (void)UF_CALL_CARE(UF_CLEAR_delete_dataset(solidBodiesInPart));
    }
    for (int i = 0; tag_array != nullptr && i < list_size; ++i) {
        int type = 0;
        int subtype = 0;
        // An object whose type cannot be asked is left out, just like one of another type.
        if (UF_OBJ_ask_type_and_subtype(tag_array[i], &type, &subtype) == 0 &&
            type == UF_solid_type) {
            bodies.push_back(tag_array[i]);
        }
    }
    if (tag_array != nullptr) {
        UF_free(tag_array);
    }
    return bodies;
}

// One ray query, passed unchanged from the public function to the trace and the filters.
// maxDistance counts from startPoint. getBodies and orthogonalOnly are switches compared with
// exactly 1; any other value means faces and no normal check.
struct rayS {
    vectorC3d<double> startPoint;
    vectorC3d<double> direction;
    double maxDistance;
    int32_t maxObjects;
    int32_t getBodies;
    int32_t orthogonalOnly;
};

// NX's hits sorted by their distance from the caller's start point, nearest first, so that the
// distance limit cuts the walk at the right place whatever order NX answers in.
std::vector<UF_MODL_ray_hit_point_info_t> sortedHits(const std::vector<tag_t>& bodies,
                                                     const rayS& ray, double tolerance) {
    const int j = static_cast<int>(bodies.size());
    const tag_t* cleaned_array = bodies.data();
    // The trace begins slightly behind the caller's point so that a face lying on that point is
    // still ahead of the ray. With start z = 10, unit direction +Z and tolerance 0.01 it begins at
    // z = 9.99.
    const vectorC3d<double> start =
        addVectors(ray.startPoint, scaledVector(ray.direction, -tolerance));
    const double startPointDbl[3] = {start.x, start.y, start.z};
    const double directionDbl[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    double transform[16] = {};
    UF_MTX4_identity(transform);
    // The trace is asked for four times this number, because the distance and normal filters in
    // objectsAlongVector thin the hits afterwards. A value of 5 requests 20 hits.
    const int32_t maxObjects = ray.maxObjects;
    int num_hits = 0;
    UF_MODL_ray_hit_point_info_p_t hit_list = nullptr;
    // clang-format off
    const int32_t traced = UF_CALL_CARE(UF_MODL_trace_a_ray( j, cleaned_array, startPointDbl, directionDbl, transform, maxObjects*4, &num_hits, &hit_list));
    // clang-format on
    std::vector<UF_MODL_ray_hit_point_info_t> hits;
    // The hits are copied out before NX's array is freed. A failed trace leaves the result empty,
    // and the lower bound of 0 keeps a negative count from forming an invalid range.
    if (traced == 0 && hit_list != nullptr) {
        hits.assign(hit_list, hit_list + std::max(num_hits, 0));
    }
    if (hit_list != nullptr) {
        UF_free(hit_list);
    }
    // Measures from the caller's point, not from the shifted one, so the values compare directly
    // with maxDistance. It has no sign: a hit at z = 9.995 for a start at z = 10 counts as 0.005
    // away.
    const auto distance = [&ray](const UF_MODL_ray_hit_point_info_t& hit) {
        return distanceBetween({hit.hit_point[0], hit.hit_point[1], hit.hit_point[2]},
                               ray.startPoint);
    };
    // Stable, so hits at equal distance, such as two touching faces, keep the order NX gave them.
    std::stable_sort(hits.begin(), hits.end(), [&distance](const auto& a, const auto& b) {
        return distance(a) < distance(b);
    });
    return hits;
}

// Collects the part's solids, traces them and filters the sorted hits. The result is nearest first
// with one entry per accepted hit, so with getBodies 1 a body entered and left within range
// appears twice. A null part gives an empty list before any NX call for bodies.
std::vector<tag_t> objectsAlongVector(tag_t part, const rayS& ray) {
    std::vector<tag_t> found;
    if (part == NULL_TAG) {
        return found;
    }
    const double tolerance = ugModellingTolerance();
    bool hasDataset = false;
    const std::vector<tag_t> bodies = datasetBodies(part, hasDataset);
    if (bodies.empty()) {
        return found;
    }
    for (const UF_MODL_ray_hit_point_info_t& hit : sortedHits(bodies, ray, tolerance)) {
        const vectorC3d<double> point{hit.hit_point[0], hit.hit_point[1], hit.hit_point[2]};
        // Ending the walk here is right only because the hits are sorted. With maxDistance 10 and
        // tolerance 0.01 a hit at 10.005 is kept, while one at 10.02 ends the walk.
        if (distanceBetween(point, ray.startPoint) > ray.maxDistance + tolerance) {
            break;
        }
        const vectorC3d<double> normal{hit.hit_normal[0], hit.hit_normal[1], hit.hit_normal[2]};
        // The ray meets a face at a right angle when the face normal is parallel to the ray. A
        // rejected hit is skipped rather than ending the walk, since a farther face may still
        // qualify.
        if (ray.orthogonalOnly == 1 && !isParallelDirection(normal, ray.direction)) {
            continue;
        }
        found.push_back(ray.getBodies == 1 ? hit.hit_body : hit.hit_face);
    }
    return found;
}

// Tries +X, +Y and +Z in that order and returns the first non-empty result; hits of different axes
// are never merged. Each attempt gathers the bodies again, so a part without a data set can be
// warned about three times.
std::vector<tag_t> objectsAlongAxes(tag_t part, const vectorC3d<double>& startPoint,
                                    double maxDistance, int32_t maxObjects, int32_t getBodies) {
    const vectorC3d<double> axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<tag_t> found;
    for (const vectorC3d<double>& axis : axes) {
        found =
            getAllObjOccsAlongVector(part, startPoint, axis, maxDistance, maxObjects, getBodies, 0);
        if (!found.empty()) {
            break;
        }
    }
    return found;
}

// ---- the projected distance --------------------------------------------------------------------

// The direction NX gives for a face: a plane's normal, a cylinder's or cone's axis. A failure
// is reported and leaves the direction as it was.
void planeFaceDirection(tag_t plane, vectorC3d<double>& direction) {
    int type = 0;
    double point[3] = {};
    // Seeded with the incoming direction, so a call that fails without writing the array hands the
    // same values back below.
    double plane_normal[3] = {direction.x, direction.y, direction.z};
    double box[6] = {};
    double radius = 0.0;
    double rad_data = 0.0;
    int norm_dir = 0;
    (void)UF_CALL_CARE(UF_MODL_ask_face_data(plane, &type, point, plane_normal, box, &radius,
                                             &rad_data, &norm_dir));
    direction = {plane_normal[0], plane_normal[1], plane_normal[2]};
}

// One entry of NX's face list of an edge.
struct faceEntryS {
    tag_t eid = NULL_TAG;
};

// The first planar face of the circular edge, or 0.
tag_t planarFaceOf(tag_t selCircle) {
    uf_list_p_t faces = NULL_TAG;
    (void)UF_CALL_CARE(UF_MODL_ask_edge_faces(selCircle, &faces));
    int count = 0;
    (void)UF_MODL_ask_list_count(faces, &count);
    tag_t planar = NULL_TAG;
    // Stops at the first planar face; for the rim of a cylinder that is the flat end, not the
    // curved side. The tag is copied out, so deleting the list afterwards does not affect it.
    for (int i = 0; i < count && planar == NULL_TAG; ++i) {
        faceEntryS entry;
        (void)UF_MODL_ask_list_item(faces, i, &entry.eid);
        const faceEntryS* currentFace = &entry;
        // Reset for each face, so that a failed query is not judged by the type of the face before
        // it.
        int face_type = 0;
        // clang-format off
        (void)UF_CALL_CARE(UF_MODL_ask_face_type( currentFace->eid, &face_type ));
        // clang-format on
        if (face_type == UF_MODL_PLANAR_FACE) {
            planar = currentFace->eid;
        }
    }
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_delete_list( &faces ));
    // clang-format on
    return planar;
}

// An edge whose type cannot be asked counts as not circular.
bool isCircularEdge(tag_t edge) {
    int type = 0;
    return UF_MODL_ask_edge_type(edge, &type) == 0 && type == UF_MODL_CIRCULAR_EDGE;
}

struct edgeLineS {
    vectorC3d<double> first;
    vectorC3d<double> direction; // second end point minus the first
};

// Reduces an edge to the chord between its end points, whatever curve runs between them. The
// direction is not normalised; its length is the chord's length.
edgeLineS edgeLine(tag_t edge) {
    double point1[3] = {};
    double point2[3] = {};
    int count = 0;
    (void)UF_MODL_ask_edge_verts(edge, point1, point2, &count);
    const vectorC3d<double> first{point1[0], point1[1], point1[2]};
    return {first, vectorC3d<double>{point2[0], point2[1], point2[2]} - first};
}

// Either a finished distance or a direction to measure along. When decided is true the caller must
// take distance and ignore direction.
struct measuredDirectionS {
    bool decided = false; // the distance is known without a projection
    double distance = 0.0;
    vectorC3d<double> direction;
};

// Two edges without a face to take the direction from: their common normal, or for parallel
// edges their distance at once.
measuredDirectionS edgesDirection(tag_t sourceObject, tag_t targetObject, double tolerance) {
    const edgeLineS source = edgeLine(sourceObject);
    const edgeLineS target = edgeLine(targetObject);
    measuredDirectionS result;
    // The length of this product is both chord lengths times the sine of their angle, so the
    // parallel test depends on edge length as well. Chords (10, 0, 0) and (0, 5, 0) give (0, 0,
    // 50), which is clearly not parallel.
    result.direction = crossProduct(source.direction, target.direction);
    if (vectorLength(result.direction) > tolerance) {
        return result;
    }
    result.decided = true;
    const vectorC3d<double> offset = source.first - target.first;
    const double targetLength = vectorLength(target.direction);
    // The distance stays 0 when the first points coincide or the target chord has no length. The
    // second test also prevents the division by zero below if the tolerance were 0.
    if (targetLength * vectorLength(offset) < tolerance || targetLength == 0.0) {
        return result;
    }
    // Distance of the source's first point from the target's line. An offset of (0, 3, 0) and a
    // target direction of (10, 0, 0) give a product of length 30, and 30 / 10 = 3.
    result.distance = vectorLength(crossProduct(offset, target.direction)) / targetLength;
    return result;
}

// The order of the cases is the precedence: the caller's vector, the source face, the target face,
// the planar face beside a circular edge, and last the two edges themselves. A face therefore wins
// over an edge on the other side.
measuredDirectionS chooseDirection(tag_t sourceObject, tag_t targetObject, int sourceSubtype,
                                   int targetSubtype, const vectorC3d<double>& projectionVector,
                                   double tolerance) {
    measuredDirectionS result;
    result.direction = projectionVector;
    if (vectorLength(projectionVector) > kMinimumProjectionLength) {
        return result;
    }
    if (sourceSubtype == UF_solid_face_subtype) {
        planeFaceDirection(sourceObject, result.direction);
        return result;
    }
    if (targetSubtype == UF_solid_face_subtype) {
        planeFaceDirection(targetObject, result.direction);
        return result;
    }
    if (sourceSubtype == UF_solid_edge_subtype && targetSubtype == UF_solid_edge_subtype) {
        // Only one circle is examined, the source when both are circular. If it has no planar
        // face, the choice passes to edgesDirection.
        const tag_t circle = isCircularEdge(sourceObject)   ? sourceObject
                             : isCircularEdge(targetObject) ? targetObject
                                                            : NULL_TAG;
        const tag_t plane = circle != NULL_TAG ? planarFaceOf(circle) : NULL_TAG;
        if (plane != NULL_TAG) {
            planeFaceDirection(plane, result.direction);
            return result;
        }
    }
    return edgesDirection(sourceObject, targetObject, tolerance);
}

// Takes the closest points of the two objects and measures their separation along the chosen
// direction. Points (0, 0, 0) and (3, 4, 0) with direction (1, 0, 0) give 3, although they are 5
// apart; min_dist itself does not enter the result.
double calculateProjectedDistanceBody(tag_t sourceObject, tag_t targetObject,
                                      const vectorC3d<double>& projectionVector) {
    int sourceType = 0;
    int sourceSubtype = 0;
    int targetType = 0;
    int targetSubtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(sourceObject, &sourceType, &sourceSubtype);
    (void)UF_OBJ_ask_type_and_subtype(targetObject, &targetType, &targetSubtype);
    double min_dist = 0.0;
    double pt_on_obj1[3] = {};
    double pt_on_obj2[3] = {};
    double accuracy = 0.0;
    // The report names the missing guess points NULL, the trace shows them as 0.
    (void)UF_CALL_CARE_TEXTS(kMinimumDistanceTrace, kMinimumDistanceReport,
                             UF_MODL_ask_minimum_dist_3(2, sourceObject, targetObject, 0, nullptr,
                                                        0, nullptr, &min_dist, pt_on_obj1,
                                                        pt_on_obj2, &accuracy));
    const double tolerance = ugModellingTolerance();
    const measuredDirectionS chosen = chooseDirection(sourceObject, targetObject, sourceSubtype,
                                                      targetSubtype, projectionVector, tolerance);
    // Parallel edges have no usable common normal, so their distance must be returned before the
    // plane measurement.
    if (chosen.decided) {
        return chosen.distance;
    }
    const double normal[3] = {chosen.direction.x, chosen.direction.y, chosen.direction.z};
    double distance = 0.0;
    // Only an answered measurement counts: any other code gives 0 (and its report).
    if (UF_CALL_CARE(
            UF_VEC3_distance_to_plane(pt_on_obj1, pt_on_obj2, normal, tolerance, &distance)) != 0) {
        return 0.0;
    }
    // The distance to the plane is signed by the side the point lies on; the caller gets only its
    // size.
    return std::fabs(distance);
}

} // namespace

std::vector<tag_t> getAllObjOccsAlongVector(tag_t part, const vectorC3d<double>& startPoint,
                                            const vectorC3d<double>& direction, double maxDistance,
                                            int32_t maxObjects, int32_t getBodies,
                                            int32_t orthogonalOnly) {
    const rayS ray{startPoint, direction, maxDistance, maxObjects, getBodies, orthogonalOnly};
    return UG_PUBLIC_FUNCTION("getAllObjOccsAlongVector(part, startPoint, direction, "
                              "maxDistance, maxObjects, getBodies, orthogonalOnly)",
                              objectsAlongVector(part, ray));
}

// Without a direction the positive axes are tried in turn, each through the overload above and
// without the normal check.
std::vector<tag_t> getAllObjOccsAlongVector(tag_t part, const vectorC3d<double>& startPoint,
                                            double maxDistance, int32_t maxObjects,
                                            int32_t getBodies) {
    return UG_PUBLIC_FUNCTION(
        "getAllObjOccsAlongVector(part, startPoint, maxDistance, maxObjects, getBodies)",
        objectsAlongAxes(part, startPoint, maxDistance, maxObjects, getBodies));
}

// Pass a zero vector to let the objects determine the direction. The result is never negative, and
// 0 can also mean that the measurement failed, so it does not prove contact.
double calculateProjectedDistance(tag_t sourceObject, tag_t targetObject,
                                  vectorC3d<double> projectionVector) {
    return UG_PUBLIC_FUNCTION(
        "calculateProjectedDistance( sourceObject, targetObject, projectionVector )",
        calculateProjectedDistanceBody(sourceObject, targetObject, projectionVector));
}
