// Operations on components: adding a part file as a component, moving, removing, suppressing,
// switching reference sets, position overrides, replacing the part a component shows, the work
// occurrence, and reference sets of parts.
#pragma once

#include "assembly/assemblyPayloads.h"
#include "session/sessionC.h"

#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

// What AddComponent is given; layer -1 puts the component on the child's original layer (the
// work layer of the child part; the assembly's work layer while the child is not loaded), and
// the objects it shows keep their own layers.
struct newComponentC {
    std::string file;
    std::string refset; // "" = the child's default: "MODEL" when it has one, else "Entire Part"
    std::string name;   // "" = the child's file name without extension
    placementC placement;
    int layer = -1;
};

/* Adds an instance of the part file to the part and answers its component below the part's
   root. A missing or unreadable file gives a component of an unloaded part and a problem
   entry; a part that would contain itself throws NX_ERR_ASSEMBLY_CYCLE. */
tag_t addComponent(sessionC& session, tag_t part, const newComponentC& component,
                   std::vector<loadProblemC>& problems);

/* Puts a component at a placement in its tree's coordinates (its instance keeps the placement
   relative to its parent). The root cannot be moved. */
void placeComponent(sessionC& session, tag_t component, const placementC& absolute);
/* Applies move after the component's current placement. */
void moveComponent(sessionC& session, tag_t component, const placementC& move);
/* Deletes the component's instance with the constraints that refer to it and its place in
   component patterns. */
void removeComponent(sessionC& session, tag_t component);
void setSuppressed(sessionC& session, tag_t component, bool suppressed);
void establishPositionOverride(sessionC& session, tag_t component);
/* Makes the component show another part file at the same placement (loading it); a missing
   file throws NX_ERR_FILE_NOT_FOUND. */
void replaceComponentPart(sessionC& session, tag_t component, const std::string& file);

/* The reference set a component shows: "Entire Part", "Empty" or one of its part's sets;
   another name throws NX_ERR_REFSET_NOT_FOUND. */
void replaceReferenceSet(sessionC& session, tag_t component, const std::string& name);
/* The name a component shows (the root: "Entire Part"). */
std::string referenceSetOf(const sessionC& session, tag_t component);
/* "COMPONENT <name> <n>": n counts the components of that name in the tree, 1 first. */
std::string componentJournalIdentifier(const sessionC& session, tag_t component);
/* Closes the part, and with wholeTree the loaded parts of its tree; a modified one among them
   is refused (NX_ERR_PART_MODIFIED, nothing closed) unless closeModified. */
void closePartTree(sessionC& session, tag_t part, bool wholeTree, bool closeModified);
/* Saves the modified, writable parts of the part's tree (each once) with callback reason
   UF_save_component_reason; answers the parts that could not be written with their codes. */
std::vector<std::pair<tag_t, int>> saveComponentParts(sessionC& session, tag_t part);

/* Makes the part occurrence the work occurrence and its part the work part (the display part's
   root, or NULL_TAG: the display part itself). */
void setWorkOccurrence(sessionC& session, tag_t occurrence);
/* Makes part the work part; the work occurrence becomes its first occurrence in the display
   part's tree, or none. */
void setWorkPartInContext(sessionC& session, tag_t part);
/* The work occurrence while it is alive, else NULL_TAG. */
tag_t workOccurrence(const sessionC& session);
/* The occurrence in the work occurrence's tree of an object (or component) of the work part's
   own tree; the object itself when there is no work occurrence. */
tag_t occurrenceInWorkOccurrence(const sessionC& session, tag_t object);

// ---- reference sets ----

/* A new reference set (64) of the part; an empty name is allowed (named later); a name the part
   already has, or a reserved one, throws NX_ERR_REFSET_EXISTS. */
tag_t createReferenceSet(sessionC& session, tag_t part, const std::string& name,
                         const vec3T& origin, const mat3T& matrix,
                         const std::vector<tag_t>& members);
/* Refuses a name the set's part has for another set, or a reserved one. */
void checkReferenceSetName(const sessionC& session, tag_t refset, const std::string& name);
void addReferenceSetMembers(sessionC& session, tag_t refset, const std::vector<tag_t>& members);
void removeReferenceSetMembers(sessionC& session, tag_t refset, const std::vector<tag_t>& members);
/* The live members, in the set's order. */
std::vector<tag_t> referenceSetMembers(const sessionC& session, tag_t refset);
const refsetDataC& referenceSetData(const sessionC& session, tag_t refset);
/* The part's reference set of that name, NULL_TAG when none. */
tag_t findReferenceSet(const sessionC& session, tag_t part, const std::string& name);
/* The part's reference sets in creation order. */
std::vector<tag_t> referenceSetsOf(const sessionC& session, tag_t part);

} // namespace nxstandin
