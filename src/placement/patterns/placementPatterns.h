// Pattern fill: when picks lie on patterned features (a feature pattern, a feature of a
// container, an instance set), the user is asked once whether to fill the patterns with
// instances; the picks are then reduced to one per pattern, and after each remaining pick's
// component is placed a component pattern of it follows the feature pattern. Free functions on
// NX's user-interface thread.
#pragma once

#include "placement/selection/placementSelection.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace PlacementStrategies {

/// Finds the pattern of each solid edge or face pick and, at the first patterned pick, asks
/// the placement manager's AskFillPatternWithInstances. -1: the question was aborted (or could
/// not be shown); 0: no pick lies on a pattern or the user wants the picked positions only; in
/// both cases the picks are unchanged. 1: the picks now hold, in pick order, the first pick of
/// each pattern and every unpatterned solid edge or face pick (other picks are dropped). An NX
/// error while the picks are examined is a level-0 creation warning and answers 0 (picks
/// unchanged).
int checkForPatterns(std::vector<PointObjS>* selectedObjects);

/// Makes a component pattern of the component occurrence (in the work part's assembly) that
/// follows the feature pattern of the pick, its base instance taken from the names of the
/// pick's features, named after the occurrence. A component without children gets
/// defaultRefSet first. A pattern that places no member is deleted again (level-50 creation
/// warning). NX errors are level-0 creation warnings. Always 0.
int usePatterns(PointObjS pick, mzComStringC defaultRefSet, tag_t occurrence);

/// The base instance (row, column) a feature name tells for a feature whose kind is "Instance
/// Feature" (the container's name ending "[row][column]") or "INSTANCE" (its own name holding
/// "Instance[row,column]" or "Instance[row]" followed by more text); a name of another form
/// gives 0 for what it does not tell. False for any other kind (nothing set).
bool baseInstanceFromName(const mzComStringC& kind, const mzComStringC& name,
                          std::pair<int32_t, int32_t>& rowColumn);

} // namespace PlacementStrategies
