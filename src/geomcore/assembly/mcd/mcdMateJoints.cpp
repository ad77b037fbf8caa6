// The hinge, sliding and cylindrical joints made from a mate: one description with a table of
// what differs (builder, axis setters, start values and limits, name rule, the point's fate).
#include "geomcore/assembly/mcd/mcdJoints.h"
#include "geomcore/assembly/mcd/mcdNames.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/SmartObject.h"

#include <functional>

namespace {

using NXOpen::Assemblies::Component;
namespace Mechatronics = NXOpen::Mechatronics;

// The update option of the joint's direction.
constexpr NXOpen::SmartObject::UpdateOption kDirectionUpdate =
    static_cast<NXOpen::SmartObject::UpdateOption>(1);

// A builder gave up after saying why (or silently): the joint is null.
struct gaveUpS {};

// Adds the common prefix, so callers pass the reason alone. It only tells and returns: the caller
// still has to throw gaveUpS or answer null.
void warnMate(const mzComStringC& message) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                        "Joint creation failed: " + message);
}

// The joint's axis and anchor: the point's z axis and origin in assembly coordinates, through
// the frame of the component's position (W = MAT × F in the row-vector convention).
struct jointFrameS {
    NXOpen::Vector3d axis;
    NXOpen::Point3d anchor;
};

// Builds F from the component's origin and its x and y axes, multiplies it with the point's matrix
// and reads the result by rows. With an unrotated component at (10, 0, 0) and a point moved by (0,
// 0, 5) without rotation, the axis is (0, 0, 1) and the anchor (10, 0, 5).
jointFrameS jointFrame(m3dConnPointC& point, const Component& component) {
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 m;
    component.GetPosition(origin, m);
    matrixC4x4<double> frame;
    (void)makeFrameMatrix(frame, vec3d{origin.X, origin.Y, origin.Z}, vec3d{m.Xx, m.Xy, m.Xz},
                          vec3d{m.Yx, m.Yy, m.Yz});
    // The result is the middle argument, between the two factors; swapping the arguments would
    // overwrite or misread a factor.
    matrixC4x4<double> world;
    (void)multiplyMatrix4x4(frame, world, getTransformMatrix(point));
    // In the row-vector convention row 2 holds the z axis and row 3 the translation; reading
    // columns instead would give the transposed rotation.
    return {NXOpen::Vector3d{world.m[2][0], world.m[2][1], world.m[2][2]},
            NXOpen::Point3d{world.m[3][0], world.m[3][1], world.m[3][2]}};
}

// The point's PortName creation option, else its connection point name.
mzComStringC portName(m3dConnPointC& point) {
    mDocumentCreationOptionsC options = getMemberCreationOptions(point);
    const mzComStringC value =
        mDocumentCreationOptionSettingsC::getSettingIn(options, mzComStringC("PortName"), 0)
            .getValueOr(mzComStringC());
    // An option that is present but empty counts as missing, so it too falls back to the
    // connection point's name.
    return value.isEmpty() ? makeConnPointName(point) : value;
}

// The part that holds the component's rigid body: the owning part of the component's direct
// owner, the work part when NX names none.
NXOpen::Part& rigidBodyPart(NXOpen::Part& work, Component* component) {
    // Dereferences the component without a check; inputOf has refused null components before any
    // builder gets here.
    NXOpen::Assemblies::ComponentAssembly* owner = component->DirectOwner();
    // The cast also gives null when the owning part is not an NXOpen::Part, and the work part is
    // then searched as well.
    auto* part = owner != nullptr ? dynamic_cast<NXOpen::Part*>(owner->OwningPart()) : nullptr;
    return part != nullptr ? *part : work;
}

