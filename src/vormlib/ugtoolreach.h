// The solids a subtracting feature's tool passes through beside its one target body (the body
// featureTargetBody names): NX's interference check of each other solid of the part against the
// tool, and one level-25 creation warning per solid it meets, which the feature leaves whole.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <functional>
#include <vector>

class ugPartC;

namespace NXOpen {
class Part;
}

/// The solid bodies of part but its target (featureTargetBody of part and ugPart; ugPart may be
/// null). Asked before the subtraction.
std::vector<tag_t> solidsBesideTargetBody(NXOpen::Part* part, const ugPartC* ugPart);

/// The solids of the list the tool body shares volume with.
std::vector<tag_t> solidsTheToolMeets(tag_t tool, const std::vector<tag_t>& solids);

/// The same for a tool made for the moment: an undo mark, the tool made by makeTool (NULL_TAG
/// when it makes none), the check, and the mark undone, so that the part is as it was. A tool
/// that fails to be made is only traced and meets nothing.
std::vector<tag_t> solidsMetForAMoment(const std::function<tag_t()>& makeTool,
                                       const std::vector<tag_t>& solids);

/// The same for several tools made together for the moment (the copies of a patterned feature's
/// tool): each solid of the list that one of them shares volume with, once, in the list's order.
std::vector<tag_t> solidsMetByToolsForAMoment(const std::function<std::vector<tag_t>()>& makeTools,
                                              const std::vector<tag_t>& solids);

/// One level-25 creation warning from source per solid of met: "the cut's tool passes through
/// the solid of <name> at <box>, which it leaves whole: ..." with place on the next line. The
/// solid is named by the feature of the model that made it or brought it in (a FOEFEAT) when
/// ugPart records it (ugPart may be null), else by NX's name of its first feature; its box is
/// given in the part's unit (mm or in).
void warnSolidsLeftWhole(const ugPartC* ugPart, const mzComStringC& source,
                         const std::vector<tag_t>& met, const mzComStringC& place);
