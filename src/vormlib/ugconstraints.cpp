// Positioning constraints: the axis rule, the value and limits as expressions, the moving
// component's reference set for the call, occurrences below the root and the two references.
#include "vormlib/ugconstraints.h"

#include "vormlib/componentArrayStateBackup.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

using NXOpen::Assemblies::Component;
using NXOpen::Positioning::Constraint;

namespace {

// NX's type of axis-like objects besides lines and datum axes.
constexpr int kAxisLikeType = 241;
// Compared as a threshold and not as a bit: 5 contains the lower limit bit, yet still writes the
// value only.
constexpr int32_t kValueOnly = 4;
constexpr int32_t kLowerLimitBit = 1;
constexpr int32_t kUpperLimitBit = 2;

// Shared by the two axisStep calls of one constraint. What the first geometry left here decides
// how the second is judged, so one state must serve exactly one pair, in from, to order.
struct axisStateS {
    int faceType = 0;
    int normDir1 = 0;
    int normDir2 = 0;
    bool fromIsFace = false;
    bool axis = false;
};

bool isSolidFace(int type, int subtype) {
    return type == UF_solid_type && subtype == UF_solid_face_subtype;
}

// Works on local copies and stores them only when NX succeeds, so a failed query keeps the earlier
// type and sense. The two branches differ in the sense they fill and in the traced text. The face
// type is shared, so the second face replaces the type of the first.
void askFaceSense(tag_t face, bool second, axisStateS& state) {
    double facePoint[3] = {};
    double dir[3] = {};
    double box[6] = {};
    double radius = 0.0;
    double rad_data = 0.0;
    int faceType = state.faceType;
    if (!second) {
        int norm_dir1 = state.normDir1;
        if (UF_CALL_CARE_TEXTS("UF_MODL_ask_face_data(fromGeo->Tag(), &faceType, facePoint, dir, "
                               "box, &radius, &rad_data, &norm_dir1 )",
                               "UF_MODL_ask_face_data(fromGeo->Tag(), &faceType, facePoint, dir, "
                               "box, &radius, &rad_data, &norm_dir1 )",
                               UF_MODL_ask_face_data(face, &faceType, facePoint, dir, box, &radius,
                                                     &rad_data, &norm_dir1)) == 0) {
            state.faceType = faceType;
            state.normDir1 = norm_dir1;
        }
        return;
    }
    int norm_dir2 = state.normDir2;
    if (UF_CALL_CARE_TEXTS("UF_MODL_ask_face_data(toGeo->Tag(), &faceType, facePoint, dir, box, "
                           "&radius, &rad_data, &norm_dir2 )",
                           "UF_MODL_ask_face_data(toGeo->Tag(), &faceType, facePoint, dir, box, "
                           "&radius, &rad_data, &norm_dir2 )",
                           UF_MODL_ask_face_data(face, &faceType, facePoint, dir, box, &radius,
                                                 &rad_data, &norm_dir2)) == 0) {
        state.faceType = faceType;
        state.normDir2 = norm_dir2;
    }
}

// One geometry's turn of the axis rule; the second may take back what two faces of sense +1
// would otherwise set.
void axisStep(tag_t geometry, bool second, axisStateS& state) {
    // The result of the query is ignored; should it fail, the zeros count as no face.
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(geometry, &type, &subtype);
    const bool face = isSolidFace(type, subtype);
    if (face) {
        askFaceSense(geometry, second, state);
    }
    if (!second) {
        state.fromIsFace = face;
    } else if (face && state.fromIsFace && state.normDir1 == 1 && state.normDir2 == 1) {
        state.faceType = 0;
        state.axis = false;
    }
    if (type == UF_line_type || type == UF_datum_axis_type || type == kAxisLikeType ||
        state.faceType == UF_MODL_CYLINDRICAL_FACE) {
        state.axis = true;
    }
}

bool usesAxis(const NXOpen::NXObject& fromGeo, const NXOpen::NXObject& toGeo) {
    axisStateS state;
    axisStep(fromGeo.Tag(), false, state);
    axisStep(toGeo.Tag(), true, state);
    return state.axis;
}

// The value is always written, the limits depend on hasLimits: 1 sets the lower, 2 the upper, 3
// both, 0 neither. From 4 on the function returns early, so the constraint is not made expression
// driven either.
void writeValue(Constraint& cons, int32_t hasLimits, const double distance[3]) {
    cons.Expression()->SetRightHandSide(Str2NXStr(mzComStringC::number(distance[0], 'g', 14)));
    if (hasLimits >= kValueOnly) {
        return;
    }
    if ((hasLimits & kLowerLimitBit) != 0) {
        cons.SetLowerLimitEnabled(true);
        cons.SetLowerLimitRightHandSide(Str2NXStr(mzComStringC::number(distance[1], 'f', 14)));
    }
    if ((hasLimits & kUpperLimitBit) != 0) {
        cons.SetUpperLimitEnabled(true);
        cons.SetUpperLimitRightHandSide(Str2NXStr(mzComStringC::number(distance[2], 'f', 14)));
    }
    cons.SetExpressionDriven(true);
}

// The component directly below the root, and the geometry as its occurrence in the given one.
void resolveToFirstLevel(Component*& component, NXOpen::NXObject*& geometry) {
    // A component without a parent is the root itself; it and its geometry are used as they are.
    if (component->Parent() == nullptr) {
        return;
    }
    // Must precede the climb, because the occurrence is looked up in the component the caller
    // named, not in its first-level ancestor. The result may be null, which the caller checks.
    geometry = component->FindOccurrence(geometry);
    // Stops at the component whose parent has no parent. In root > A > B > C, a start at C moves
    // to B and then to A, where it ends.
    while (component->Parent() != nullptr && component->Parent()->Parent() != nullptr) {
        component = component->Parent();
    }
}

// An active fix constraint would hold the component where it is against the new constraint. A
// component without one is left alone.
void freeFromFix(Component& component) {
    if (Constraint* fix = component.FixConstraint()) {
        fix->SetSuppressed(true);
        fix->SetPersistent(false);
    }
}

void addReferences(Constraint& cons, Component* fromObj, NXOpen::NXObject* fromGeo,
                   Component* toObj, NXOpen::NXObject* toGeo, bool axis,
                   const vectorC3d<double>& hintPos) {
    const NXOpen::Point3d help{hintPos.x, hintPos.y, hintPos.z};
    // One decision serves both sides: a line paired with a planar face asks for the axis on both
    // references.
    const bool fromAxis = axis;
    const bool toAxis = axis;
    const char* fromText = "cons->CreateConstraintReference(fromObj,fromGeo,fromAxis,false,false)";
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false, fromText, kLogLevelTrace);
    NXOpen::Positioning::ConstraintReference* from =
        cons.CreateConstraintReference(fromObj, fromGeo, fromAxis, false, false);
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, true, fromText, kLogLevelTrace);
    // The hints tell the two sides apart: the moving component's reference is not to be held, the
    // other one, below, is.
    from->SetFixHint(false);
    from->SetHelpPoint(help);
    const char* toText = "cons->CreateConstraintReference(toObj,toGeo,toAxis,false,false)";
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false, toText, kLogLevelTrace);
    NXOpen::Positioning::ConstraintReference* to =
        cons.CreateConstraintReference(toObj, toGeo, toAxis, false, false);
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, true, toText, kLogLevelTrace);
    to->SetFixHint(true);
    to->SetHelpPoint(help);
    // Comes last, so the constraint is activated only once both of its references exist.
    cons.SetSuppressed(false);
}

