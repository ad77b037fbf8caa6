// Constrain by cylinder: for every picked circular edge (typically a hole's rim) one component
// whose connection point sits on the edge's centre, its "_RA" datum axis touching or aligned
// with the edge and its "_AP" datum plane at the offset from the edge's plane.

#include "placement/executions/strategyExecutions.h"

#include "placement/executions/executionFaces.h"
#include "placement/executions/placementExecution.h"

#include "vormlib/ugconstraints.h"
#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"
#include "uf_assem.h"
#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"

#include <cmath>

namespace PlacementStrategies {

namespace {

using NXOpen::Positioning::Constraint;

// Circular edges of solids: NX reads the selection code in the third place for solids.
constexpr int kCylinderFilter[] = {UF_solid_type, 2, 3};

constexpr double kSettledTolerance = 1e-4;

// The nine values of a matrix object, rows X, Y, Z.
struct frameS {
    double v[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double dot(int row, const frameS& other, int otherRow) const {
        return v[3 * row] * other.v[3 * otherRow] + v[3 * row + 1] * other.v[3 * otherRow + 1] +
               v[3 * row + 2] * other.v[3 * otherRow + 2];
    }
};

// The alignment of the axis constraint from the two frames: 2 when the edge's frame and the
// face's frame (its Z by the normal sense) agree, else 1; when they are neither parallel nor
// opposite the sense alone decides.
Constraint::Alignment alignmentFromFrames(tag_t face, int sense, tag_t edge) {
    frameS faceFrame;
    frameS edgeFrame;
    tag_t matrix = NULL_TAG;
    if (UF_CALL(UF_CSYS_ask_matrix_of_object(face, &matrix)) == 0) {
        (void)UF_CALL(UF_CSYS_ask_matrix_values(matrix, faceFrame.v));
    }
    UF_CURVE_arc_t arc{};
    if (UF_CALL(UF_CURVE_ask_arc_data(edge, &arc)) == 0) {
        (void)UF_CALL(UF_CSYS_ask_matrix_values(arc.matrix_tag, edgeFrame.v));
    }
    const double d = edgeFrame.dot(1, faceFrame, 1) * (sense * faceFrame.dot(2, edgeFrame, 2));
    bool aligned = std::fabs(d - 1.0) < kSettledTolerance;
    if (std::fabs(std::fabs(d) - 1.0) > kSettledTolerance) {
        aligned = sense == 1;
    }
    return aligned ? Constraint::AlignmentContraAlign : Constraint::AlignmentCoAlign;
}

bool sameTransform(const double a[4][4], const double b[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::fabs(a[r][c] - b[r][c]) > kSettledTolerance) {
                return false;
            }
        }
    }
    return true;
}

// Everything one edge target is made of.
struct edgeTargetS {
    NXOpen::Assemblies::Component* component = nullptr;
    NXOpen::Assemblies::Component* fromObj = nullptr;
    NXOpen::NXObject* fromAxis = nullptr;
    NXOpen::NXObject* fromPlane = nullptr;
    tag_t edge = NULL_TAG;
    tag_t planeFace = NULL_TAG;
    targetSideS to;
    NXOpen::NXObject* axisTarget = nullptr;  // the edge, or a datum axis or line there
    NXOpen::NXObject* planeTarget = nullptr; // the edge, or a datum plane there
    int axisSense = -1;                      // of the datum axis found, -1 without one
    int planeSense = -1;
    vectorC3d<double> centre;
    vectorC3d<double> normal;
    int faceSense = 1;
    bool flipDir = false;
    double offset = 0.0;
};

// With datums for mates: a datum axis (or line) and a datum plane of the target component at
// the centre replace the edge.
void findDatumTargets(executionC& run, edgeTargetS& t) {
    tag_t axis = NULL_TAG;
    tag_t plane = NULL_TAG;
    const tag_t target = t.to.component != nullptr ? t.to.component->Tag() : NULL_TAG;
    executionC::searchDatums(t.component, t.to.component, UF_ASSEM_is_occurrence(t.edge), [&] {
        int32_t sense = 0;
        axis = queryDatumObjectFromPart(target, UF_datum_axis_type, t.normal, t.centre, &sense);
        if (axis == NULL_TAG) {
            axis = queryDatumObjectFromPart(target, UF_line_type, t.normal, t.centre, &sense);
        }
        t.axisSense = axis != NULL_TAG ? sense : -1;
        plane = queryDatumObjectFromPart(target, UF_datum_plane_type, t.normal, t.centre, &sense);
        t.planeSense = plane != NULL_TAG ? sense : -1;
    });
    if (axis != NULL_TAG || plane != NULL_TAG) {
        run.showEntirePart(t.to.component);
    }
    if (axis != NULL_TAG) {
        t.axisTarget = nxObjectOf(axis);
    }
    if (plane != NULL_TAG) {
        t.planeTarget = nxObjectOf(plane);
    }
}

// The axis constraint, at most two attempts: when the solve had to move the pre-positioned
// component, the alignment was the wrong one and is flipped.
void constrainAxis(executionC& run, edgeTargetS& t, targetMarksC& marks,
                   Constraint::Alignment alignment) {
    double before[4][4] = {};
    (void)UF_ASSEM_ask_transform_of_occ(t.component->Tag(), before);
    marks.set();
    const double distance[3] = {t.offset, 0.0, 0.0};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (createConstraint(run.positioner(), Constraint::TypeTouch, alignment, t.fromObj,
                             t.fromAxis, t.to.component, t.axisTarget, 4, distance,
                             t.centre) == 0) {
            marks.undoToFirst();
            break;
        }
        (void)run.network()->Solve();
        double after[4][4] = {};
        (void)UF_ASSEM_ask_transform_of_occ(t.component->Tag(), after);
        if (sameTransform(before, after)) {
            return;
        }
        if (attempt == 0) {
            marks.undoToSecond();
            alignment = static_cast<Constraint::Alignment>((2 * alignment) % 3);
        }
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                        "Failed to create a touch/align constraint!");
}