// The rigid body of the component in the part of its direct owner; a missing one ends the
// builder.
NXOpen::NXObject* requiredRigidBody(NXOpen::Part& work, Component* component, const char* role) {
    // Kept outside the try because the warning below needs it too. For "COMPONENT gear 1" it is
    // "gear_1", and the lookup text becomes "RigidBody[RB_gear_1]". The rigid bodies therefore
    // have to be made before the joints.
    const mzComStringC identifier = mcdComponentIdentifier(component);
    try {
        NXOpen::Part& owner = rigidBodyPart(work, component);
        return owner.PhysicsManager()->RigidBodies()->FindObject(
            Str2NXStr(mcdLookupText("RigidBody", "RB_" + identifier)));
    } catch (const NXOpen::NXException&) {
        warnMate("Unable to find Rigid Body (" + mzComStringC(role) + ") '" + identifier + "'");
        // The reason has just been told with the role and the identifier; throwing gaveUpS instead
        // of passing on the NX exception keeps runJointBuilder from warning a second time.
        throw gaveUpS{};
    }
}

// Start value and limits of one axis through the builder's expressions and enable flags.
void setAxis(const mcdAxisValuesS& axis, NXOpen::Expression* start, NXOpen::Expression* upper,
             NXOpen::Expression* lower, const std::function<void(bool)>& enableUpper,
             const std::function<void(bool)>& enableLower) {
    // A free axis enables just the limits it has; an axis that is not free enables both and sets
    // them to the start value, which locks it there. Not free with start 30 gives 30 to 30; free
    // with a maximum of 90 and no minimum gives an upper limit of 90 and the lower one switched
    // off.
    start->SetValue(axis.start);
    enableUpper(!axis.isFree || axis.hasMax);
    // The value is written even when its limit is switched off; the enable flag alone decides
    // whether it counts.
    upper->SetValue(axis.isFree ? axis.max : axis.start);
    enableLower(!axis.isFree || axis.hasMin);
    lower->SetValue(axis.isFree ? axis.min : axis.start);
}

// What every mate-based builder starts from.
struct jointInputS {
    // All pointers are borrowed. The two points belong to the public create functions' parameters,
    // so this struct must not outlive such a call.
    NXOpen::Part* work = nullptr;
    m3dConnPointC* first = nullptr;
    m3dConnPointC* second = nullptr;
    Component* fromObj = nullptr;
    Component* toObj = nullptr;
};

// Steps 2 to 8 of any kind: axis objects, base, attachment and name; empty answers no name.
template <class Builder, class Axis>
mzComStringC prepareJoint(Builder& builder, const jointInputS& in, Axis giveAxis,
                          NXOpen::Point** point) {
    // Only the first point, seen through fromObj, places the joint. The second point adds nothing
    // but its share of the name, and toObj only the attachment body.
    const jointFrameS frame = jointFrame(*in.first, *in.fromObj);
    // Direction and point share one anchor, so the axis runs through the joint's point.
    NXOpen::Direction* direction =
        in.work->Directions()->CreateDirection(frame.anchor, frame.axis, kDirectionUpdate);
    *point = in.work->Points()->CreatePoint(frame.anchor);
    // The setters for axis and point have different names on each builder type, so the caller
    // passes them in; base and attachment are set the same way on all three.
    giveAxis(direction, *point);
    builder.SetBase(requiredRigidBody(*in.work, in.fromObj, "Base"));
    builder.SetAttachment(requiredRigidBody(*in.work, in.toObj, "Attachment"));
    // The names are joined without a separator: "A" and "B" give "AB". The result is empty only
    // when both are, and each caller decides what that means.
    return portName(*in.first) + portName(*in.second);
}

// The frame of every builder: work part, builder scope, the warnings of NX failures.
template <class Build> NXOpen::NXObject* runJointBuilder(Build build) {
    // The builder scope lives inside build(), so unwinding has already destroyed the NX builder
    // when a handler runs. Exceptions of other types pass through to the caller.
    try {
        return build();
    } catch (const gaveUpS&) {
        return nullptr;
    } catch (const NXOpen::NXException& error) {
        warnMate(utf8ToString(error.Message()));
        return nullptr;
    }
}

