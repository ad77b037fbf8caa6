// A mate as NX positioning constraints (see mateConstraint.h): the occurrences and prototype
// parts of its members, the six datums of its connection points, the world frames of the
// points, the signed value and limits, and the type, alignment and geometries of its kind.
#include "geomcore/assembly/mateConstraint.h"

#include "buildercommon/mUGAsmC.h"

#include "vormlib/componentArrayStateBackup.h"
#include "vormlib/ugcomponents.h"
#include "vormlib/ugconstraints.h"
#include "vormlib/ugtools.h"

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/m3d/stringPairC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_obj.h"

#include <cmath>
#include <initializer_list>

using NXOpen::Assemblies::Component;
using NXOpen::Positioning::Constraint;

namespace {

// Turns one mate into one NX constraint and answers the type made, with TypeUndefined for whatever
// stops it on the way. The kind is settled first, then both member references are resolved to
// occurrences, prototype parts and components. With both sides known, the datums are looked up by
// connection point name, the points' world frames give the sign of the value, and a rule table
// picks type, alignment and geometries for createConstraint. The landing point of a TRANSZ is
// worked out from the same frames and the same sign rule, so the two must change together.
constexpr double kSwivelTiltTolerance = 1e-4;
constexpr double kSameTransformTolerance = 1e-4;
// The limit mode is one number: a free value starts at 0 and gains 1 for a lower and 2 for an
// upper limit, so both limits give 3. A fixed value is 4 and is not combined with the bits.
constexpr int32_t kFreeValue = 0;
constexpr int32_t kLowerLimitBit = 1;
constexpr int32_t kUpperLimitBit = 2;
constexpr int32_t kFixedValue = 4;

// The kinds that make a constraint without an override. SWIVEL, TILT and unknown tags fall under
// none, and so does any mate while a type override is given.
enum class freeKindE { none, transz, rotatez };

// The two sides of the mate in NX: occurrences, their prototype parts and components.
struct sidesS {
    // The "to" side comes from the mate's first reference and the "from" side from its second.
    tag_t toOccurrence = NULL_TAG;
    tag_t fromOccurrence = NULL_TAG;
    tag_t toPart = NULL_TAG;
    tag_t fromPart = NULL_TAG;
    // Borrowed from NX's object manager; nothing here deletes them.
    Component* toComponent = nullptr;
    Component* fromComponent = nullptr;
};

// Tags found in the prototype parts, not in the occurrences; the matching component goes to
// createConstraint beside each geometry.
struct datumsS {
    tag_t alignPlaneTo = NULL_TAG, alignPlaneFrom = NULL_TAG;
    tag_t axisTo = NULL_TAG, axisFrom = NULL_TAG;
    tag_t rotPlaneTo = NULL_TAG, rotPlaneFrom = NULL_TAG;

