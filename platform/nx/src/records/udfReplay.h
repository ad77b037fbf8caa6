// The geometry of user-defined features: a "UDF" feature whose definition names member features
// is the container of copies of them in the work part. The copies are made from the definition
// part's records: references to the definition's parents point at the new parents, the
// definition's expressions become expressions of the work part with the right-hand sides given,
// and the members' own geometry (sketch planes, points, curves, directions) is moved by the
// rigid map from the first planar parent's frame to its new parent's frame (so is a body a member
// keeps, an imported solid). A definition part of
// another unit than the work part keeps its physical size: its lengths (geometry and length
// expressions, not angles or plain numbers) are converted to the work part's unit, while the
// right-hand sides given for the definition's expressions are taken in the work part's unit.
#pragma once

#include "geom/featureEngine.h"
#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

// What a replay is made of: the definition's objects (tags of the definition part) and what
// replaces them in the work part.
struct udfReplayInputC {
    tag_t definitionPart = NULL_TAG;
    std::vector<tag_t> parents;
    std::vector<tag_t> newParents; // objects of the work part, one per parent
    std::vector<tag_t> expressions;
    std::vector<std::string> rightHandSides; // one per expression
    std::vector<tag_t> members;              // features of the definition part, in order
};

/* Copies the members into the work part as members of the container feature (its local id
   there): the definition's expressions under their names (a name the part has already gets
   the first free "_1", "_2" ...) with the right-hand sides given, the members' own objects
   moved by the rigid map, and each member as a feature the container builds. Sketches of the
   copies are placed from their dimensions' new values. Answers the local ids of the objects
   the container owns (the expressions and the objects copied for it). A reference to an object
   of the definition part that is no parent, no member and no object of a member throws
   NX_ERR_UDF_REPLAY_FAILED. */
std::vector<uint32_t> replayUdfMembers(sessionC& session, tag_t work, uint32_t container,
                                       const udfReplayInputC& input);

/* The build of a "UDF" feature: each of its member features built in turn on the bodies so
   far. A member that fails throws NX_ERR_UDF_REPLAY_FAILED naming it and the reason. */
void buildUdf(featureBuildC& build);

} // namespace nxstandin
