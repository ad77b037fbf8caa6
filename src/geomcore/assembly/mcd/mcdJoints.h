// The joint builders of an assembly's mechatronics objects: a fixed joint between two
// components' rigid bodies (or a component's and the base proxy object), and the hinge, sliding
// and cylindrical joints whose axis and anchor come from a mate's first connection point. All
// are made in NX's work part; each answers the committed joint or null when it gives up.
#pragma once

#include "model/m3d/m3dConnPointC.h"

namespace NXOpen {
class NXObject;
namespace Assemblies {
class Component;
}
} // namespace NXOpen

/// One degree of freedom of a mate-based joint: whether it stays free, its start value and its
/// optional limits. A locked axis is held at its start value by two enabled limits.
struct mcdAxisValuesS {
    bool isFree = false;
    double start = 0.0;
    bool hasMin = false;
    double min = 0.0;
    bool hasMax = false;
    double max = 0.0;
};

/// "Fix_" + I(toObj) + "_to_" + I(fromObj) (or "Fix_" + I(fromObj) when toObj is null or its
/// rigid body is not found), fixing fromObj's rigid body to toObj's (to the work part's base
/// proxy object when toObj is null), its feedback point at fromObj's origin; under its own undo
/// mark, deleted on every way out. Null without a message when fromObj has no rigid body of its
/// own; null after the warning "Joint creation failed: " + NX's message (the part undone to the
/// mark) for another NX failure.
NXOpen::NXObject* createFixedJoint(NXOpen::Assemblies::Component* fromObj,
                                   NXOpen::Assemblies::Component* toObj);
/// A hinge about the first point's z axis (in assembly coordinates through fromObj's position),
/// based on fromObj's rigid body, attached to toObj's, named makeNXIdentifier(P1 + P2) from the
/// points' PortName options (else makeConnPointName), start angle and limits from rotation.
/// Null without a message for an empty name; null after a "Joint creation failed: ..." warning
/// when a rigid body is missing or NX fails.
NXOpen::NXObject* createHingeJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                           NXOpen::Assemblies::Component* fromObj,
                                           NXOpen::Assemblies::Component* toObj,
                                           const mcdAxisValuesS& rotation);
/// The same as a sliding joint along the axis, offset and limits from translation.
NXOpen::NXObject* createSlidingJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                             NXOpen::Assemblies::Component* fromObj,
                                             NXOpen::Assemblies::Component* toObj,
                                             const mcdAxisValuesS& translation);
/// The same as a cylindrical joint with both axes; its name is P1 + P2 unchanged, and an empty
/// one gives the warning "Joint creation failed: Joint name is empty." before null.
NXOpen::NXObject* createCylindricalJointFromMate(m3dConnPointC connPoint1, m3dConnPointC connPoint2,
                                                 NXOpen::Assemblies::Component* fromObj,
                                                 NXOpen::Assemblies::Component* toObj,
                                                 const mcdAxisValuesS& translation,
                                                 const mcdAxisValuesS& rotation);
