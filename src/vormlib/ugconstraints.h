// Positioning constraints between a moving component and a reference component: the one place
// where the mates builder and the placement strategies create NX assembly constraints.
#pragma once

#include "model/meta/geometryValues.h"

#include "NXOpen/Positioning/Constraint.h"

#include <cstdint>

namespace NXOpen {
class NXObject;
namespace Assemblies {
class Component;
}
namespace Positioning {
class ComponentPositioner;
}
} // namespace NXOpen

/// Adds one constraint of consType and consAlignment to the positioner between fromGeo of the
/// moving component fromObj and toGeo of toObj, and leaves the network unsolved (solving is
/// the caller's). Both references use the geometry's axis when either geometry is a line, a
/// datum axis, an object of type 241 or a cylindrical face, except that two faces whose normal
/// senses are both +1 never do. For types 4 (distance) and 9 (angle) the value distance[0] is
/// the expression ('g', 14 digits); hasLimits below 4 adds the lower limit distance[1] (bit 1)
/// and the upper limit distance[2] (bit 2) ('f', 14 digits) and makes the constraint expression
/// driven; 4 or more writes the value only. fromObj is on its entire-part reference set for the
/// call; its reference set and suppression are the same afterwards on every way out. The
/// components handed to NX are those directly below the root, the geometry their occurrences.
/// A fix constraint of the moving component is suppressed and made non-persistent for good, so
/// that the component stays free for this and later constraints. The "to" reference carries
/// the fix hint, both the help point hintPos. Answers consType; 0 for a missing geometry
/// (nothing made) or an occurrence NX does not find (the constraint is deleted again). NX's
/// exceptions pass on. Traced as "createConstraint(positioner, consType, consAlignment,
/// fromObj, fromGeo, toObj, toGeo, hasLimits, distance, hintPos)".
NXOpen::Positioning::Constraint::Type
createConstraint(NXOpen::Positioning::ComponentPositioner* positioner,
                 NXOpen::Positioning::Constraint::Type consType,
                 NXOpen::Positioning::Constraint::Alignment consAlignment,
                 NXOpen::Assemblies::Component* fromObj, NXOpen::NXObject* fromGeo,
                 NXOpen::Assemblies::Component* toObj, NXOpen::NXObject* toGeo, int32_t hasLimits,
                 const double distance[3], vectorC3d<double> hintPos);
