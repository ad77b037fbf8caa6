// m3dHoleDescriptionS, the description of one hole recognised in a cut, with the arithmetic that
// reduces a revolve profile to segments and classifies them, the two detections that read an
// extruded or revolved cut and its sketch, and the conversion that replaces recognised holes by
// drilling features throughout a document.
#pragma once

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

class m3dAsmC;
class m3dFeatExtrudeC;
class m3dFeatGenC;
class m3dFeatRotateC;
class m3dLoopC;
class m3dPartC;
class m3dSketchC;
class metaObjectC;

/// One point of a revolve profile seen from the hole axis: the sketch point, the foot of its
/// perpendicular on the axis line, the foot's signed distance from the axis origin along the
/// axis, the point's distance from the axis, and the side of the axis it lies on. A plain value;
/// default-constructed every field is 0. Held in pageMemC<holeProfilePointS> (blocks of 8).
struct holeProfilePointS {
    vec2d point;
    vec2d foot;
    double axialPosition = 0.0;
    double radius = 0.0;
    double side = 0.0;
};

/// The record of one recognised hole. Lengths are in the unit of the sketch the hole was read
/// from (the unit the part is in when the detection runs); radii, not diameters; angles are full
/// angles in degrees; a flag that is false leaves its values at 0. A plain value owned by its
/// caller, one thread at a time; every detection clears it first, so one record serves a whole
/// conversion run.
struct m3dHoleDescriptionS {
    bool conic = false;
    bool inverted = false;
    bool counterbore = false;
    bool countersink = false;
    bool tip = false;
    bool endCountersink = false;
    bool endCounterbore = false;
    double depth = 0.0;
    double radius = 0.0;
    vec3d startPoint;
    vec3d direction;
    vec3d orientation;
    double counterboreDepth = 0.0;
    double counterboreRadius = 0.0;
    double countersinkDepth = 0.0;
    double countersinkAngle = 0.0;
    double tipAngle = 0.0;
    double endCountersinkDepth = 0.0;
    double endCountersinkAngle = 0.0;
    double endCounterboreDepth = 0.0;
    double endCounterboreRadius = 0.0;
    double coneAngle = 0.0;

    /// The cleared record: every flag false, every value 0, every point (0, 0, 0).
    m3dHoleDescriptionS() = default;

    // ---- the record and the profile arithmetic (m3dHoleDescriptionS.cpp) -----------------
    // Pure computation on values: nothing here reads or writes the tree.

    /// Turns the described hole end for end: the start point moves by depth along the
    /// direction, direction and orientation are negated, and the start and end counterbore and
    /// countersink (flags and values) change places. inverted, conic, tip, their angles, depth
    /// and radius stay.
    void reverse();
    /// Fills out for p against the axis line through origin with the direction (of any
    /// non-zero length) and answers out. side is d.y·(p − foot).x − d.x·(p − foot).y.
    static holeProfilePointS& projectToAxis(holeProfilePointS& out, const vectorC2d<double>& p,
                                            const vectorC2d<double>& origin,
                                            const vectorC2d<double>& axisDirection);
    /// Reduces the row of points to segments: the first capacity entries of the four arrays are
    /// set to -1, then segment i (point i to i + 1) gets its kind (0 step out, 1 step in, 2
    /// cylinder, 3 narrowing cone, 4 widening cone; tolerance 1e-6), axial length, larger
    /// radius and full angle against the axis. The number of segments; 0 for fewer than two
    /// points; -1 for more than capacity points or a step backwards along the axis by more than
    /// 1e-6. The points are consumed: the last one remains. The arrays hold capacity entries.
    static int32_t segmentProfile(int32_t capacity, pageMemC<holeProfilePointS>& points,
                                  int32_t kinds[], double lengths[], double radii[],
                                  double angles[]);

    // ---- classification (m3dHoleDescriptionS_classify.cpp) --------------------------------

