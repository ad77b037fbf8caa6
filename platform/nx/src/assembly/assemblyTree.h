// Walking assembly trees: the root occurrence of a part, the components below a part
// occurrence, their instances, prototype parts, placements and reference sets, and the
// occurrences of objects seen through them. Every walk over whole trees stops at a part that is
// already on its way down (an assembly that contains itself).
#pragma once

#include "assembly/assemblyIndexC.h"
#include "assembly/assemblyPayloads.h"
#include "assembly/occurrencePlacement.h"

#include <string>
#include <vector>

namespace nxstandin {

inline constexpr const char* kEntirePartRefset = "Entire Part";
inline constexpr const char* kEmptyRefset = "Empty";

/* True for a live root occurrence or component. */
bool isPartOccurrence(const sessionC& session, tag_t tag);
/* True for a live component (a part occurrence below a root). */
bool isComponent(const sessionC& session, tag_t tag);
/* The live derived object of a part occurrence; another tag throws NX_ERR_WRONG_OBJECT_TYPE. */
const derivedObjectC& partOccurrenceOf(const sessionC& session, tag_t tag);

/* The instance records of a part, in creation order. */
std::vector<tag_t> instancesOf(const sessionC& session, tag_t part);
const instanceDataC& instanceData(const sessionC& session, tag_t instance);
/* The loaded part of an instance's file, NULL_TAG while it is not loaded or when its file was
   refused at load because it would make its part a component of itself. */
tag_t childPartOf(const sessionC& session, tag_t instance);
/* True when part is tree or lies in tree's tree (making tree a component of part would close
   a loop). */
bool treeContainsPart(const sessionC& session, tag_t tree, tag_t part);

/* The part a part occurrence shows (a root: its part), NULL_TAG while unloaded. */
tag_t prototypePartOf(const sessionC& session, tag_t partOccurrence);
/* The instance of a component (NULL_TAG for a root). */
tag_t instanceOfComponent(const sessionC& session, tag_t component);
/* The parent part occurrence (NULL_TAG for a root). */
tag_t parentOf(const sessionC& session, tag_t partOccurrence);
/* The part at the top of the part occurrence's tree. */
tag_t treePartOf(const sessionC& session, tag_t partOccurrence);
/* The root occurrence of a part that has components, NULL_TAG for one without. */
tag_t rootOccurrenceOf(const sessionC& session, tag_t part);
/* The components directly below a part occurrence, in the order of their instances. */
std::vector<tag_t> childrenOf(const sessionC& session, tag_t partOccurrence);
/* Every component of a part's tree, parents before children, at every level. */
std::vector<tag_t> componentsOfTree(const sessionC& session, tag_t part);

/* The placement of a part occurrence in its tree's part (a root: the identity), its origin in
   the tree part's unit; the size its part is shown at is placementInAssemblyUnits'. */
placementC absolutePlacement(const sessionC& session, tag_t partOccurrence);
/* The placement of an object or occurrence in the coordinates of the tree it is seen in. */
placementC placementOfObject(const sessionC& session, tag_t object);

/* True when the component or one of its ancestors is suppressed. */
bool isSuppressedInTree(const sessionC& session, tag_t partOccurrence);
/* True when the reference set of that name of the part shows the object ("Entire Part" every
   displayable object, "Empty" none; a set the part lacks shows the entire part). */
bool refsetShows(const sessionC& session, tag_t part, const std::string& refset, tag_t object);
/* The occurrence of a prototype object in a component, NULL_TAG when the component does not
   show it (suppressed, another part, not in its reference set). */
tag_t findOccurrence(const sessionC& session, tag_t partOccurrence, tag_t prototype);
/* The objects a component shows as occurrences, in the prototype's creation order. */
std::vector<tag_t> occurrencesShownBy(const sessionC& session, tag_t partOccurrence);
/* The prototype of an object occurrence, or the object itself. */
tag_t prototypeOf(const sessionC& session, tag_t object);
/* The part occurrence an object occurrence is seen through, NULL_TAG for other objects. */
tag_t partOccurrenceOfObject(const sessionC& session, tag_t object);

/* The components whose prototype is part: in the tree of parentPart, or anywhere in the
   session when parentPart is NULL_TAG. */
std::vector<tag_t> componentsOfPart(const sessionC& session, tag_t parentPart, tag_t part);
/* The occurrences of a prototype object in every loaded tree. */
std::vector<tag_t> occurrencesOfObject(const sessionC& session, tag_t prototype);

/* The path of a part occurrence (object NULL_TAG) or object from part's root; throws
   NX_ERR_INVALID_ARGUMENT when the object is not in part's tree. */
occurrencePathC pathOf(const sessionC& session, tag_t part, tag_t object);
/* The tag a path of part names now, NULL_TAG when any step of it is gone or the object is not
   shown. */
tag_t resolvePath(const sessionC& session, tag_t part, const occurrencePathC& path);
/* The part occurrence of a path and its prototype object (NULL_TAG for a path to a part
   occurrence), whatever the reference sets show; false when a step is gone. */
bool resolvePathParts(const sessionC& session, tag_t part, const occurrencePathC& path,
                      tag_t& partOccurrence, tag_t& object);

} // namespace nxstandin
