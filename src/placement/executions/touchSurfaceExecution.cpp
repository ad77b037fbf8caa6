// Touch surface: the component's own face at its connection point (plane, cylinder, cone or
// sphere) constrained to a picked face of the same kind.

#include "placement/executions/strategyExecutions.h"

#include "placement/executions/placementExecution.h"

#include "vormlib/ugconstraints.h"
#include "vormlib/ugqueries.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "proxies/vectorValue.h"

#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"
#include "uf_assem.h"
#include "uf_obj.h"

#include <cmath>
#include <optional>

namespace PlacementStrategies {

namespace {

using NXOpen::Positioning::Constraint;

// Conical, cylindrical, planar and spherical faces of solids.
constexpr int kTouchSurfaceFilter[] = {
    UF_solid_type, UF_solid_face_subtype, 23, UF_solid_type, UF_solid_face_subtype, 22,
    UF_solid_type, UF_solid_face_subtype, 21, UF_solid_type, UF_solid_face_subtype, 24};

constexpr double kHalfAngleTolerance = 1e-6;
constexpr double kDirectionTolerance = 1e-4;

// The text naming the connection face's kind in the "face kinds differ" message.
const char* kindTextKey(int faceType) {
    switch (faceType) {
    case UF_MODL_CYLINDRICAL_FACE:
        return "Msg_placement_036";
    case UF_MODL_CONICAL_FACE:
        return "Msg_placement_033";
    case UF_MODL_SPHERICAL_FACE:
        return "Msg_placement_035";
    case UF_MODL_PLANAR_FACE:
        return "Msg_placement_037";
    default:
        return nullptr;
    }
}

std::optional<mzComVariantC> parameterOf(const KivoCadXchg::cadPlacementC& placement,
                                         const char* name) {
    KivoCadXchg::cadPlacementParameterC parameter;
    mzComVariantC value;
    if (placement.GetParameter(mzComStringC(name), &parameter) != 0 ||
        parameter.GetValue(&value) != 0) {
        return std::nullopt;
    }
    return resolveDefaultValue(value);
}

// The connection data the touch placement carries itself.
struct touchConnectionS {
    tag_t occurrence = NULL_TAG;
    tag_t face = NULL_TAG;
    matrixC4x4<double> matrix = matrixC4x4<double>::identity();
    int isMate = 0;
};

// The connection point's occurrence under the component and the component's face there; false
// (the target failed, component removed) when the point or the face is missing.
bool readConnection(executionC& run, NXOpen::Assemblies::Component* component,
                    touchConnectionS& cp) {
    vectorC3d<double> point;
    const std::optional<mzComVariantC> position =
        parameterOf(run.placement(), "ConnectionPointPositionInWorld_0");
    if (!position || KivoCadProxies::readVectorFromVariant(*position, point) != 0) {
        (void)run.failWithText(component,
                               "Failed to insert selected component: no connection "
                               "point position!",
                               "Msg_placement_025");
        return false;
    }
    if (const std::optional<mzComVariantC> mate = parameterOf(run.placement(), "IsMate_0")) {
        int32_t value = 0;
        cp.isMate = mate->toInt(&value) == 0 ? value : 0;
    }
    cp.matrix.m[3][0] = point.x;
    cp.matrix.m[3][1] = point.y;
    cp.matrix.m[3][2] = point.z;
    tag_t instance = NULL_TAG;
    if (instanceOfComponentPath(component->Tag(), run.placement(), instance)) {
        cp.occurrence = instance == component->Tag()
                            ? instance
                            : UF_ASSEM_ask_part_occ_of_inst(component->Tag(), instance);
        const double at[3] = {point.x, point.y, point.z};
        cp.face = queryFaceFromPart(UF_ASSEM_ask_prototype_of_occ(cp.occurrence), at, -1, 0);
    }
    if (cp.face == NULL_TAG) {
        (void)run.failWithText(component,
                               "Failed to insert selected component: No connection points found!",
                               "Msg_placement_025");
        return false;
    }
    return true;
}

// The connection face's direction turned into the assembly by the occurrence's rotation
// matches the picked face's direction. The transform of a component of another unit carries
// the unit factor in its axes: the turned direction is brought back to unit length.
bool directionSettled(tag_t occurrence, const vectorC3d<double>& insDir,
                      const vectorC3d<double>& selDir) {
    double t[4][4] = {};
    if (UF_ASSEM_ask_transform_of_occ(occurrence, t) != 0) {
        return false;
    }
    vectorC3d<double> turned{t[0][0] * insDir.x + t[0][1] * insDir.y + t[0][2] * insDir.z,
                             t[1][0] * insDir.x + t[1][1] * insDir.y + t[1][2] * insDir.z,
                             t[2][0] * insDir.x + t[2][1] * insDir.y + t[2][2] * insDir.z};
    setVectorLength(turned, 1.0);
    return std::fabs(turned.x - selDir.x) <= kDirectionTolerance &&
           std::fabs(turned.y - selDir.y) <= kDirectionTolerance &&
           std::fabs(turned.z - selDir.z) <= kDirectionTolerance;
}

// What one touch constraint is made of.
struct touchConstraintS {
    Constraint::Type type = Constraint::TypeTouch;
    Constraint::Alignment alignment = Constraint::AlignmentCoAlign;
    int axis = 0;
    vectorC3d<double> hint;
    double offset = 0.0;
};

Constraint::Alignment alignmentOf(bool second) {
    return second ? Constraint::AlignmentContraAlign : Constraint::AlignmentCoAlign;
}

// Type, alignment and hint by the face kind; false when two cones' half angles differ.
bool shapeConstraint(const faceDataS& ins, const faceDataS& sel, touchConnectionS& cp,
                     touchConstraintS& c) {
    c.alignment = alignmentOf(cp.isMate == 1);
    switch (ins.type) {
    case UF_MODL_CYLINDRICAL_FACE:
        c.alignment = Constraint::AlignmentContraAlign;
        if (ins.sense != 1) {
            c.axis = 1;
            c.alignment = alignmentOf(sel.sense != -1);
        }
        break;
    case UF_MODL_CONICAL_FACE:
        c.hint = sel.point;
        if (std::fabs(ins.radiusData - sel.radiusData) > kHalfAngleTolerance) {
            return false;
        }
        cp.isMate = 1 - cp.isMate;
        c.type = Constraint::TypeFit;
        c.alignment = alignmentOf(cp.isMate != 0);
        break;
    case UF_MODL_SPHERICAL_FACE:
        c.hint = sel.point;
        c.type = Constraint::TypeFit;
        break;
    case UF_MODL_PLANAR_FACE:
        c.alignment = alignmentOf(cp.isMate != 0);
        break;
    default:
        break;
    }
    return true;
}

// At most two attempts; a cone whose solved axis does not match the picked one is redone with
// the other alignment. True when a constraint stays.
bool constrainTouching(executionC& run, targetMarksC& marks, touchConstraintS& c,
                       NXOpen::Assemblies::Component* fromObj, NXOpen::NXObject* fromGeo,
                       const targetSideS& to, const faceDataS& ins, const faceDataS& sel,
                       tag_t occurrence) {
    const double distance[3] = {c.offset, 0.0, 0.0};
    bool made = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        made = createConstraint(run.positioner(), c.type, c.alignment, fromObj, fromGeo,
                                to.component, to.geometry, 4, distance, c.hint) != 0;
        if (!made) {
            marks.undoToFirst();
            break;
        }
        if (ins.type != UF_MODL_CONICAL_FACE) {
            return true;
        }
        (void)run.network()->Solve();
        if (directionSettled(occurrence, ins.direction, sel.direction)) {
            return true;
        }
        if (attempt == 0) {
            marks.undoToSecond();
            c.alignment = static_cast<Constraint::Alignment>((2 * c.alignment) % 3);
        }
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                        "Failed to create a touch/align constraint!");
    return made;
}

targetE touchFaces(executionC& run, NXOpen::Assemblies::Component* component, const PointObjS& pick,
                   tag_t face, const faceDataS& sel) {
    touchConnectionS cp;
    if (!readConnection(run, component, cp)) {
        return targetE::Failed;
    }
    const faceDataS ins = faceDataOf(cp.face);
    if (ins.type != sel.type) {
        MZ_LOG_TRACE("Failed to insert selected component: No compatible connection surfaces "
                     "found!");
        mzComStringC text = mzComStringC("\n") + placementText("Msg_placement_025");
        if (const char* kind = kindTextKey(ins.type)) {
            text += mzComStringC(" ") + placementText(kind);
        }
        run.errors() += mzComStringC("\n") + text;
        run.removeComponent(component);
        return targetE::Skipped;
    }
    targetMarksC marks;
    marks.set();
    touchConstraintS c;
    c.hint = pick.point;
    auto* fromObj = dynamic_cast<NXOpen::Assemblies::Component*>(nxObjectOf(cp.occurrence));
    const targetSideS to = executionC::targetSideOf(face);
    if (!shapeConstraint(ins, sel, cp, c)) {
        return run.failWithText(component, "Placement cone half-angles do not match.",
                                "Msg_placement_034");
    }
    c.offset = run.connectionOffset();
    if (c.offset != 0.0) {
        c.offset *= 1 - 2 * cp.isMate;
        c.hint = movedAlong(c.hint, sel.direction, c.offset);
        c.type = Constraint::TypeDistance;
    }
    if (ins.type != UF_MODL_SPHERICAL_FACE) {
        moveComponentToTarget(component, cp.matrix, c.hint, sel.direction, c.axis);
    }
    marks.set();
    const bool made =
        constrainTouching(run, marks, c, fromObj, nxObjectOf(cp.face), to, ins, sel, cp.occurrence);
    const tag_t inWork = executionC::inWorkOf(component);
    run.overridesAndPatterns(component, pick, inWork);
    if (run.cutNegativeParts(component, inWork, marks, false, nullptr, nullptr) ==
        targetE::Failed) {
        return targetE::Failed;
    }
    run.recordPlacedPart(fromObj);
    return made ? targetE::Placed : targetE::Skipped;
}

targetE placeTouching(executionC& run, const PointObjS& pick) {
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(pick.tag, &type, &subtype);
    const tag_t face = type == UF_solid_type && subtype == UF_solid_face_subtype
                           ? findFaceAtPoint(pick.tag, pick.point)
                           : NULL_TAG;
    if (face == NULL_TAG) {
        // Nothing inserted yet: the pick is skipped rather than placed on stale face data.
        MZ_LOG_TRACE("No appropriate placement target found at selected location!");
        run.errors() += mzComStringC("\n") + placementText("Msg_placement_026");
        return targetE::Skipped;
    }
    const faceDataS sel = faceDataOf(face);
    NXOpen::Assemblies::Component* component = run.insertFor(pick);
    if (component == nullptr) {
        return targetE::Failed;
    }
    return touchFaces(run, component, pick, face, sel);
}

constexpr executionVariantS kTouchSurface = {
    .name = "TouchSurfaceStrategy",
    .filter = kTouchSurfaceFilter,
    .opensPartWithoutDisplay = false,
    .usesPositioner = true,
    .setsCreateConstraintsMark = false,
    .readsUseDatums = false,
    .checksAlive = false,
    .insertErrorNamesFile = true,
    .restoresSuppressionFirst = false,
    .solvesAtClose = true,
    .updatesModelAtClose = true,
    .placeTarget = &placeTouching,
};

} // namespace

uint32_t executeTouchSurface(tableStrategyC& strategy, KivoCadXchg::cadPlacementC& placement,
                             mzComStringC& errors) {
    executionC run(strategy, kTouchSurface, placement, errors);
    return run.run();
}

} // namespace PlacementStrategies
