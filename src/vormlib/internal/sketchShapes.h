// The shapes of a sketch loop before NX is asked: which keywords are curves of a 3D sketch,
// which are drawing shapes a 3D sketch leaves out, and whether a curve's points and radius read
// as the numbers NX needs.
#pragma once

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

/// LINE, ARC or CIRCLE: the shapes a 3D sketch makes curves of.
bool isSketchCurveKeyword(const mzComStringC& keyword);
/// ELLIPSE, ELLIPSEARC or ICRV2D: shapes of drawings that a 3D sketch does not make.
bool isDrawingOnlyShapeKeyword(const mzComStringC& keyword);
/// Records in the read record that the loop was looked into for each curve keyword and a child
/// of it is none (a misspelt LINE may stand there).
void markCurveKeywordsMissed(metaTreePtrT loop);

/// Why the curve shape cannot be asked of NX, "" when its values read: a POINT it needs that is
/// missing or not two finite numbers ("its POINT 2 is missing", "its POINT 1 (0 nan) is not two
/// finite numbers"), a CIRCLE's RAD missing, not one finite number or not above 0 ("its radius
/// 0 is not above 0").
mzComStringC sketchShapeFault(metaTreePtrT shape);