// Has to be called inside runJointBuilder, which turns its gaveUpS into a null joint. Once it
// returns, the work part and both components are known to be non-null, and the later steps rely on
// that without checking.
jointInputS inputOf(m3dConnPointC& first, m3dConnPointC& second, Component* fromObj,
                    Component* toObj) {
    jointInputS in{mcdWorkPart(), &first, &second, fromObj, toObj};
    if (in.work == nullptr || fromObj == nullptr || toObj == nullptr) {
        warnMate(mzComStringC("NX has no work part or a component is missing"));
        throw gaveUpS{};
    }
    return in;
}

// Turns about the axis: the rotation values go to the start angle and its limits. The joined port
// names pass through makeNXIdentifier, as for the sliding joint, so "A-1" and "B" become "A_1B".
NXOpen::NXObject* hingeBody(m3dConnPointC& first, m3dConnPointC& second, Component* fromObj,
                            Component* toObj, const mcdAxisValuesS& rotation) {
    return runJointBuilder([&]() -> NXOpen::NXObject* {
        const jointInputS in = inputOf(first, second, fromObj, toObj);
        // A null joint asks NX for a builder that makes a new joint instead of editing one. The
        // scope destroys the builder on each return below, committed or not.
        mcdBuilderScopeT<Mechatronics::HingeJointBuilder> builder(
            in.work->PhysicsManager()->HingeJoints()->CreateHingeJointBuilder(nullptr));
        NXOpen::Point* point = nullptr;
        const mzComStringC name = makeNXIdentifier(prepareJoint(
            *builder.get(), in,
            [&](NXOpen::Direction* d, NXOpen::Point* p) {
                builder->SetAxisVector(d);
                builder->SetPoint(p);
            },
            &point));
        // Ends without a warning, unlike the cylindrical joint, which tells an empty name.
        if (name.isEmpty()) {
            return nullptr;
        }
        builder->SetName(makeNXObjectName(name));
        setAxis(
            rotation, builder->StartAngle(), builder->UpperLimit(), builder->LowerLimit(),
            [&](bool on) { builder->SetEnableUpperLimit(on); },
            [&](bool on) { builder->SetEnableLowerLimit(on); });
        // Commit must come before DeletePoint, because the builder still refers to the point until
        // then. The joint is kept in a variable so that it can be answered after the deletion.
        NXOpen::NXObject* joint = builder->Commit();
        in.work->Points()->DeletePoint(point);
        return joint;
    });
}

// Same steps as the hinge, but the values are a distance along the axis, written to Offset, and
// the point is handed over as the feedback point. That point stays in the part after the commit.
NXOpen::NXObject* slidingBody(m3dConnPointC& first, m3dConnPointC& second, Component* fromObj,
                              Component* toObj, const mcdAxisValuesS& translation) {
    return runJointBuilder([&]() -> NXOpen::NXObject* {
        const jointInputS in = inputOf(first, second, fromObj, toObj);
        mcdBuilderScopeT<Mechatronics::SlidingJointBuilder> builder(
            in.work->PhysicsManager()->SlidingJoints()->CreateSlidingJointBuilder(nullptr));
        NXOpen::Point* point = nullptr;
        const mzComStringC name = makeNXIdentifier(prepareJoint(
            *builder.get(), in,
            [&](NXOpen::Direction* d, NXOpen::Point* p) {
                builder->SetVector(d);
                builder->SetFeedbackPoint(p);
            },
            &point));
        if (name.isEmpty()) {
            return nullptr;
        }
        builder->SetName(makeNXObjectName(name));
        setAxis(
            translation, builder->Offset(), builder->UpperLimit(), builder->LowerLimit(),
            [&](bool on) { builder->SetEnableUpperLimit(on); },
            [&](bool on) { builder->SetEnableLowerLimit(on); });
        return builder->Commit();
    });
}

