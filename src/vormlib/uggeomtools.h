// The geometry tools of the NX utility library: datum coordinate systems, axes and planes; NX
// matrix objects from placements, the screen position the user indicates and sections filled
// from curves and sketches; the curves, loops and NX sketches of neutral sketches; and the
// extrude and revolve features built from them.
#pragma once

#include "buildercommon/featureLookupC.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dSketchC.h"
#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "uf_defs.h"

#include <cstdint>
#include <vector>

namespace NXOpen {
class Body;
class CartesianCoordinateSystem;
class DatumAxis;
class DatumPlane;
class ISurface;
class Part;
class Section;
class Sketch;
namespace Features {
class Feature;
}
} // namespace NXOpen

class ugPartC;

// ---- datum features (uggeomtools_datums.cpp) ---------------------------------------------------
// Each creates its objects in NX Open's work part on the current work layer and names them with
// makeNXObjectName(name). NX's refusal of the creation becomes a level-25 creation warning, of
// the naming a level-75 one ("Geometry engine; part '<leaf>'"); other exceptions pass on. The
// builder and the helper points are freed on every path.

/// A coordinate system at row 3 with the axes of rows 0 to 2, and its datum coordinate-system
/// feature. Null when NX refused the coordinate system; returned unnamed when only the feature
/// failed. An empty name names nothing.
NXOpen::CartesianCoordinateSystem* createNXCoordinateSystem(const mzComStringC& name,
                                                            const matrixC4x4<double>& placement);
/// The datum axis of a new non-associative two-point datum-axis feature; null when NX refused
/// it (two equal points).
NXOpen::DatumAxis* createNXDatumAxis(const mzComStringC& name, const vectorC3d<double>& firstPoint,
                                     const vectorC3d<double>& secondPoint);
/// The datum plane of a new datum-plane feature through the point with the normal; null when NX
/// refused it (a zero normal).
NXOpen::DatumPlane* createNXDatumPlane(const mzComStringC& name, const vectorC3d<double>& point,
                                       const vectorC3d<double>& normal);

// ---- matrices, screen positions, sections (uggeomtools_bridges.cpp) ----------------------------

/// A new NX matrix object of the X axis (row 0) and Y axis (row 1), made orthonormal by NX
/// (row 2 is not read); 0 when NX made none (reported with echo).
tag_t mat2ugmat(const matrixC3x3<double>& mat);
/// A new NX coordinate system at the translation (row 3) with the axes of rows 0 and 1; the
/// matrix object made for it stays in the part. 0 when NX made none (reported with echo).
tag_t mat2ugmat(const matrixC4x4<double>& mat);
/// Asks the user for the insertion point under NX's user-interface lock, taking the lock when NX
/// is unlocked and releasing only a lock taken here. 1 with pos the point; a lock that cannot be
/// taken shows "NX kann nicht gesperrt werden" in the status line and answers 0; a cancel (or
/// another lock status) logs the level-90 warning "Screen position selection aborted." and
/// answers NX's response (0 when NX was not asked). pos is written only when NX was asked.
int32_t getScreenPosition(vectorC3d<double>& pos);
/// Switches the section's self-intersection off and adds one rule per tag, in order: a curve as
/// a dumb-curve rule, a sketch (its feature) or a feature as a feature-curve rule. Any other
/// object throws errorC "Stupid curve", the earlier rules staying in the section; NX Open's
/// exceptions pass on.
void populateSection(pageMemC<unsigned int> tags, NXOpen::Section* section);

// ---- sketch curves and loops (uggeomtools_curves.cpp) -----------------------------------------
// Sketch points (x, y) map to the part as (x, y, 0, 1) times sketchMat. Each function makes one
// NX curve in the work part and answers its tag, 0 when NX refused it (reported with echo).
// Angles are in degrees; an end angle below the start angle runs on past 360.

unsigned int createUGLine(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& start,
                          const vectorC2d<double>& end);
/// The arc from the first point through the second to the third.
unsigned int createUGArc(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& firstPoint,
                         const vectorC2d<double>& secondPoint, const vectorC2d<double>& thirdPoint);
unsigned int createUGArc(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                         const double& rad, const double& startAngle, const double& endAngle);
unsigned int createUGCircle(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                            const double& rad);
/// An ellipse about the centre, its major axis turned by rot about the sketch normal.
unsigned int createUGEllipse(const matrixC4x4<double>& sketchMat, const vectorC2d<double>& center,
                             const double& rot, const double& radMajor, const double& radMinor,
                             const double& startAngle, const double& endAngle);
/// A shape of a sketch loop that gave no curve, or a loop that gave none: its node and what
/// the user is told, "the CIRCLE is not made: its radius 0 is not above 0; the loop is built
/// without it" or "the LOOP is left out: no curve of it is made".
struct sketchCurveLossS {
    metaTreePtrT node = 0;
    mzComStringC text;
};
using sketchCurveLossesT = std::vector<sketchCurveLossS>;

