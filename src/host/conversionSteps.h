// Steps of a conversion that touch NX's session: batch mode's tidying of the parts a conversion
// loaded (the target folder goes into the documents through setPoolPath, readCreationOptions.h).
#pragma once

#include "uf_defs.h"

#include <set>

/// The tags of the parts NX has loaded now.
std::set<tag_t> loadedParts();
/// NX's display part, NULL_TAG when there is none.
tag_t displayPartTag();
/// Closes every part loaded now that is not in before (also when modified: the conversion made
/// it), never one of before, and makes displayBefore the display part again when it is still
/// loaded.
void closeNewParts(const std::set<tag_t>& before, tag_t displayBefore);
