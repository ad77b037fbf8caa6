// Components of the work assembly: a part file inserted as a component, position overrides of
// the components below it, the NX occurrence and instance built for a member of the neutral
// assembly, the walk over a part's components, and the placement plane of a picked face or
// circular edge.
#pragma once

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/stringPairC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

namespace NXOpen::Assemblies {
class Component;
}

// ---- insertion and the component tree (ugcomponents.cpp) --------------------------------------

/// Adds the part file as a component of the work part at the placement. An empty compName
/// becomes, under Teamcenter, the part number decoded from fileName (a name that does not
/// decode: the file name's leaf, after the echoed report), else fileName itself. The reference
/// set, when the work part's root component (or, with none, the root component of the loaded
/// part of fileName) can name the special sets: "" or the entire-part name in any case becomes
/// NX's entire-part name, the empty-set name in any case NX's empty name, any other name is
/// upper-cased; without such a component it goes unchanged. The orientation's rows 0 and 1 are
/// the X and Y axes: NX gets X normalised, Z = X × Y normalised and Y = Z × X, so a tilted
/// placement stays orthonormal with determinant +1 (row 2 is not read). Answers the component,
/// or null after a level-0 creation warning: NX refused the insertion ("Geometry engine; part
/// '<file>'", "Failed to add part as component '<name>'. Reason: ..."), the loaded part could
/// not be found ("Placement engine"), NX has no work part or the X and Y axes span no plane.
/// Traced as "insertComponent(fileName,compName,refSetName,placementPoint, orientation)".
NXOpen::Assemblies::Component* insertComponent(mzComStringC fileName, mzComStringC compName,
                                               mzComStringC refSetName,
                                               vectorC3d<double> placementPoint,
                                               matrixC3x3<double> orientation);
/// Establishes a position override in the work component's context on every component below
/// the component, depth first, and on the component itself when it lies below a first-level
/// component; then reloads the constraint geometry of the work part's positioner. False for a
/// null component, without a work part or after an NX error (overrides made before it stay).
bool overrideComponentPositions(NXOpen::Assemblies::Component* component);
/// The NX occurrence and instance the assembly builder made for the member the reference's
/// member path (its second text) names: the last index selects the document's member (its "OT"
/// and "IT"), each index before it, right to left, a child among the part-occurrence children
/// of the occurrence reached so far, whose part is then loaded. False, with both outputs the
/// last step resolved, when an occurrence has no children or an index lies outside 1 and the
/// number of members or children (then nothing more is touched).
bool resolveMemberPath(m3dDocumentC document, stringPairC memberReference, tag_t* instance,
                       tag_t* occurrence);
/// The next part-occurrence component of the part after comp (0: from the start), 0 at the end;
/// a failed cycle call ends the walk with the tag NX left, a failed type query skips the object.
/// Traced as "ask_next_component( part, comp)".
tag_t ask_next_component(tag_t part, tag_t comp);
/// Loads fully the part of every component of the part (not of their children) that is loaded
/// partially.
void fullyLoadComponents(tag_t part);

// ---- placement planes (ugcomponents_planes.cpp) ------------------------------------------------

/// The planar face next to the circular edge (the last in NX's list), point := the arc centre.
/// direction := the plane's normal, or, when a cylindrical, conical or toroidal face borders the
/// edge too, the unit vector from that face's point to the centre times its normal sense.
/// Without a curved face direction is left as it was. 0 when the edge is no arc or no planar
/// face borders it.
tag_t getCircularEdgePlane(tag_t edge, double point[3], double direction[3]);
/// The face with NX's face point and direction when NX reports it planar, else 0.
tag_t getPlanarFace(tag_t face, double point[3], double direction[3]);
/// getPlanarFace of a face, getCircularEdgePlane of an edge, 0 for anything else.
tag_t getPlacementPlane(tag_t object, double point[3], double direction[3]);
/// calculateProjectedDistance of the two objects with the automatic direction (0, 0, 0).
double projectedDistance(tag_t sourceObject, tag_t targetObject);
