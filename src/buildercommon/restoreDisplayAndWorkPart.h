// The display part and work occurrence a caller saves before it switches NX's display to another
// part for a while, and their restore on every way out of that switch.
#pragma once

#include "uf_defs.h"

/// A plain value: the part that was displayed and the occurrence that was the work occurrence
/// (NULL_TAG: the display part itself) before the switch, as UF_PART_ask_display_part and
/// UF_ASSEM_ask_work_occurrence answered them.
struct displayAndWorkPartS {
    tag_t displayPart = NULL_TAG;
    tag_t workOccurrence = NULL_TAG;
};

/// The pair NX holds now.
displayAndWorkPartS currentDisplayAndWorkPart();

/// Makes the saved part the display part, then the saved occurrence the work occurrence. Runs on
/// error paths: NX's status codes are ignored, nothing is logged and it never throws. NX's
/// thread only.
void restoreDisplayAndWorkPart(const displayAndWorkPartS& saved) noexcept;