// Combines both motions on one axis, so it takes two sets of values and calls setAxis twice. Its
// anchor point stays in the part after the commit.
NXOpen::NXObject* cylindricalBody(m3dConnPointC& first, m3dConnPointC& second, Component* fromObj,
                                  Component* toObj, const mcdAxisValuesS& translation,
                                  const mcdAxisValuesS& rotation) {
    return runJointBuilder([&]() -> NXOpen::NXObject* {
        const jointInputS in = inputOf(first, second, fromObj, toObj);
        mcdBuilderScopeT<Mechatronics::CylindricalJointBuilder> builder(
            in.work->PhysicsManager()->CylindricalJoints()->CreateCylindricalJointBuilder(nullptr));
        NXOpen::Point* point = nullptr;
        // The cylindrical joint keeps the port names as they are.
        const mzComStringC name = prepareJoint(
            *builder.get(), in,
            [&](NXOpen::Direction* d, NXOpen::Point* p) {
                builder->SetAxisVector(d);
                builder->SetAnchorPoint(p);
            },
            &point);
        if (name.isEmpty()) {
            warnMate(mzComStringC("Joint name is empty."));
            return nullptr;
        }
        builder->SetName(makeNXObjectName(name));
        // Linear and angular limits have their own expressions and flags here. Either motion can
        // be locked alone: a translation that is not free with a free rotation leaves a joint that
        // only turns.
        setAxis(
            translation, builder->Offset(), builder->LinearUpperLimit(),
            builder->LinearLowerLimit(), [&](bool on) { builder->SetEnableLinearUpperLimit(on); },
            [&](bool on) { builder->SetEnableLinearLowerLimit(on); });
        setAxis(
            rotation, builder->StartAngle(), builder->AngularUpperLimit(),
            builder->AngularLowerLimit(), [&](bool on) { builder->SetEnableAngularUpperLimit(on); },
            [&](bool on) { builder->SetEnableAngularLowerLimit(on); });
        return builder->Commit();
    });
}

} // namespace

// The points are copies owned by this call; hingeBody keeps only their addresses, which stay valid
// until it returns. Null means that no joint was made.
NXOpen::NXObject* createHingeJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                           Component* fromObj, Component* toObj,
                                           const mcdAxisValuesS& rotation) {
    return UG_PUBLIC_FUNCTION(
        "createHingeJointFromMate(connPoint1, connPoint2, fromObj, toObj, freeRotZ, rotAngle, "
        "hasAngMinVal, angularMinVal, hasAngMaxVal, angularMaxVal)",
        hingeBody(connPoint1, connPoint2, fromObj, toObj, rotation));
}

NXOpen::NXObject* createSlidingJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                             Component* fromObj, Component* toObj,
                                             const mcdAxisValuesS& translation) {
    // The text lists the axis values one by one, though they arrive together in one
    // mcdAxisValuesS; renaming a field does not change it.
    return UG_PUBLIC_FUNCTION(
        "createSlidingJointFromMate(connPoint1, connPoint2, fromObj, toObj, freeTransZ, "
        "linearDist, hasLinMinVal, linearMinVal, hasLinMaxVal, linearMaxVal)",
        slidingBody(connPoint1, connPoint2, fromObj, toObj, translation));
}

// Translation comes before rotation here and in cylindricalBody. Both have the same type, so the
// compiler would not notice if they were swapped.
NXOpen::NXObject* createCylindricalJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                                 Component* fromObj, Component* toObj,
                                                 const mcdAxisValuesS& translation,
                                                 const mcdAxisValuesS& rotation) {
    return UG_PUBLIC_FUNCTION(
        "createCylindricalJointFromMate(connPoint1, connPoint2, fromObj, toObj, freeTransZ, "
        "linearDist, hasLinMinVal, linearMinVal, hasLinMaxVal, linearMaxVal, freeRotZ, rotAngle, "
        "hasAngMinVal, angularMinVal, hasAngMaxVal, angularMaxVal)",
        cylindricalBody(connPoint1, connPoint2, fromObj, toObj, translation, rotation));
}