    // Asks for all six, although a single constraint uses just one pair: a TRANSZ is refused for a
    // missing "_RA" axis too.
    bool complete() const {
        return alignPlaneTo != NULL_TAG && alignPlaneFrom != NULL_TAG && axisTo != NULL_TAG &&
               axisFrom != NULL_TAG && rotPlaneTo != NULL_TAG && rotPlaneFrom != NULL_TAG;
    }
};

// The order is value, lower limit, upper limit; negate and createConstraint rely on it. By default
// the value is fixed and the limits are 0.
struct valuesS {
    double values[3] = {};
    int32_t limitMode = kFixedValue;
};

// An override hides the mate's own kind, so the sign rules and the distance and angle choices,
// which test for transz or rotatez, do not apply to an overridden call.
freeKindE freeKindOf(const m3dMateC& mate, int32_t typeOverride) {
    if (typeOverride != 0) {
        return freeKindE::none;
    }
    const mzComStringC kind = mateKind(mate);
    return kind == mzComStringC("TRANSZ")    ? freeKindE::transz
           : kind == mzComStringC("ROTATEZ") ? freeKindE::rotatez
                                             : freeKindE::none;
}

// Checks for an occurrence first, so a null tag or a plain part object gives NULL_TAG instead of a
// prototype query.
tag_t prototypeOf(tag_t occurrence) {
    return UF_ASSEM_is_occurrence(occurrence) ? UF_ASSEM_ask_prototype_of_occ(occurrence)
                                              : NULL_TAG;
}

// Steps 4 and 5; false when a side does not resolve.
bool resolveSides(m3dMateC& mate, const mUGAsmC& assembly, sidesS& sides) {
    // Fills sides step by step, so after a false answer it may be half filled and must not be
    // used.
    stringPairC first;
    stringPairC second;
    if (getMateMemberReferences(mate, first, second) == 0) {
        return false;
    }
    tag_t toInstance = NULL_TAG;
    tag_t fromInstance = NULL_TAG;
    if (!resolveMemberPath(assembly, first, &toInstance, &sides.toOccurrence) ||
        !resolveMemberPath(assembly, second, &fromInstance, &sides.fromOccurrence)) {
        return false;
    }
    sides.toPart = prototypeOf(sides.toOccurrence);
    sides.fromPart = prototypeOf(sides.fromOccurrence);
    // The instances are asked for only to confirm that both paths resolved fully; they are not
    // kept in sides.
    if (sides.toOccurrence == NULL_TAG || sides.fromOccurrence == NULL_TAG ||
        toInstance == NULL_TAG || fromInstance == NULL_TAG || sides.toPart == NULL_TAG ||
        sides.fromPart == NULL_TAG) {
        return false;
    }
    // The cast yields null when the tag's object is not a component, which the return below turns
    // into a failure.
    sides.toComponent = dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(sides.toOccurrence));
    sides.fromComponent =
        dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(sides.fromOccurrence));
    return sides.toComponent != nullptr && sides.fromComponent != nullptr;
}

// A single cycle call started from NULL_TAG gives the first object of that name and type. With no
// match the tag stays null, which complete() detects later; the call's return code is not needed
// for that.
tag_t findDatum(tag_t part, const mzComStringC& name, int type) {
    tag_t datum = NULL_TAG;
    (void)UF_CALL_CARE(
        UF_OBJ_cycle_by_name_and_type(part, name.toUtf8().c_str(), type, false, &datum));
    return datum;
}

// Step 8.
datumsS findDatums(const sidesS& sides, const mzComStringC& toName, const mzComStringC& fromName) {
    // The suffix decides the datum: "_AP" and "_RP" are planes, "_RA" is an axis. The type is part
    // of the search, so an axis named like a plane is not taken.
    datumsS datums;
    datums.alignPlaneTo = findDatum(sides.toPart, toName + "_AP", UF_datum_plane_type);
    datums.alignPlaneFrom = findDatum(sides.fromPart, fromName + "_AP", UF_datum_plane_type);
    datums.axisTo = findDatum(sides.toPart, toName + "_RA", UF_datum_axis_type);
    datums.axisFrom = findDatum(sides.fromPart, fromName + "_RA", UF_datum_axis_type);
    datums.rotPlaneTo = findDatum(sides.toPart, toName + "_RP", UF_datum_plane_type);
    datums.rotPlaneFrom = findDatum(sides.fromPart, fromName + "_RP", UF_datum_plane_type);
    return datums;
}

// Step 9: the connection point's frame in the assembly, CP.MAT × the member's placement.
matrixC4x4<double> worldFrame(m3dConnPointC& point, const m3dMemberC& member,
                              const mUGAsmC& assembly) {
    // Starts as identity so that the matrix is defined before absolutePlacement fills it.
    matrixC4x4<double> placement = matrixC4x4<double>::identity();
    (void)absolutePlacement(member, assembly, placement);
    matrixC4x4<double> frame;
    (void)multiplyMatrix4x4(placement, frame, getTransformMatrix(point));
    return frame;
}

