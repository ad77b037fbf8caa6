// What the placement strategies share for picking their targets in NX: the record of one pick,
// the selection loop with its per-pick step (the cursor turned into a point on the picked
// geometry), the highlight of picks, points mapped between absolute and view coordinates, the
// connection-point data of a placement, the face at a point, and the pre-positioning of an
// inserted component on a target point. Free functions on NX's user-interface thread.
#pragma once

#include "placement/xchg/cadPlacementC.h"

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/Selection.h"
#include "uf_defs.h"

#include <cstdint>
#include <vector>

namespace NXOpen {
class TaggedObject;
namespace Assemblies {
class Component;
}
} // namespace NXOpen

namespace PlacementStrategies {

/// One pick: the NX object (a face, an edge or a point, possibly an occurrence) and the picked
/// position on it in the work part's absolute coordinates. A plain value; picks keep the order
/// of picking and one object may appear more than once.
struct PointObjS {
    tag_t tag = NULL_TAG;
    vectorC3d<double> point;
};

/// The selection loop. Locks the place-manager dialog for its whole run (unlocked on every way
/// out) and asks NX for one pick after another under the masks of selectionFilter (one mask per
/// triple type, subtype, solid-body subtype), titled with the translation of
/// "Msg_placement_029" and prompted with msg. Picks are appended (selectedObjects is not emptied
/// first) and stay highlighted. A pick of an occurrence outside the work occurrence is refused
/// (level-75 creation warning, highlight removed) and the next pass starts. OK ends with 0; Back
/// drops the last pick (msg becomes the translation of "Msg_PartConn_010") and ends with 0 once
/// the list is empty; Cancel removes every pick and its highlight, shows the translation of
/// "Msg_selection_001" in the cue line (it stays in msg) and ends with 0. 1 when the NX
/// selection failed (an exception, or no work part: nothing to pick in); picks and highlights
/// then stay for the caller.
uint32_t createSelection(std::vector<PointObjS>& selectedObjects, std::vector<int>& selectionFilter,
                         mzComStringC& msg);

/// One answer of the selection dialog. A picked NX point gives its own coordinates (display
/// part mapped to work part); any other object the point where the line through the cursor
/// along the view's Z axis meets it (the first intersection NX lists), else the point of the
/// object nearest to that line. The line reaches the larger of 1000 and the display part's
/// bounding-box diagonal to both sides, and is deleted again on every way out. The pick is
/// appended. A Back on a non-empty list then drops the last pick and its highlight and sets msg
/// to the translation of "Msg_PartConn_010".
void processSelection(mzComStringC& msg, NXOpen::Selection::Response response,
                      NXOpen::TaggedObject* object, vectorC3d<double>& cursor, tag_t view,
                      std::vector<PointObjS>& selectedObjects);

/// Switches the highlight of every pick off and empties the vector.
void clearSelection(std::vector<PointObjS>& selectedObjects);
/// Switches the highlight of every pick of the copy off; the caller's picks stay.
void unhighlightSelection(std::vector<PointObjS> selectedObjects);

/// Maps the point in place from absolute coordinates into the coordinates of the NX view (its
/// orientation as NX reports it by the view's name), and back.
void map_abs2view(vectorC3d<double>& point, tag_t view);
void map_view2abs(double point[3], tag_t view);

/// The connection-point data of a placement. cpAxisName and cpPlaneName: the connection-point
/// name of "PointName" (the text after its first comma, the whole text without one) followed
/// by "_RA" and "_AP"; flipDir: "DirectionNegative" read as an integer is not 1 (an unreadable
/// value too); directionName: "DirectionName"; cpPositionMatrix:
/// "ConnectionPointPositionInWorld". cpInstance: insInstance when the placement has no
/// component path, else the instance of the child part occurrence that the path's 0-based
/// entries select level by level below insInstance. 0 when all was read; 1 when a parameter is
/// missing (level-0 creation warning "<name> access failed"), when "PointName" or
/// "DirectionName" holds no text, or when a path entry names no child (level-0 warning
/// "component path entry <i> out of range").
uint32_t getCPData(tag_t insInstance, KivoCadXchg::cadPlacementC& placement, tag_t& cpInstance,
                   mzComStringC& cpAxisName, mzComStringC& cpPlaneName, bool& flipDir,
                   mzComStringC& directionName, matrixC4x4<double>& cpPositionMatrix);

/// The connection-point values of getCPData without the component path, for a placement that
/// inserts no component to walk the path from: cpAxisName, cpPlaneName, flipDir, directionName
/// and cpPositionMatrix as there. 0 when all was read; 1 (with the same warnings) when a
/// parameter is missing or "PointName" or "DirectionName" holds no text.
uint32_t getCPParameters(const KivoCadXchg::cadPlacementC& placement, mzComStringC& cpAxisName,
                         mzComStringC& cpPlaneName, bool& flipDir, mzComStringC& directionName,
                         matrixC4x4<double>& cpPositionMatrix);

/// cpInstance: insInstance when the placement has no component path, else the instance of the
/// child part occurrence that the path's 0-based entries select level by level below
/// insInstance. False (level-0 creation warning "component path entry <i> out of range") when
/// an entry names no child.
bool instanceOfComponentPath(tag_t insInstance, const KivoCadXchg::cadPlacementC& placement,
                             tag_t& cpInstance);

/// The connection axis a direction name stands for: 0 for "X", 1 for "Y", 2 for "Z" (its first
/// letter, any case); -1 for anything else.
int32_t axisIndexOfDirectionName(const mzComStringC& directionName);

/// The face, or face occurrence, on which the point lies (within 1e-8): the prototype of face
/// when the point is on it, else the first of its occurrences that holds the point, 0 when none
/// does. A face without occurrences is answered even when the point is not on it (logged);
/// 0 for face 0.
tag_t findFaceAtPoint(tag_t face, const vectorC3d<double>& point);

/// Moves the component in the work part's component assembly so that the connection point of
/// cpMatrix (rows 0 to 2 its axes, row 3 its origin, in the component's coordinates and its
/// part's units) lies on point (in the work part's units) and the axis axisIndex names (0 X,
/// 1 Y, 2 Z) points along -direction. Any other index takes cpMatrix's axes in their order. A
/// zero direction moves nothing (logged).
void moveComponentToTarget(NXOpen::Assemblies::Component* component,
                           const matrixC4x4<double>& cpMatrix, const vectorC3d<double>& point,
                           const vectorC3d<double>& direction, int axisIndex);

} // namespace PlacementStrategies
