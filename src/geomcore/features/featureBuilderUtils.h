// What the feature commands share besides their frame: the part being built and its creation
// settings, the sketch lookup that builds a missing sketch through the reader, the sketch curves
// NX did not make told, the naming of a new NX feature, the creation warnings' source text, and two
// small helpers of the pattern creators.
#pragma once

#include "buildercommon/featureLookupC.h"
#include "vormlib/uggeomtools.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/meta/geometryValues.h"
#include "model/meta/metaReaderC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

class errorC;
class ugPartC;
namespace NXOpen::Features {
class Feature;
}

/// The build data every feature command receives: the part being built (never null in a build;
/// a null pointer is refused with errorC naming the command's keyword).
ugPartC& featurePart(void* data, const char* keyword);

/// The node of the command: the parent of the first child the reader hands over; 0 when the
/// node has no children (its façades are then empty and read as missing keys).
metaTreePtrT commandNode(metaTreePtrT firstChild);

/// Switches NX's display on (the part and assembly commands build with it off) and throws the
/// error: the way out of every feature command that cannot go on.
[[noreturn]] void failWithDisplayOn(const errorC& error);

/// The settings of the part's creation options (CREAOPTS appended when missing).
mDocumentCreationOptionSettingsC partCreationSettings(ugPartC& part);

/// Whether the integer setting is on: present and its value a number other than 0. A missing
/// setting is not created.
bool isSettingOn(mDocumentCreationOptionSettingsC& settings, const char* key);

/// "Geometry engine; part '" + the part document's NAME (a generated name when it has none) +
/// "'", the source of the feature commands' creation warnings.
mzComStringC featureWarningSource(ugPartC& part);

/// The sketch lookup of a body feature: the first recorded sketch whose NAME is name goes into
/// out (1). When none is recorded yet, the sketch named by the feature's USED in the feature's
/// collection is built through the reader (with the part as build data) and looked up again.
/// Only a "SKETCH" node is run: a name that finds nothing, or a feature of another kind, builds
/// nothing, so the reader never gets an empty node and a feature never runs itself. 0 when the
/// sketch still is not recorded (out then holds no tags).
int32_t lookupSketch(metaReaderC& reader, ugPartC& part, m3dGeomOpBaseC& feature,
                     const mzComStringC& name, featureLookupC& out);

/// Where the node stands in the model, as a failed build names its node: "at FILE:LINE: KEYWORD
/// "NAME"" with the model file the build reads ("at line N: ..." for a document handed over as
/// a tree, or when the reader is not a 3D build's).
mzComStringC modelPlaceText(const metaReaderC& reader, metaTreePtrT node);

/// Each curve of the sketch that is not made (a loop shape, a loop left with none, its centre
/// line): a level-25 warning "Sketch '" + sketchName + "': " + the loss's text, then the loss
/// node's place in the model (modelPlaceText) on a line of its own.
void warnLostCurves(const metaReaderC& reader, ugPartC& part, const mzComStringC& sketchName,
                    const sketchCurveLossesT& losses);

/// Gives the new feature the NX object name of the neutral NAME. When NX refuses the name, a
/// level-50 creation warning "Failed to set feature name '" + the first 383 characters of name
/// + "': " + NX's message, then the feature's place in the model (modelPlaceText) on a line of
/// its own; the feature stays unnamed and nothing is thrown.
void nameFeature(NXOpen::Features::Feature* feature, const mzComStringC& name, ugPartC& part,
                 const mzComStringC& place);

/// The model direction of the sketch vector (u, v) under the sketch's placement (rows 0 to 2 the
/// axes, row 3 the origin): the unit vector from the image of (0, 0, 0) to the image of
/// (5u, 5v, 0), so the placement's translation does not matter. The caller passes a non-zero
/// vector; a zero one leaves out (0, 0, 0).
void sketchVectorToModelDirection(vectorC3d<double>& out, const vectorC2d<double>& sketchVector,
                                  const matrixC4x4<double>& placement);

/// Whether the list holds the value (first to last; false for an empty list).
bool pageMemContains(const pageMemC<int32_t>& list, int32_t value);