// Frames are row based: rows 0 to 2 hold the X, Y and Z axes, row 3 the origin. The fourth column
// is left out.
vectorC3d<double> rowOf(const matrixC4x4<double>& m, int row) {
    return vectorC3d<double>{m.m[row][0], m.m[row][1], m.m[row][2]};
}

// Step 10.
valuesS readValues(const m3dMateC& mate) {
    valuesS out;
    if (!mate.hasFreeValue()) {
        out.values[0] = mate.getValue();
        return out;
    }
    const double free = mate.getFreeValue();
    // Both limits start at the free value, so a limit the mate lacks holds a defined number while
    // its bit stays off. FREEVAL 30 with MINVAL 10 and MAXVAL 50 gives 30, 10, 50 and mode 3.
    out.values[0] = out.values[1] = out.values[2] = free;
    out.limitMode = kFreeValue;
    if (mate.hasMinValue()) {
        out.values[1] = mate.getMinValue();
        out.limitMode |= kLowerLimitBit;
    }
    if (mate.hasMaxValue()) {
        out.values[2] = mate.getMaxValue();
        out.limitMode |= kUpperLimitBit;
    }
    return out;
}

void negate(valuesS& values) {
    // Saved first, because the slot is overwritten before the upper limit is set. Negation turns
    // the range round, so the limits change places: 30, 10, 50 becomes -30, -50, -10, and lower
    // stays below upper.
    const double lower = values.values[1];
    values.values[0] = -values.values[0];
    values.values[1] = -values.values[2];
    values.values[2] = -lower;
}

// Type and alignment are kept as plain integers because overrides arrive that way; they are cast
// to the NX enums just before createConstraint.
struct constraintChoiceS {
    int32_t type = 0;
    int32_t alignment = 0;
    tag_t fromGeometry = NULL_TAG;
    tag_t toGeometry = NULL_TAG;
};

// Step 12; a later rule overrides an earlier one.
constraintChoiceS chooseConstraint(freeKindE kind, int32_t typeOverride, int32_t alignmentOverride,
                                   const datumsS& datums, double dotZ) {
    // Starts from the overrides with no geometries; the rules below supply those.
    constraintChoiceS choice{typeOverride, alignmentOverride, NULL_TAG, NULL_TAG};
    if (kind == freeKindE::transz) {
        choice = {Constraint::TypeDistance, choice.alignment, datums.alignPlaneFrom,
                  datums.alignPlaneTo};
    }
    // Axes at exactly 90 degrees have a dot product of 0 and count as opposed. For a ROTATEZ this
    // choice is replaced by the next rule, so the touch is what remains for an overridden call
    // with type 1.
    if (kind == freeKindE::rotatez || (kind == freeKindE::none && typeOverride == 1)) {
        choice = {Constraint::TypeTouch,
                  dotZ > 0.0 ? Constraint::AlignmentCoAlign : Constraint::AlignmentContraAlign,
                  datums.axisFrom, datums.axisTo};
    }
    // Must follow the touch rule, which also matches rotatez and would otherwise win.
    if (kind == freeKindE::rotatez && typeOverride != 1) {
        choice = {Constraint::TypeAngle, Constraint::AlignmentCoAlign, datums.rotPlaneFrom,
                  datums.rotPlaneTo};
    }
    return choice;
}

// Gives null for a null tag and for an object that is not an NXObject.
NXOpen::NXObject* objectOf(tag_t tag) {
    return tag != NULL_TAG ? dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(tag))
                           : nullptr;
}

