// Associativity of the values builders are given: points made from point expressions,
// directions made from vector expressions, axes, planes and datums made from those, sketches
// placed by them, and the feature parameters taken from them are evaluated again at every update.
#pragma once

#include "geom/featureDataC.h"
#include "session/sessionC.h"

#include <string>

namespace nxstandin {

// Which value of a followed object a feature parameter takes.
enum class followedAspectE : uint32_t { Position = 0, Direction = 1 };

/* Makes the vector parameter key of the feature follow an object of its part (a point, or a
   direction, axis or plane): at every update the parameter takes the object's position or
   direction again. An object of another part (or none) is not followed. */
void followObject(const sessionC& session, tag_t part, featureDataC& feature,
                  const std::string& key, tag_t object, followedAspectE aspect);

/* The local id of an object when it lives in the part, 0 otherwise (what a smart object can
   follow). */
uint32_t followableId(const sessionC& session, tag_t part, tag_t object);

/* Whether a sketch placed on the record follows it: a smart plane or a datum plane. */
bool followablePlane(const objectRecordC& record);

/* Evaluates the followed objects of the part again, in the order they depend on each other
   (points, directions, axes and planes, datums, sketches, feature parameters); answers true
   when anything moved (the part's features must then be rebuilt). A source that no longer
   evaluates leaves its follower where it was. */
bool followSmartObjects(sessionC& session, tag_t part);

} // namespace nxstandin
