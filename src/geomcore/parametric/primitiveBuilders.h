// The NX feature builders of the parametric primitives: a cone, a block (a dimensioned sketch
// rectangle extruded), a torus (an arc swept by a tube), a cylinder and a sphere. Each ties the
// feature's sizes to the part expressions it is given by name, so applying a family member
// changes the feature, combines it with the part's first solid body (subtracted when negative,
// united otherwise, a new body when the part has no solid body), names it makeNXObjectName of
// the name and returns it.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXString.h"

namespace NXOpen {
class Expression;
class Part;
namespace Features {
class Feature;
}
} // namespace NXOpen

/// How a primitive's feature joins the part's first solid body: united with it, or subtracted
/// from it (negative). Before a subtraction the feature's tool is made for a moment as a body of
/// its own and asked against the part's other solids; each solid it passes through, which the
/// subtraction leaves whole, is told from source with place on the next line.
struct primitiveJoinS {
    bool negative = false;
    mzComStringC source;
    mzComStringC place;
};

/// A cone on the axis through the point expression along the direction expression: with a
/// half-angle expression of the base diameter, height and half angle, else pointed (top
/// diameter 0). NX refusals pass as NXException; a commit that makes nothing throws errorC.
NXOpen::Features::Feature*
createConeFeature(NXOpen::Part* part, NXOpen::Expression* point, NXOpen::Expression* direction,
                  const NXOpen::NXString& name, NXOpen::Expression* height,
                  NXOpen::Expression* baseDiameter, NXOpen::Expression* halfAngle,
                  const primitiveJoinS& join);

/// A block: a rectangle width x length centred on the origin in the plane through it normal to
/// the Z direction (width along the X direction), in a sketch "SKETCH_" + name held by two
/// dimensions tied to the width and length expressions, extruded from 0 to the height
/// expression. The session's sketch preferences are set for the build and put back afterwards,
/// also when it fails.
NXOpen::Features::Feature*
createBlockFeature(NXOpen::Part* part, NXOpen::Expression* origin, NXOpen::Expression* xDirection,
                   NXOpen::Expression* zDirection, const NXOpen::NXString& name,
                   NXOpen::Expression* width, NXOpen::Expression* length,
                   NXOpen::Expression* height, const primitiveJoinS& join);

/// A tube of the tube diameter along an arc of the path diameter about the centre in the plane
/// normal to the axis: a full circle, or from 0 to the angle expression's degrees.
NXOpen::Features::Feature*
createTorusFeature(NXOpen::Part* part, NXOpen::Expression* center, NXOpen::Expression* axis,
                   const NXOpen::NXString& name, NXOpen::Expression* pathDiameter,
                   NXOpen::Expression* tubeDiameter, NXOpen::Expression* angle,
                   const primitiveJoinS& join);

/// A cylinder of the diameter and height from the point along the direction.
NXOpen::Features::Feature*
createCylinderFeature(NXOpen::Part* part, NXOpen::Expression* point, NXOpen::Expression* direction,
                      const NXOpen::NXString& name, NXOpen::Expression* height,
                      NXOpen::Expression* diameter, const primitiveJoinS& join);

/// A sphere of the diameter about the centre point expression.
NXOpen::Features::Feature* createSphereFeature(NXOpen::Part* part, NXOpen::Expression* center,
                                               const NXOpen::NXString& name,
                                               NXOpen::Expression* diameter,
                                               const primitiveJoinS& join);