// Steps 7 to 14 with both sides resolved.
Constraint::Type constrainSides(NXOpen::Positioning::ComponentPositioner* positioner,
                                m3dMateC& mate, const mUGAsmC& assembly, const sidesS& sides,
                                freeKindE kind, int32_t typeOverride, int32_t alignmentOverride,
                                const vectorC3d<double>& hintPos) {
    m3dConnPointC toPoint;
    m3dConnPointC fromPoint;
    m3dMemberC toMember;
    m3dMemberC fromMember;
    (void)mate.resolveConnectionPoints(toPoint, fromPoint);
    (void)mate.findMembers(toMember, fromMember);
    // The datums are reachable only while both components show their entire part.
    const componentArrayStateBackup fromBackup(sides.fromComponent);
    // Each backup is taken before its component's reference set is replaced, or it would record
    // the entire part as the state to return to. Both are named locals so that they last until
    // this function returns, after createConstraint has used the datums; a temporary would end at
    // once.
    sides.fromComponent->DirectOwner()->ReplaceReferenceSet(
        sides.fromComponent, sides.fromComponent->EntirePartRefsetName());
    const componentArrayStateBackup toBackup(sides.toComponent);
    sides.toComponent->DirectOwner()->ReplaceReferenceSet(
        sides.toComponent, sides.toComponent->EntirePartRefsetName());
    const datumsS datums =
        findDatums(sides, makeConnPointName(toPoint), makeConnPointName(fromPoint));
    // Returning here still ends both backups, so the components are not left showing their entire
    // part.
    if (!datums.complete()) {
        return Constraint::TypeUndefined;
    }
    const matrixC4x4<double> w1 = worldFrame(toPoint, toMember, assembly);
    const matrixC4x4<double> w2 = worldFrame(fromPoint, fromMember, assembly);
    // Row 2 is the first point's Z axis, the direction along which the distance is signed.
    const vectorC3d<double> z1 = rowOf(w1, 2);
    const double dotZ = dot3(z1, rowOf(w2, 2));
    valuesS values = readValues(mate);
    const vectorC3d<double> offset = addVectors(rowOf(w2, 3), negatedVector(rowOf(w1, 3)));
    // An offset of exactly 0 counts as positive, so a TRANSZ whose points lie level keeps its
    // sign. With the second point at -30 along Z, a value of 50 becomes -50 and the part stays on
    // its side.
    if ((kind == freeKindE::transz && dot3(offset, z1) < 0.0) || kind == freeKindE::rotatez) {
        negate(values);
    }
    const constraintChoiceS choice =
        chooseConstraint(kind, typeOverride, alignmentOverride, datums, dotZ);
    // Only a distance or an angle carries a value that may run free; a touch gets the fixed mode
    // even when the mate has a FREEVAL.
    const int32_t limitMode =
        choice.type == Constraint::TypeDistance || choice.type == Constraint::TypeAngle
            ? values.limitMode
            : kFixedValue;
    return createConstraint(positioner, static_cast<Constraint::Type>(choice.type),
                            static_cast<Constraint::Alignment>(choice.alignment),
                            sides.fromComponent, objectOf(choice.fromGeometry), sides.toComponent,
                            objectOf(choice.toGeometry), limitMode, values.values, hintPos);
}

Constraint::Type createConstraintFromMateBody(NXOpen::Positioning::ComponentPositioner* positioner,
                                              m3dMateC& mate, int32_t typeOverride,
                                              int32_t alignmentOverride,
                                              const vectorC3d<double>& hintPos) {
    // A mate that can make nothing is turned away here, before any path is resolved or any
    // reference set is touched.
    const freeKindE kind = freeKindOf(mate, typeOverride);
    if (typeOverride == 0 && kind == freeKindE::none) {
        return Constraint::TypeUndefined;
    }
    const mUGAsmC assembly(mate.getMates().getAssembly());
    sidesS sides;
    if (!resolveSides(mate, assembly, sides)) {
        return Constraint::TypeUndefined;
    }
    return constrainSides(positioner, mate, assembly, sides, kind, typeOverride, alignmentOverride,
                          hintPos);
}

} // namespace

