// The work-part switch: what it remembers, how it switches and how it restores.
#include "vormlib/workPartSwitchC.h"

#include "vormlib/ugtools.h"

#include "uf_assem.h"
#include "uf_part.h"

namespace {

tag_t currentWorkPart() {
    const tag_t occurrence = UF_ASSEM_ask_work_occurrence();
    return occurrence != NULL_TAG ? occurrence : UF_ASSEM_ask_work_part();
}

} // namespace

workPartSwitchC::workPartSwitchC() {
    MZ_LOG_TRACE("workPartSwitchC CTor");
    m_orgPart = currentWorkPart();
    MZ_LOG_TRACE("EOF workPartSwitch CTor");
}

workPartSwitchC::workPartSwitchC(tag_t wPart) {
    MZ_LOG_TRACE("workPartSwitchC CTor");
    m_orgPart = currentWorkPart();
    if (wPart != NULL_TAG && wPart != m_orgPart) {
        switchTo(wPart);
    }
    MZ_LOG_TRACE("EOF workPartSwitch CTor");
}

workPartSwitchC::~workPartSwitchC() {
    // Restoring runs on every way out of the scope, and nothing may leave a destructor: a
    // failed NX call is reported by its check, anything else is logged here.
    try {
        MZ_LOG_TRACE("workPartSwitchC DTor");
        restorePart();
        MZ_LOG_TRACE("EOF workPartSwitch DTor");
    } catch (...) {
        try {
            MZ_LOG_ERROR("workPartSwitchC DTor: the work part could not be restored");
        } catch (...) {
            // Not even the line could be written; the scope still ends quietly.
        }
    }
}

void workPartSwitchC::switchTo(tag_t wPart) {
    if (UF_ASSEM_part_is_descendant(UF_ASSEM_ask_work_part(), wPart)) {
        // NX's answers to these two switches are not examined: a refused switch leaves the work
        // part as it was, and the destructor sets it again.
        if (UF_ASSEM_is_occurrence(wPart)) {
            (void)UF_ASSEM_set_work_occurrence(wPart);
        } else {
            (void)UF_ASSEM_set_work_part(wPart);
        }
        return;
    }
    (void)UF_CALL_CARE(UF_PART_set_display_part(wPart));
}

void workPartSwitchC::restorePart() {
    UG_PUBLIC_FUNCTION("restorePart()", restoreBody());
}

void workPartSwitchC::restoreBody() {
    const tag_t orgPart = m_orgPart;
    if (orgPart == NULL_TAG) {
        return;
    }
    const bool isOccurrence = UF_ASSEM_is_occurrence(orgPart);
    const tag_t part = isOccurrence ? UF_ASSEM_ask_prototype_of_occ(orgPart) : orgPart;
    if (!UF_ASSEM_part_is_descendant(UF_PART_ask_display_part(), part)) {
        if (isOccurrence) {
            (void)UF_CALL_CARE(UF_PART_set_display_part(UF_ASSEM_ask_prototype_of_occ(orgPart)));
        } else {
            (void)UF_CALL_CARE(UF_PART_set_display_part(orgPart));
        }
        return;
    }
    if (!isOccurrence) {
        (void)UF_CALL_CARE(UF_ASSEM_set_work_part(orgPart));
        return;
    }
    // A refused work-occurrence switch falls back to showing the occurrence's part.
    if (UF_ASSEM_set_work_occurrence(orgPart) != 0) {
        (void)UF_CALL_CARE(UF_PART_set_display_part(UF_ASSEM_ask_prototype_of_occ(orgPart)));
    }
}
