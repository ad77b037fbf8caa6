// Negative on edge and negative point on surface: the placed negative part cut into each
// picked target at a point and along a direction taken from the target's geometry.

#include "placement/executions/negativeExecutions.h"

#include "placement/executions/executionFaces.h"
#include "placement/executions/placementExecution.h"

#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"

#include "runtime/com/mzLogChannel.h"

#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <cmath>

namespace PlacementStrategies {

namespace {

// Edges of solids: NX reads the selection code in the third place for solids.
constexpr int kNegativeEdgeFilter[] = {UF_solid_type, 2, 3};
// Planar faces of solids and NX points.
constexpr int kNegativeSurfaceFilter[] = {
    UF_solid_type, UF_solid_face_subtype, 21, UF_point_type, 0, 0};

// A target deleted since it was picked (an earlier cut may have consumed it) is skipped with
// an information message; false then.
bool negativeTargetAlive(executionC& run, const PointObjS& pick) {
    if (UF_OBJ_ask_status(pick.tag) == UF_OBJ_ALIVE) {
        return true;
    }
    MZ_LOG_TRACE("Placement not possible - selected object is not alive!");
    run.pending() += placementText("Msg_placement_012") + "\n";
    return false;
}

// Of the connection-point data only the flip flag counts here; it holds only for a direction
// name that names an axis. False when the data cannot be read. No component is inserted, so
// there is none to follow the placement's component path from: walking it from no occurrence
// would find no child for any entry and fail every placement with a path, the ones that get
// the connection offset among them.
bool negativeFlipOf(executionC& run, bool& flip) {
    mzComStringC axisName;
    mzComStringC planeName;
    mzComStringC directionName;
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    if (getCPParameters(run.placement(), axisName, planeName, flip, directionName, frame) != 0) {
        return false;
    }
    if (axisIndexOfDirectionName(directionName) < 0) {
        flip = false;
    }
    return true;
}

// The point moved by the connection offset along the direction; only a placement with more
// than one component path entry has one. An offset that is not a number moves nothing.
vectorC3d<double> negativePointWithOffset(executionC& run, const vectorC3d<double>& point,
                                          const vectorC3d<double>& direction, bool flip) {
    int32_t entries = 0;
    (void)run.placement().GetCountComponentPathEntries(&entries);
    if (entries <= 1) {
        return point;
    }
    const double offset = run.connectionOffset();
    if (!std::isfinite(offset)) {
        MZ_LOG_ERROR("The connection offset is not a number; the target is cut without it");
        return point;
    }
    if (offset == 0.0) {
        return point;
    }
    return movedAlong(point, direction, flip ? -offset : offset);
}

// The face's normal pointing out of its body: NX gives the surface's normal and, apart, whether
// the face is reversed against it (the bottom of a blind hole is). The cut goes into the body,
// against this normal; the surface's normal alone would send it out into the air.
vectorC3d<double> outwardNormalOf(tag_t face) {
    const faceDataS data = faceDataOf(face);
    return data.sense < 0 ? negated(data.direction) : data.direction;
}

// The negative part cut at the target under an undo mark of its own.
targetE cutNegativeAt(executionC& run, tag_t target, const vectorC3d<double>& point,
                      const vectorC3d<double>& direction) {
    targetMarksC marks;
    marks.set();
    return run.cutNegativeParts(nullptr, target, marks, true, &point, &direction);
}

targetE failNegativeData(executionC& run) {
    return run.failWithWarning(nullptr, mzComStringC("Failed to retrieve connection point data!"));
}

targetE cutAtEdge(executionC& run, const PointObjS& pick) {
    if (!negativeTargetAlive(run, pick)) {
        return targetE::Skipped;
    }
    (void)UF_CALL(UF_MODL_update());
    bool flip = false;
    if (!negativeFlipOf(run, flip)) {
        return failNegativeData(run);
    }
    tag_t plane = planarFaceOfEdge(pick.tag);
    if (plane != NULL_TAG && UF_ASSEM_is_occurrence(pick.tag)) {
        plane = findFaceAtPoint(plane, pick.point);
    }
    if (plane == NULL_TAG) {
        run.pending() += placementText("Msg_placement_011") + "\n";
        return targetE::Skipped;
    }
    const vectorC3d<double> normal = outwardNormalOf(plane);
    vectorC3d<double> centre;
    if (getCircularEdgeCenter(pick.tag, centre) == 0) {
        run.pending() += placementText("Msg_placement_010") + "\n";
        return targetE::Skipped;
    }
    const vectorC3d<double> direction = flip ? negated(normal) : normal;
    return cutNegativeAt(run, pick.tag, negativePointWithOffset(run, centre, direction, flip),
                         direction);
}

targetE cutAtSurfacePoint(executionC& run, const PointObjS& pick) {
    if (!negativeTargetAlive(run, pick)) {
        return targetE::Skipped;
    }
    if (!UF_ASSEM_is_occurrence(pick.tag)) {
        tag_t owner = NULL_TAG;
        (void)UF_OBJ_ask_owning_part(pick.tag, &owner);
        (void)UF_CALL(UF_ASSEM_set_work_part(owner));
    }
    bool flip = false;
    if (!negativeFlipOf(run, flip)) {
        return failNegativeData(run);
    }
    const tag_t face = pickedSurface(pick);
    if (face == NULL_TAG) {
        return run.failWithText(nullptr,
                                "No appropriate placement target found at selected location!",
                                "Msg_placement_026");
    }
    const vectorC3d<double> normal = outwardNormalOf(face);
    const vectorC3d<double> direction = flip ? negated(normal) : normal;
    return cutNegativeAt(run, face, negativePointWithOffset(run, pick.point, direction, flip),
                         direction);
}

// What both share of the skeleton: no component, so no positioner, datums, suppression or
// pattern fill.
constexpr executionVariantS negativeVariant(const char* name, std::span<const int> filter,
                                            targetE (*placeTarget)(executionC&, const PointObjS&)) {
    return {
        .name = name,
        .filter = filter,
        .opensPartWithoutDisplay = true,
        .usesPositioner = false,
        .setsCreateConstraintsMark = false,
        .readsUseDatums = false,
        .checksAlive = false, // the target steps test it themselves and skip a dead target
        .insertErrorNamesFile = false,
        .restoresSuppressionFirst = false,
        .solvesAtClose = false,
        .updatesModelAtClose = false,
        .placeTarget = placeTarget,
        .checksPatterns = false,
        .placedIsNegative = true,
    };
}

constexpr executionVariantS kNegativeOnEdge =
    negativeVariant("NegativeOnEdgeStrategy", kNegativeEdgeFilter, &cutAtEdge);
constexpr executionVariantS kNegativePointOnSurface =
    negativeVariant("NegativePointOnSurfaceStrategy", kNegativeSurfaceFilter, &cutAtSurfacePoint);

uint32_t runNegative(tableStrategyC& strategy, const executionVariantS& variant,
                     KivoCadXchg::cadPlacementC& placement, mzComStringC& errors) {
    // The picks are taken on the model as it stands after an update.
    if (UF_PART_ask_display_part() != NULL_TAG) {
        (void)UF_CALL(UF_MODL_update_all_features());
    }
    executionC run(strategy, variant, placement, errors);
    return run.run();
}

} // namespace

uint32_t executeNegativeOnEdge(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                               mzComStringC& errors) {
    return runNegative(strategy, kNegativeOnEdge, placement, errors);
}

uint32_t executeNegativePointOnSurface(tableStrategyC& strategy,
                                       KivoCadXchg::cadPlacementC& placement,
                                       mzComStringC& errors) {
    return runNegative(strategy, kNegativePointOnSurface, placement, errors);
}

} // namespace PlacementStrategies