// A constraint left without references would stay in the network and be solved as nothing.
void deleteConstraint(const Constraint& cons) {
    (void)UF_CALL_CARE(UF_OBJ_delete_object(cons.Tag()));
}

Constraint::Type createConstraintBody(NXOpen::Positioning::ComponentPositioner* positioner,
                                      Constraint::Type consType, Constraint::Alignment alignment,
                                      Component* fromObj, NXOpen::NXObject* fromGeo,
                                      Component* toObj, NXOpen::NXObject* toGeo, int32_t hasLimits,
                                      const double distance[3], const vectorC3d<double>& hintPos) {
    // Tested before anything is created, so there is nothing to take back on this exit.
    if (fromGeo == nullptr || toGeo == nullptr) {
        return Constraint::TypeUndefined;
    }
    // Decided on the geometry as passed in, before resolveToFirstLevel exchanges the pointers for
    // occurrences.
    const bool axis = usesAxis(*fromGeo, *toGeo);
    Constraint* cons = positioner->CreateConstraint();
    cons->SetConstraintAlignment(alignment);
    cons->SetConstraintType(consType);
    // Must be taken before the reference set is replaced, and from the original fromObj, since the
    // pointer is moved up to the first level further down. Being a local object, it restores the
    // state on every return and when NX throws.
    const componentArrayStateBackup backup(fromObj);
    // The entire-part set makes all geometry of the component available, so that the occurrence
    // lookup below does not miss an object the current set leaves out.
    fromObj->DirectOwner()->ReplaceReferenceSet(fromObj, fromObj->EntirePartRefsetName());
    // Other constraint types carry no value, so distance and hasLimits are ignored for them.
    if (consType == Constraint::TypeDistance || consType == Constraint::TypeAngle) {
        writeValue(*cons, hasLimits, distance);
    }
    // Both arguments go in by reference: from here on the pointers name the first-level component
    // and the occurrence.
    resolveToFirstLevel(fromObj, fromGeo);
    resolveToFirstLevel(toObj, toGeo);
    // A second null test is needed because the lookup can come back empty, and by now the
    // constraint exists and has to be removed.
    if (fromGeo == nullptr || toGeo == nullptr) {
        deleteConstraint(*cons);
        return Constraint::TypeUndefined;
    }
    // Placed after the last failure exit, so a call that answers TypeUndefined leaves an existing
    // fix constraint in force.
    freeFromFix(*fromObj);
    addReferences(*cons, fromObj, fromGeo, toObj, toGeo, axis, hintPos);
    return consType;
}

} // namespace

Constraint::Type createConstraint(NXOpen::Positioning::ComponentPositioner* positioner,
                                  Constraint::Type consType, Constraint::Alignment consAlignment,
                                  Component* fromObj, NXOpen::NXObject* fromGeo, Component* toObj,
                                  NXOpen::NXObject* toGeo, int32_t hasLimits,
                                  const double distance[3], vectorC3d<double> hintPos) {
    return UG_PUBLIC_FUNCTION("createConstraint(positioner, consType, consAlignment, fromObj, "
                              "fromGeo, toObj, toGeo, hasLimits, distance, hintPos)",
                              createConstraintBody(positioner, consType, consAlignment, fromObj,
                                                   fromGeo, toObj, toGeo, hasLimits, distance,
                                                   hintPos));
}
