// How an axis runs against a reference frame: the classification of a feature axis as parallel or
// perpendicular to the frame's third axis, and the angle of a direction about an axis, which the
// axis and cosmetic-sketch collections of parts and assemblies use.
#pragma once

#include "model/m3d/featureAxisS.h"

#include "model/meta/geometryValues.h"

// Plain functions on values: any thread.

/// Classifies the record's axis B − A against the reference's third row r (entries 8, 9, 10, not
/// normalised): with u the unit axis and c = |u · r|, c < 1e-8 sets kind 2 (perpendicular) and
/// c > 0.99999999 kind 1 (parallel), both answering true; otherwise (also for A = B, where c is
/// not a number) answers false and leaves the kind as it was.
bool classifyAxisDirection(featureAxisS& record, const matrixC4x4<double>& reference);

/// The angle in degrees, in [0, 360), by which the reference turns about the axis (right-hand
/// rule) to reach the direction's projection onto the plane normal to the axis:
/// atan2(p · (u × v), p · v) for the unit axis u, unit reference v and unit direction p. The axis
/// and the reference are normalised in place; the direction is not changed. All three must be
/// non-zero.
double angleAboutAxis(vectorC3d<double>& axis, vectorC3d<double>& reference,
                      const vectorC3d<double>& direction);