// The plane constraint; false when it was not made (the target's work undone).
bool constrainPlane(executionC& run, edgeTargetS& t, targetMarksC& marks) {
    auto alignment = t.flipDir ? Constraint::AlignmentCoAlign : Constraint::AlignmentContraAlign;
    if (t.planeSense != -1) {
        alignment =
            t.planeSense == 1 ? Constraint::AlignmentContraAlign : Constraint::AlignmentCoAlign;
    }
    const double distance[3] = {t.offset, 0.0, 0.0};
    if (createConstraint(run.positioner(), Constraint::TypeDistance, alignment, t.fromObj,
                         t.fromPlane, t.to.component, t.planeTarget, 4, distance, t.centre) == 0) {
        marks.undoToFirst();
        return false;
    }
    return true;
}

// Steps 11 on: the face data, direction, centre, offset, pre-position and the constraints.
targetE constrainAtEdge(executionC& run, edgeTargetS& t, const PointObjS& pick,
                        const matrixC4x4<double>& cpMatrix, const mzComStringC& directionName) {
    const faceDataS plane = faceDataOf(t.planeFace);
    t.normal = plane.direction;
    t.faceSense = plane.sense;
    const int axis = axisIndexOfDirectionName(directionName);
    if (axis < 0) {
        return run.failWithWarning(t.component,
                                   mzComStringC("Invalid axis direction name passed: ") +
                                       directionName.toUpper().left(1));
    }
    if (getCircularEdgeCenter(t.edge, t.centre) == 0) {
        run.pending() += placementText("Msg_placement_010") + "\n";
        run.removeComponent(t.component);
        return targetE::Skipped;
    }
    if (t.flipDir) {
        t.normal = negated(t.normal);
    }
    t.offset = run.connectionOffset();
    if (t.offset != 0.0) {
        t.offset *= 1 - 2 * static_cast<int>(t.flipDir);
        t.centre = movedAlong(t.centre, t.normal, t.offset);
    }
    moveComponentToTarget(t.component, cpMatrix, t.centre, t.normal, axis);
    targetMarksC marks;
    marks.set();
    if (run.pattern() == 0 && run.useDatums()) {
        findDatumTargets(run, t);
    }
    const Constraint::Alignment alignment =
        t.axisSense != -1
            ? (t.axisSense == 1 ? Constraint::AlignmentContraAlign : Constraint::AlignmentCoAlign)
            : alignmentFromFrames(t.planeFace, t.faceSense, t.edge);
    constrainAxis(run, t, marks, alignment);
    const bool placed = constrainPlane(run, t, marks);
    const tag_t inWork = executionC::inWorkOf(t.component);
    run.overridesAndPatterns(t.component, pick, inWork);
    if (run.cutNegativeParts(t.component, inWork, marks, true, &t.centre, &t.normal) ==
        targetE::Failed) {
        return targetE::Failed;
    }
    if (run.useDatums()) {
        run.suppressUntilClose(t.component);
    }
    return placed ? targetE::Placed : targetE::Skipped;
}