    /// True when the segment kinds are one of the hole profiles of the classification table;
    /// the row's flags and values, depth (the summed length of every segment that is not a
    /// radial step) and radius are then written into the record, which is expected to be
    /// cleared. Counts other than 3 to 9, and an unknown sequence, answer false and change
    /// nothing.
    bool classifyProfile(int32_t segmentCount, const int32_t kinds[], const double lengths[],
                         const double radii[], const double angles[]);
    /// The rows of one segment count each (the same table).
    bool classifyProfile3(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile4(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile5(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile6(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile7(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile8(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);
    bool classifyProfile9(const int32_t kinds[], const double lengths[], const double radii[],
                          const double angles[]);

    // ---- detection (m3dHoleDescriptionS_detect.cpp) ---------------------------------------
    // Both clear the record first. True: the record describes the hole in model coordinates;
    // false: the feature is no hole and the record holds nothing of use. They only read the
    // model (an accessor may add a missing child empty); the revolve works on its own copy of
    // the loops, dropped on return.

    /// An extrude without draft angle, in mode 0 or 1, whose sketch has one loop of one
    /// "CIRCLE" of radius above 0: a plain hole of the extrude's depth from the circle's centre
    /// along (mode 0) or against (mode 1) the sketch normal as stored.
    bool detectExtrudeHole(const m3dFeatExtrudeC& extrude, const m3dSketchC& sketch);
    /// A full revolve (exactly 360) about the sketch's centre line (at least 1e-9 long) of one
    /// loop of "LINE"s on one side of the axis, closed along the axis between two axis points,
    /// whose profile the classification knows: start, unit direction along the axis, the unit
    /// sketch normal as orientation; turned around when the profile was read from the far end.
    bool detectRevolveHole(const m3dFeatRotateC& revolve, const m3dSketchC& sketch);
    /// Walks the open chain of the loop from axisPoints[0], taking each time the last shape that
    /// touches the current point (1e-6 per coordinate) and removing it from the loop, and puts
    /// every point of the walk, projected on the axis through axisPoints[0], into chain. False
    /// when the walk stops at a point no remaining shape touches.
    bool buildProfileChain(m3dLoopC& loop, const vectorC2d<double> axisPoints[2],
                           const vectorC2d<double>& axisDirection,
                           pageMemC<holeProfilePointS>& chain);

    // ---- conversion (m3dHoleDescriptionS_convert.cpp) -------------------------------------
    // Edits the document in place, on the caller's thread; nothing is reported: a feature that
    // is no hole, whose cylindrical thread has another diameter, or that carries several thread
    // annotations stays as it is.

    /// A "PART" is converted; any other document is walked as an assembly.
    void convertDocument(const metaObjectC& document);
    /// Converts every part below the assembly, through its members (a member without document
    /// contributes nothing).
    void convertAssembly(const m3dAsmC& assembly);
    /// Replaces, in place, every hole of the part's feature list ("BASE" features in a negative
    /// part, else "CUT") by a drilling named "Drilling n", n the next number from 1 whose name
    /// no feature of the part (alternate histories included) bears. A pattern repeating the cut
    /// repeats the drilling and loses an existing "HISTORY"; the sketch goes with the cut unless
    /// a remaining feature still refers to it; then the levels of detail follow.
    void convertHolesToDrillings(const m3dPartC& part);
    /// Whether the feature is a hole (a revolve or an extrude recognised by its detection, with
    /// at most one thread annotation); the record then describes it.
    bool detectHole(const m3dSketchC& sketch, const m3dFeatGenC& feature);
    /// A new free "DRILLING" node written from the record, named "Drilling " + number, whose
    /// "HISTORY" holds copies of the sketch and the feature, with the feature's thread set and
    /// the sketch's cosmetic drawings ("ANNOTATIONSETCOSDRAWS") copied, turned around when its
    /// thread's axis points against its direction. The answer views the node without owning it:
    /// the caller inserts it into the part (or releases it).
    m3dFeatDrillingC makeDrillingFeature(int32_t number, const m3dSketchC& sketch,
                                         const m3dFeatGenC& feature);
    /// For every drilling of the part's feature list that has a "HISTORY" (none is made): in
    /// each level of detail's exclusion list, the first excluded name of its history's features
    /// becomes the drilling's name and the other excluded ones are removed.
    void updateDetailLevels(const m3dPartC& part);
};
