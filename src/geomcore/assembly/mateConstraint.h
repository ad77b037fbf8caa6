// A mate of the neutral assembly as NX positioning constraints: the datums of its two
// connection points found in the member parts, its value and limits signed by how the points
// lie, and the constraint type and alignment its kind asks for.
#pragma once

#include "model/m3d/m3dMateC.h"
#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "NXOpen/Positioning/Constraint.h"

namespace NXOpen::Positioning {
class ComponentPositioner;
}

/// The kind of a mate: its tag ("TRANSZ", "ROTATEZ", "SWIVEL", "TILT" ...).
mzComStringC mateKind(const m3dMateC& mate);
/// FREEVAL when the mate has it, else VALUE.
/// Whether the mate's keyword is one the build knows (TRANSZ, ROTATEZ, SWIVEL, TILT); a mate of
/// another keyword makes nothing.
bool isMateKind(const m3dMateC& mate);
double mateValue(const m3dMateC& mate);

/// One constraint for the mate between its second member (moving, "from") and its first
/// (fixed, "to"). With typeOverride 0: TRANSZ a distance (type 4) between the "_AP" datum
/// planes, ROTATEZ an angle (type 9) between the "_RP" planes, any other kind nothing; with
/// typeOverride 1: the touch/align (type 1) of the "_RA" datum axes, alignment 1 when the
/// points' Z axes point the same way in the assembly, else 2. The value is FREEVAL (expression
/// driven, MINVAL and MAXVAL as limits when present) or VALUE (fixed). A TRANSZ whose second
/// point lies on the negative side of the first point's Z axis, and every ROTATEZ, has value
/// and limits negated and swapped. Both components show their entire part while the datums are
/// found and the constraint made, and get their reference sets and suppression back. Answers
/// the type made, 0 when a member path does not resolve, a datum is missing or no constraint
/// was made. Traced as "createConstraintFromMate(positioner, mate, typeOverride,
/// alignmentOverride, hintPos)".
NXOpen::Positioning::Constraint::Type
createConstraintFromMate(NXOpen::Positioning::ComponentPositioner* positioner, m3dMateC mate,
                         int32_t typeOverride, int32_t alignmentOverride,
                         vectorC3d<double> hintPos);

/// Where a TRANSZ mate at the distance value (its own, or one of its limits) puts its second
/// connection point: moved along the first point's Z axis until the signed distance holds, in
/// the assembly's coordinates and numbers. False when a connection point or member is not found.
bool transzLandingPoint(m3dMateC& mate, double value, vectorC3d<double>& out);

/// True when a mate of the group is a SWIVEL or TILT whose value exceeds 1e-4 in magnitude.
bool hasNonZeroSwivelOrTilt(const pageMemC<m3dMateC>& group);

/// True when each of the 16 element pairs differs by at most 1e-4.
bool isSameTransform(const double a[4][4], const double b[4][4]);
