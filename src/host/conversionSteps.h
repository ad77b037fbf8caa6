// Steps of a conversion that touch the model and NX's session: the target folder written into
// every document's creation options, and batch mode's tidying of the parts a conversion loaded.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <set>

/// Sets the creation setting "PoolPath" of the document and of every document below it
/// (creating the options, the setting and its value when missing) to target.
void setPoolPath(m3dDocumentC& document, const mzComStringC& target);

/// The tags of the parts NX has loaded now.
std::set<tag_t> loadedParts();
/// NX's display part, NULL_TAG when there is none.
tag_t displayPartTag();
/// Closes every part loaded now that is not in before (also when modified: the conversion made
/// it), never one of before, and makes displayBefore the display part again when it is still
/// loaded.
void closeNewParts(const std::set<tag_t>& before, tag_t displayBefore);
