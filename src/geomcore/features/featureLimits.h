// What a feature pattern or a sketch may ask of NX before anything is built: a pattern at most
// kMaxPatternInstances instances, every instance point inside NX's modelling range, a sketch at
// most kMaxSketchCurves curves. Beyond that the node is refused with an error naming it and its
// line, so that no single build runs without end.
#pragma once

#include "model/features/m3dFeatPatternC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <string>

/// The most instance points one pattern may have: far above what catalogue parts use (bolt
/// circles and perforations of a few hundred holes), low enough that a build at it ends within a
/// minute on one core whatever the copies are like. The kernel's boolean works each copy against
/// every edge the patterned face already holds, so a build grows faster than the copies: holes of
/// 1 mm on a grid of 2 mm take 7 s of CPU at 1,024 copies and 28 s at 2,025; holes that touch
/// their neighbours (2 mm on a grid of 2 mm), the dearest layout, 45 s at 1,024 and 104 s at
/// 1,600.
inline constexpr int32_t kMaxPatternInstances = 1000;
/// The most instance points of one pattern that may lie closer to an earlier one than the size of
/// the base feature's profile (copies that touch or overlap, for a round one): such copies are cut
/// in one boolean each group of copies apart from one another, and copies that all overlap make
/// as many groups as copies, each against every edge the others left, the dearest when they lie
/// a few micrometres apart (holes of 1 mm on a line 2 um apart: 11 s of CPU for 100 such copies,
/// 48 s for 200, 274 s for 500; on a grid of 16 um, 500 took 19 s).
inline constexpr int32_t kMaxOverlappingInstances = 200;
/// The most curves the loops of one sketch may hold: far above catalogue parts' profiles.
inline constexpr int32_t kMaxSketchCurves = 20000;
/// The most curves the loops of a sketch may hold that a feature cuts from the body or joins to
/// it: the kernel's boolean works each face of the tool against the edges the others left on the
/// faces they cross, so that its time grows faster than the square of the curves (one loop of
/// lines cut through a plate: 16.5 s of CPU at 4,000 lines, 49 s at 6,000, 83 s at 8,000, over
/// 300 s at 20,000), while the same sketch extruded alone takes 6 s at 20,000.
inline constexpr int32_t kMaxCombinedSketchCurves = 5000;
/// Half the side of NX's modelling cube (1,000 m centred on the origin), in millimetres.
inline constexpr double kModelRangeMillimetres = 500000.0;

/// Throws errorC "feature pattern '<name>' (line <n>) has <count> instance points; a pattern
/// has at most 1000" or "feature pattern '<name>' (line <n>): instance point <k> at (<x>, <y>,
/// <z>) lies outside NX's modelling range of +-500000 mm" (the range in the part's unit, the
/// name quoted to 200 characters). millimetresPerUnit is the part's unit.
void refuseUnbuildablePattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double millimetresPerUnit);

/// Merges the instance points of the pattern that lie within `tolerance` (in the part's unit,
/// named by `unit`) of an earlier one in the part: the later points leave the pattern sketch, so
/// that no two copies of the base feature fall on one place. Answers the warning "feature pattern
/// '<name>' (line <n>): <count> instance points coincide with earlier ones within <tolerance>
/// <unit> and are merged into them (the first: point <k> at (<x>, <y>, <z>))", or an empty text
/// when no two coincide.
std::string mergeCoincidentInstances(m3dFeatPatternC& pattern, const mzComStringC& name,
                                     const mat4x4d& placement, double tolerance, const char* unit);

/// Throws errorC "feature pattern '<name>' (line <n>) has <count> instance points closer to an
/// earlier one than the size of the base feature's profile; a pattern has at most 200 such" when
/// more than kMaxOverlappingInstances points lie within `copyExtent` (the larger side of the base
/// feature's profile, in the part's unit; 0 when unknown: nothing is refused) of an earlier point.
void refuseOverlappingPattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double copyExtent);

/// Throws errorC "sketch '<name>' (line <n>) has <count> curves; a sketch has at most 20000".
void refuseOversizedSketch(metaTreePtrT sketch, const mzComStringC& name);

/// Throws errorC "sketch '<name>' (line <n>) has <count> curves for <KEYWORD> '<feature>' (line
/// <m>) to cut from the body; a sketch cut from or joined to a body has at most 5000" ("to join
/// to the body" when the feature adds material), the names quoted to 200 characters.
void refuseOversizedCombinedSketch(metaTreePtrT sketch, const mzComStringC& sketchName,
                                   metaTreePtrT feature, const char* keyword,
                                   const mzComStringC& featureName, bool cuts);

/// Throws errorC "sketch '<name>' (line <n>): the point at line <k> lies at (<x>, <y>, <z>),
/// outside NX's modelling range of +-500000 mm" for the first POINT of the sketch's curves and
/// axes (a sweep's sections are sketches too) that its MAT places outside the range, a CIRCLE's
/// centre widened by its radius ("... with its circle of radius <r>, ..."), in the part's unit
/// (millimetresPerUnit), before any of it is made.
void refuseSketchOutsideModelRange(metaTreePtrT sketch, const mzComStringC& name,
                                   double millimetresPerUnit);

/// Millimetres per unit of NX's work part: 1 for a metric part, else 25.4.
double workPartMillimetresPerUnit();
