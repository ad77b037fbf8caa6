// Evaluating selection rules in a part: the curves of a section, the points of hole positions,
// and the bodies, faces or edges of a collector.
#pragma once

#include "geom/geomPayloads.h"
#include "session/partStateC.h"

#include <vector>

namespace nxstandin {

/* Local ids of the curves the rules select, each once, in rule order. Objects that are gone
   are left out. */
std::vector<uint32_t> selectCurves(const partStateC& state, const std::vector<ruleC>& rules);

/* Local ids of the points the rules select. */
std::vector<uint32_t> selectPoints(const partStateC& state, const std::vector<ruleC>& rules);

/* Local ids of the bodies, faces and edges the rules select, each once, in rule order. */
std::vector<uint32_t> selectTopology(const partStateC& state, const std::vector<ruleC>& rules);

} // namespace nxstandin
