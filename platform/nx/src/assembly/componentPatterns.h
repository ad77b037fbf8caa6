// Component patterns (components placed along a feature pattern from a base component) and
// clearance datasets (the bodies of a part and of its components).
#pragma once

#include "assembly/assemblyPayloads.h"
#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

/* A component pattern of the part's assembly over the base component: one new component at
   each shown instance of the feature pattern behind the referenced object (a pattern feature or
   instance set, or a feature, face or edge of one of its instances or bases, seen through an
   occurrence), placed as the base component is to the base instance (row, column). An object of
   no feature pattern gives a pattern without members; a base instance the pattern lacks throws
   NX_ERR_INVALID_ARGUMENT. */
tag_t createComponentPattern(sessionC& session, tag_t part, tag_t base, tag_t referenced,
                             int baseRow, int baseColumn);
const componentPatternDataC& componentPatternData(const sessionC& session, tag_t pattern);
/* The live members of a pattern, in the order they were made. */
std::vector<tag_t> patternMembers(const sessionC& session, tag_t pattern);
/* The part's component patterns; the ones a component is the base or a member of. */
std::vector<tag_t> componentPatternsOf(const sessionC& session, tag_t part);
std::vector<tag_t> patternsOfComponent(const sessionC& session, tag_t component);
/* Removes an instance from the patterns that hold it. */
void dropFromComponentPatterns(sessionC& session, tag_t instance);

/* A clearance dataset (907) of the part. */
tag_t createDataset(sessionC& session, tag_t part, const std::string& name);
/* The part's dataset of that name, NULL_TAG when none. */
tag_t findDataset(const sessionC& session, tag_t part, const std::string& name);
/* The bodies of the dataset's part and, as occurrences, of the components that show them. */
std::vector<tag_t> datasetBodies(const sessionC& session, tag_t dataset);

} // namespace nxstandin
