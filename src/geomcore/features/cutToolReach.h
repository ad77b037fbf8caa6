// Every subtracting feature (a CUT, a cutting SWEEP, a DRILLING) subtracts from one target body,
// the one featureTargetBody names. When the part holds other solids, NX is asked which of them
// the feature's tool meets (a CUT's tool made once more as a body of its own for a moment, a
// sweep's ruled body before it is subtracted, a drilling's shaft as a cylinder for a moment),
// and every solid it passes through (and so leaves whole) is named in the same warning at the
// feature's place in the model (vormlib/ugtoolreach.h, which a parametric family's negative
// primitives share).
#pragma once

#include "buildercommon/featureLookupC.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dSketchC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <vector>

class metaReaderC;
class m3dFeatDrillingC;
class ugPartC;

/// The solids of the work part that a cut of the part leaves alone: every solid body but its
/// target (featureTargetBody: the part's targetBody, else the work part's first solid body).
/// Asked before the cut.
std::vector<tag_t> solidsBesideCutTarget(const ugPartC& part);

/// After a cut built from the sketch (an extrusion when extrusion is set, else a revolution),
/// with the solids asked before it: the cut's tool made as a new body under an undo mark, NX's
/// interference check of each solid against it, and the mark undone, so that the part is as the
/// cut left it. One level-25 creation warning per solid the tool shares volume with, naming the
/// solid by the feature of the model that made it or brought it in (a FOEFEAT) and giving its
/// box with the part's unit (mm or in), with place (the cut's place in the model) on the next
/// line. Nothing is asked when there are no such solids; a tool NX does not make again is only
/// traced.
void warnSolidsTheCutLeftWhole(metaTreePtrT cut, m3dSketchC& sketch, featureLookupC& find,
                               ugPartC& part, bool extrusion, const std::vector<tag_t>& solids,
                               const mzComStringC& place);

/// The same warnings for a tool that is a body of its own (a cutting sweep's ruled body, asked
/// before it is subtracted): one per solid of the list it shares volume with. Nothing is asked
/// without solids or without a tool.
void warnSolidsTheToolMeets(ugPartC& part, tag_t tool, const std::vector<tag_t>& solids,
                            const mzComStringC& place);

/// The shaft of a drilling: diameter wide, from start along direction (a unit vector) for
/// length, the part of the hole every drilling has (its tip, counterbores and countersinks left
/// out, so that what the shaft meets the hole meets too).
struct drillShaftS {
    vec3d start;
    vec3d direction;
    double diameter = 0.0;
    double length = 0.0;
};

/// The same warnings for a drilling, after its hole is made: its shaft made as a cylinder under
/// an undo mark, NX's interference check of each solid against it, and the mark undone. Nothing
/// is asked without solids or for a shaft of no length or width.
void warnSolidsTheDrillingMeets(ugPartC& part, const drillShaftS& shaft,
                                const std::vector<tag_t>& solids, const mzComStringC& place);

/// The shaft of the drilling as the model gives it: its diameter (a tapered hole's narrow end)
/// from its start point along its direction, as deep as the hole runs before the cone of its tip
/// (a flat end without a tip angle). A direction of no length gives a shaft of no length.
drillShaftS drillingShaft(m3dFeatDrillingC& drilling);

/// The tool of a subtracting feature of the model that is built already (a CUT's extrusion or
/// revolution of its recorded sketch, a DRILLING's shaft), made once more as a body of its own:
/// its tag, or NULL_TAG for another feature, a CUT whose sketch is not recorded or a shaft of no
/// length or width. Meant to be made under an undo mark (solidsMetByToolsForAMoment).
tag_t makeSubtractingToolBody(metaReaderC& reader, ugPartC& part, metaTreePtrT feature);
