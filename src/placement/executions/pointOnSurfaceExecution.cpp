// Point on surface: the component's connection point on the picked point of a planar face (or
// the face under a picked NX point), its "_AP" datum plane constrained to the face.

#include "placement/executions/strategyExecutions.h"

#include "placement/executions/executionFaces.h"
#include "placement/executions/placementExecution.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugconstraints.h"
#include "vormlib/ugqueries.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Positioning/Constraint.h"
#include "uf_assem.h"
#include "uf_obj.h"
#include "uf_part.h"

namespace PlacementStrategies {

namespace {

using NXOpen::Positioning::Constraint;

// Planar faces of solids and NX points.
constexpr int kPointOnSurfaceFilter[] = {
    UF_solid_type, UF_solid_face_subtype, 21, UF_point_type, 0, 0};

// The connection point's occurrence under the component and its datum plane.
struct connectionS {
    tag_t occurrence = NULL_TAG;
    tag_t plane = NULL_TAG;
    mzComStringC axisName;
    mzComStringC planeName;
    bool flipDir = false;
    mzComStringC directionName;
    matrixC4x4<double> matrix = matrixC4x4<double>::identity();
};

tag_t occurrenceUnder(tag_t component, tag_t instance) {
    return instance == component ? component : UF_ASSEM_ask_part_occ_of_inst(component, instance);
}

// Steps after the plane is known: the pre-position, the constraint, overrides, patterns and
// negative parts.
targetE constrainToSurface(executionC& run, NXOpen::Assemblies::Component* component,
                           const PointObjS& pick, const connectionS& cp, tag_t face) {
    const tag_t inWork = executionC::inWorkOf(component);
    targetMarksC marks;
    marks.set();
    Constraint::Type type = Constraint::TypeTouch;
    auto alignment = cp.flipDir ? Constraint::AlignmentCoAlign : Constraint::AlignmentContraAlign;
    auto* fromObj = dynamic_cast<NXOpen::Assemblies::Component*>(nxObjectOf(cp.occurrence));
    NXOpen::NXObject* fromGeo = nxObjectOf(cp.plane);
    run.recordPlacedPart(fromObj);
    targetSideS to = executionC::targetSideOf(face);
    vectorC3d<double> normal = faceDataOf(face).direction;
    const int axis = axisIndexOfDirectionName(cp.directionName);
    if (axis < 0) {
        const mzComStringC first = cp.directionName.toUpper().left(1);
        return run.failWithWarning(component,
                                   mzComStringC("Invalid axis direction name passed: ") + first);
    }
    if (cp.flipDir) {
        normal = negated(normal);
    }
    vectorC3d<double> point = pick.point;
    double offset = run.connectionOffset();
    if (offset != 0.0) {
        offset *= 1 - 2 * static_cast<int>(cp.flipDir);
        point = movedAlong(point, normal, offset);
        type = Constraint::TypeDistance;
    }
    moveComponentToTarget(component, cp.matrix, point, normal, axis);
    if (run.useDatums()) {
        int32_t sense = 0;
        tag_t datum = NULL_TAG;
        executionC::searchDatums(component, to.component, UF_ASSEM_is_occurrence(face), [&] {
            datum = queryDatumObjectFromPart(to.component->Tag(), UF_datum_plane_type, normal,
                                             point, &sense);
        });
        if (datum != NULL_TAG) {
            to.geometry = nxObjectOf(datum);
            alignment =
                sense == 1 ? Constraint::AlignmentContraAlign : Constraint::AlignmentCoAlign;
            run.showEntirePart(to.component);
        }
    }
    const double distance[3] = {offset, 0.0, 0.0};
    const bool made = createConstraint(run.positioner(), type, alignment, fromObj, fromGeo,
                                       to.component, to.geometry, 4, distance, point) != 0;
    if (!made) {
        marks.undoToFirst();
    }
    run.overridesAndPatterns(component, pick, inWork);
    if (run.cutNegativeParts(component, inWork, marks, true, &point, &normal) == targetE::Failed) {
        return targetE::Failed;
    }
    if (run.useDatums()) {
        run.suppressUntilClose(component);
    }
    return made ? targetE::Placed : targetE::Skipped;
}

targetE placeOnSurface(executionC& run, const PointObjS& pick) {
    NXOpen::Assemblies::Component* component = run.insertFor(pick);
    if (component == nullptr) {
        return targetE::Failed;
    }
    connectionS cp;
    tag_t instance = NULL_TAG;
    if (getCPData(component->Tag(), run.placement(), instance, cp.axisName, cp.planeName,
                  cp.flipDir, cp.directionName, cp.matrix) != 0) {
        return run.failWithWarning(component,
                                   mzComStringC("Failed to retrieve connection point data!"));
    }
    cp.occurrence = occurrenceUnder(component->Tag(), instance);
    const tag_t cpPart = UF_ASSEM_ask_prototype_of_occ(cp.occurrence);
    cp.plane = namedObjectOf(cpPart, cp.planeName, UF_datum_plane_type);
    if (cpPart == NULL_TAG || cp.plane == NULL_TAG) {
        return run.failWithText(component, "Failed to insert selected component!",
                                "Msg_placement_025");
    }
    const tag_t face = pickedSurface(pick);
    if (face == NULL_TAG) {
        return run.failWithText(component,
                                "No appropriate placement target found at selected location!",
                                "Msg_placement_026");
    }
    return constrainToSurface(run, component, pick, cp, face);
}

constexpr executionVariantS kPointOnSurface = {
    .name = "PointOnSurfaceStrategy",
    .filter = kPointOnSurfaceFilter,
    .opensPartWithoutDisplay = true,
    .usesPositioner = true,
    .setsCreateConstraintsMark = true,
    .readsUseDatums = true,
    .checksAlive = true,
    .insertErrorNamesFile = false,
    .restoresSuppressionFirst = true,
    .solvesAtClose = false,
    .updatesModelAtClose = false,
    .placeTarget = &placeOnSurface,
};

} // namespace

uint32_t executePointOnSurface(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                               mzComStringC& errors) {
    executionC run(strategy, kPointOnSurface, placement, errors);
    return run.run();
}

} // namespace PlacementStrategies
