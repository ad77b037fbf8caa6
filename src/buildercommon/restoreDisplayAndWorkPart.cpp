// The restore of a saved display part and work occurrence (see restoreDisplayAndWorkPart.h).
#include "buildercommon/restoreDisplayAndWorkPart.h"

#include "uf_assem.h"
#include "uf_part.h"

displayAndWorkPartS currentDisplayAndWorkPart() {
    return displayAndWorkPartS{UF_PART_ask_display_part(), UF_ASSEM_ask_work_occurrence()};
}

void restoreDisplayAndWorkPart(const displayAndWorkPartS& saved) noexcept {
    // The display part first: setting it makes NX reset the work occurrence to it. NX's C
    // interface answers codes; anything else it might raise is dropped like a failed code.
    try {
        (void)UF_PART_set_display_part(saved.displayPart);
    } catch (...) {
    }
    try {
        (void)UF_ASSEM_set_work_occurrence(saved.workOccurrence);
    } catch (...) {
    }
}