/// The curves of the loop's lines, circles and arcs, on the work layer of "loop": in loop
/// order, or with reverseLoops set in reverse order, each line and arc run from its end to its
/// start. The tags NX gave are appended to sketchItems. A line, arc or circle whose points or
/// radius are missing or no finite numbers, a circle whose radius is not above 0 (NX is not
/// asked), a curve NX refuses (its message), an ELLIPSE, ELLIPSEARC or ICRV2D (no curve of a 3D
/// sketch) and a loop left with no curve are appended to losses when given.
void ugCreateSketchLoop(const m3dLoopC& sketchLoop, const int32_t& reverseLoops,
                        mDocumentCreationOptionSettingsC& creationSettings,
                        matrixC4x4<double>& sketchMat, pageMemC<unsigned int>& sketchItems,
                        sketchCurveLossesT* losses = nullptr);
/// Each shape of the sketch's loops that gives no curve before NX is asked: a drawing-only
/// shape, or a line, arc or circle whose values do not read (see ugCreateSketchLoop). Read
/// before the loops are tidied, which would write such values as numbers; the nodes stay.
sketchCurveLossesT unbuildableSketchShapes(const m3dSketchC& sketch);
/// The centre line of the sketch find views (from (0, 0) to (0, 0) without one) as a line of
/// font 4; 1 when NX made it, else 0. A line NX refuses, and a font it refuses for the line (the
/// line stays, in the default font), are appended to losses when given, with NX's message, at
/// the sketch's CENTER node (the sketch's own without one).
int32_t ugCreateCenterLine(m3dFeatRotateC& rot, featureLookupC& find,
                           sketchCurveLossesT* losses = nullptr);

// ---- sketches (uggeomtools_sketch.cpp) ---------------------------------------------------------

/// The curves of every loop of the sketch (appended to ugSketchItems; what is not made goes to
/// losses when given, see ugCreateSketchLoop), then, when planarObj is
/// a datum plane or planar face, an NX sketch of them in place on the work layer of "sketch",
/// with a reference datum axis along the placement's X axis, named by the sketch's NAME as an
/// identifier (384 characters or more: cut to 379 + "_" + globalSketchCount, which then rises)
/// made unique among the part's sketches. When NX refuses the sketch (a level-25 warning), all
/// made since the curves is undone and null answered; axis, when not null, receives the datum
/// axis only with a sketch. Without planarObj: null after the curves.
NXOpen::Sketch* nxCreateSketch(const m3dSketchC& metaSketch, NXOpen::ISurface* planarObj,
                               const int32_t& reverseLoops,
                               mDocumentCreationOptionSettingsC& creationSettings,
                               int32_t& globalSketchCount, pageMemC<unsigned int>& ugSketchItems,
                               NXOpen::DatumAxis** axis, sketchCurveLossesT* losses = nullptr);

// ---- extrude and revolve (uggeomtools_features.cpp) --------------------------------------------
// The section holds ugTags. PARAM's first number is the depth or angle; its direction picks the
// limits: x (0, d), y (0, -d) (an extrude's draft negated), z (-d, d). With the creation option
// UsePartExpressions and an expression of the parameter (addPartExpression) the end limit is its
// name ("-name" for y). The target body is featureTargetBody's.
// OptimizeCurve is off for the call and restored, and the section destroyed, on every path. A
// refused commit logs a level-25 warning and throws errorC "Part '<leaf>'; <translated text>:
// '<feature name>'. Reason: <NX's message>".

/// The one body a feature of the part being built is combined with, the body every subtracting
/// feature (a cut, a cutting sweep, a hole, a negative primitive) cuts: ugPartPtr's targetBody
/// when it is set, else part's first solid body (a sheet is none); null when there is none.
/// ugPartPtr may be null (no part object: the first solid body).
NXOpen::Body* featureTargetBody(NXOpen::Part* part, const ugPartC* ugPartPtr);

/// An extrude along the sketch normal; a draft angle above the part's distance tolerance is set
/// as the front draft. The boolean mode applies to the target body for every mode.
NXOpen::Features::Feature*
ugFeatureExtrude(m3dFeatExtrudeC& ext, m3dSketchC& sketch, pageMemC<unsigned int>& ugTags,
                 ugPartC* ugPartPtr,
                 NXOpen::GeometricUtilities::BooleanOperation::BooleanType mode);
/// A revolve about the sketch's centre line; mode 0 creates a body without target. A sketch
/// without centre line (or one of no length) throws errorC "Revolve without axis: '<feature
/// name>'" with a level-25 warning before any builder is made.
NXOpen::Features::Feature*
ugFeatureRevolve(m3dFeatRotateC& rot, m3dSketchC& sketch, pageMemC<unsigned int>& ugTags,
                 ugPartC* ugPartPtr,
                 NXOpen::GeometricUtilities::BooleanOperation::BooleanType mode);