// The cast makes the lookup of typeName start in the base class; being a reference cast, it copies
// nothing.
mzComStringC mateKind(const m3dMateC& mate) {
    return static_cast<const metaObjectC&>(mate).typeName();
}

// Wider than the kinds that make a constraint alone: SWIVEL and TILT pass here, yet freeKindOf
// gives none for them.
bool isMateKind(const m3dMateC& mate) {
    const mzComStringC kind = mateKind(mate);
    for (const char* known : {"TRANSZ", "ROTATEZ", "SWIVEL", "TILT"}) {
        if (kind == mzComStringC(known)) {
            return true;
        }
    }
    return false;
}

// Must pick the same number as the first slot of readValues. The sign is the mate's own, before
// any negation for NX.
double mateValue(const m3dMateC& mate) {
    return mate.hasFreeValue() ? mate.getFreeValue() : mate.getValue();
}

Constraint::Type createConstraintFromMate(NXOpen::Positioning::ComponentPositioner* positioner,
                                          m3dMateC mate, int32_t typeOverride,
                                          int32_t alignmentOverride, vectorC3d<double> hintPos) {
    return UG_PUBLIC_FUNCTION(
        "createConstraintFromMate(positioner, mate, typeOverride, "
        "alignmentOverride, hintPos)",
        createConstraintFromMateBody(positioner, mate, typeOverride, alignmentOverride, hintPos));
}

// Changes nothing in NX and leaves out untouched on false. A zero node handle marks a connection
// point that was not found, even when the resolve call itself succeeds.
bool transzLandingPoint(m3dMateC& mate, double value, vectorC3d<double>& out) {
    m3dConnPointC toPoint;
    m3dConnPointC fromPoint;
    m3dMemberC toMember;
    m3dMemberC fromMember;
    if (!mate.resolveConnectionPoints(toPoint, fromPoint) ||
        !mate.findMembers(toMember, fromMember) || toPoint.getNodeHandle() == 0 ||
        fromPoint.getNodeHandle() == 0) {
        return false;
    }
    const mUGAsmC assembly(mate.getMates().getAssembly());
    const matrixC4x4<double> w1 = worldFrame(toPoint, toMember, assembly);
    const matrixC4x4<double> w2 = worldFrame(fromPoint, fromMember, assembly);
    const vectorC3d<double> z1 = rowOf(w1, 2);
    const vectorC3d<double> offset = addVectors(rowOf(w2, 3), negatedVector(rowOf(w1, 3)));
    const double along = dot3(offset, z1);
    // The point keeps the side of the first point it is on. At -30 with a value of 50, wanted is
    // -50 and the shift is -20, so it moves further down the Z axis. This takes the Z row to be of
    // unit length.
    const double wanted = along < 0.0 ? -value : value;
    const double shift = wanted - along;
    out = addVectors(rowOf(w2, 3), vectorC3d<double>{z1.x * shift, z1.y * shift, z1.z * shift});
    return true;
}

// An empty group gives false. The value is tested before the kind, so a SWIVEL of 0.00005 counts
// as zero and one of 0.5 is found.
bool hasNonZeroSwivelOrTilt(const pageMemC<m3dMateC>& group) {
    bool found = false;
    for (uint64_t i = 0; i < group.count(); ++i) {
        const m3dMateC& mate = group.at(i);
        if (std::fabs(mateValue(mate)) <= kSwivelTiltTolerance) {
            continue;
        }
        const mzComStringC kind = mateKind(mate);
        found = found || kind == mzComStringC("SWIVEL") || kind == mzComStringC("TILT");
    }
    return found;
}

// One tolerance serves axis components and translation alike: in row 3 it is a length in the
// matrix's own unit, so an origin moved by 0.001 already makes the transforms differ.
bool isSameTransform(const double a[4][4], const double b[4][4]) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(a[row][column] - b[row][column]) > kSameTransformTolerance) {
                return false;
            }
        }
    }
    return true;
}