// The constraint sides of the edge: the component showing it with the edge's prototype, or the
// work part's root with the edge itself when the plane face is no occurrence.
void edgeSides(edgeTargetS& t, bool useRoot) {
    if (UF_ASSEM_is_occurrence(t.edge) && !useRoot) {
        t.to = executionC::targetSideOf(t.edge);
    } else {
        t.to.component = executionC::targetSideOf(NULL_TAG).component;
        t.to.geometry = nxObjectOf(t.edge);
    }
    t.axisTarget = t.to.geometry;
    t.planeTarget = t.to.geometry;
}

targetE placeAtEdge(executionC& run, const PointObjS& pick) {
    edgeTargetS t;
    t.edge = pick.tag;
    t.component = run.insertFor(pick);
    if (t.component == nullptr) {
        return targetE::Failed;
    }
    (void)UF_CALL(UF_MODL_update());
    tag_t instance = NULL_TAG;
    mzComStringC axisName, planeName, directionName;
    matrixC4x4<double> cpMatrix = matrixC4x4<double>::identity();
    if (getCPData(t.component->Tag(), run.placement(), instance, axisName, planeName, t.flipDir,
                  directionName, cpMatrix) != 0) {
        return run.failWithWarning(t.component,
                                   mzComStringC("Failed to retrieve connection point data!"));
    }
    const tag_t cpOcc = instance == t.component->Tag()
                            ? instance
                            : UF_ASSEM_ask_part_occ_of_inst(t.component->Tag(), instance);
    const tag_t cpPart = UF_ASSEM_ask_prototype_of_occ(cpOcc);
    t.fromAxis = nxObjectOf(namedObjectOf(cpPart, axisName, UF_datum_axis_type));
    t.fromPlane = nxObjectOf(namedObjectOf(cpPart, planeName, UF_datum_plane_type));
    t.planeFace = planarFaceOfEdge(t.edge);
    bool useRoot = false;
    if (t.planeFace != NULL_TAG && UF_ASSEM_is_occurrence(t.edge)) {
        t.planeFace = findFaceAtPoint(t.planeFace, pick.point);
        useRoot = t.planeFace != NULL_TAG && !UF_ASSEM_is_occurrence(t.planeFace);
    }
    if (t.planeFace == NULL_TAG) {
        run.pending() += placementText("Msg_placement_011") + "\n";
        run.removeComponent(t.component);
        return targetE::Skipped;
    }
    t.fromObj = dynamic_cast<NXOpen::Assemblies::Component*>(nxObjectOf(cpOcc));
    run.recordPlacedPart(t.fromObj);
    edgeSides(t, useRoot);
    return constrainAtEdge(run, t, pick, cpMatrix, directionName);
}

constexpr executionVariantS kConstrainByCylinder = {
    .name = "ConstrainByCylinderStrategy",
    .filter = kCylinderFilter,
    .opensPartWithoutDisplay = true,
    .usesPositioner = true,
    .setsCreateConstraintsMark = false,
    .readsUseDatums = true,
    .checksAlive = true,
    .insertErrorNamesFile = false,
    .restoresSuppressionFirst = true,
    .solvesAtClose = true,
    .updatesModelAtClose = true,
    .placeTarget = &placeAtEdge,
};

} // namespace

uint32_t executeConstrainByCylinder(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                                    mzComStringC& errors) {
    executionC run(strategy, kConstrainByCylinder, placement, errors);
    return run.run();
}

} // namespace PlacementStrategies
