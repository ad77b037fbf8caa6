// The execution skeleton: the order of one placement from the lock to the notification.

#include "placement/executions/placementExecution.h"

#include "placement/nxPlacementManager.h"
#include "placement/patterns/placementPatterns.h"

#include "vormlib/nxDialogs.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugrefset.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "buildercommon/readCreationOptions.h"

#include "link/globalOptionsC.h"
#include "link/resourceText.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Session.h"
#include "NXOpen/Update.h"
#include "uf_modl.h"
#include "uf_part.h"

#include <vector>

namespace PlacementStrategies {

namespace {

// Drives one placement: run() locks the UI, selectAndPlace() gets the picks, placeAll() opens a
// constraint session if the variant uses a positioner, and placeWithScopes() calls the variant's
// placeTarget for the picks in turn. A result of 0 or 1 travels back up to run(), which unlocks,
// clears the selection and notifies the manager. The steps share state through members: m_manager,
// m_network and m_backup are filled on the way down, and m_closed tells placeAll() whether close()
// got to its end.
constexpr const char* kCreateConstraintsMark = "Create Constraints";

int32_t vormnxPlacementOption(const char* key) {
    int32_t value = 0;
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("Placement"), mzComStringC(key), mzComVariantC(mzComStringC("0")))
        .toString(&text);
    // An option that is not set reads as the default text "0", so it counts as off.
    value = text.toInt();
    return value;
}

NXOpen::BasePart* workPart() {
    return NXOpen::Session::GetSession()->Parts()->BaseWork();
}

// The positioner's constraint mode of one execution: begun with the network, and on a way out
// that did not close (a failure, an aborted question, an exception) ended again, so that NX is
// not left in the middle of a constraint session.
class positionerSessionC {
public:
    positionerSessionC(NXOpen::Positioning::ComponentPositioner* positioner, int mark)
        : m_positioner(positioner), m_mark(mark) {
        // Anything left in the network is cleared first; the new network is then established
        // inside the constraint mode just begun.
        m_positioner->ClearNetwork();
        m_positioner->BeginAssemblyConstraints();
        m_network = m_positioner->EstablishNetwork();
        m_network->SetMoveObjectsState(true);
    }
    ~positionerSessionC() {
        if (m_closed) {
            return;
        }
        // The destructor may run while another exception is unwinding, and a second one leaving it
        // would end the program.
        try {
            m_positioner->ClearNetwork();
            m_positioner->EndAssemblyConstraints();
            // 0 means that the variant set no mark, so there is none to delete.
            if (m_mark != 0) {
                NXOpen::Session::GetSession()->DeleteUndoMark(m_mark, "");
            }
        } catch (...) {
            MZ_LOG_ERROR("The positioner's constraint session could not be ended");
        }
    }
    positionerSessionC(const positionerSessionC&) = delete;
    positionerSessionC& operator=(const positionerSessionC&) = delete;
    NXOpen::Positioning::Network* network() const { return m_network; }
    // To be called only once closePositioner() has ended the constraint mode, or the mode would
    // stay open.
    void closed() { m_closed = true; }

private:
    NXOpen::Positioning::ComponentPositioner* m_positioner;
    NXOpen::Positioning::Network* m_network = nullptr;
    int m_mark;
    bool m_closed = false;
};

} // namespace

mzComStringC placementText(const char* key) {
    return KivoCadComm::translateResourceText(mzComStringC(key));
}

// ---- target marks ------------------------------------------------------------------------------

targetMarksC::~targetMarksC() {
    // The newest mark is deleted first.
    for (int i = m_count - 1; i >= 0; --i) {
        (void)UF_CALL(UF_UNDO_delete_mark(m_marks[i], nullptr));
    }
}

// Holds two marks at most; a further call, or one that NX refuses, changes nothing. If the first
// call fails, the next successful one becomes the first mark.
void targetMarksC::set() {
    if (m_count < 2 &&
        UF_CALL(UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &m_marks[m_count])) == 0) {
        ++m_count;
    }
}

void targetMarksC::undoToFirst() {
    if (m_count > 0) {
        (void)UF_CALL(UF_UNDO_undo_to_mark(m_marks[0], nullptr));
        // The first mark itself survives the undo, so it can be undone to again and the destructor
        // still deletes it.
        m_count = 1; // later marks are gone with the undo
    }
}

void targetMarksC::undoToSecond() {
    // m_count stays 2, so the second mark can be returned to after several attempts in a row.
    if (m_count > 1) {
        (void)UF_CALL(UF_UNDO_undo_to_mark(m_marks[1], nullptr));
    }
}

// ---- the skeleton ------------------------------------------------------------------------------

executionC::executionC(tableStrategyC& strategy, const executionVariantS& variant,
                       KivoCadXchg::cadPlacementC& placement, mzComStringC& errors)
    : m_strategy(strategy), m_variant(variant), m_placement(placement), m_errors(errors) {}

uint32_t executionC::run() {
    MZ_TRACE_FRAME("Execute(placement, errors)");
    // This reference keeps the manager alive for the whole run, which the plain pointer in
    // m_manager relies on.
    const mzComObjPtrT<nxPlacementManager> hold = nxPlacementManager::Instance();
    if (!hold) {
        MZ_LOG_ERROR(mzComStringC("Execute of ") + m_variant.name + ": no placement manager");
        // Returned before the lock is taken, so there is nothing to unlock and no notification is
        // sent.
        return 1;
    }
    m_manager = hold.get();
    (void)m_manager->LockUI();
    uint32_t result = 1;
    try {
        result = selectAndPlace();
    } catch (...) {
        // An exception gets the same unlocking, clearing and notification as a normal end, with 0
        // for no success, before it is passed on.
        clearSelection(m_strategy.selectedObjects());
        (void)m_manager->UnlockUI();
        (void)m_manager->NotifyPlacementFinished(0);
        throw;
    }
    // A target that failed after others were skipped: the skipped ones are still told of.
    showPending();
    (void)m_manager->UnlockUI();
    // Success needs both a result of 0 and a placed target. If two targets are placed and the
    // third fails, the result is 1 and the notification says 0.
    clearSelection(m_strategy.selectedObjects());
    (void)m_manager->NotifyPlacementFinished(result == 0 && m_placed > 0 ? 1 : 0);
    return result;
}

uint32_t executionC::selectAndPlace() {
    if (m_variant.opensPartWithoutDisplay && UF_PART_ask_display_part() == NULL_TAG) {
        tag_t part = NULL_TAG;
        (void)condOpenPart(m_manager->GetCadPlacedDocumentFileName(), mzComStringC(), 0, part);
        // Opening the part is a normal end, but with nothing placed run() still notifies 0.
        return 0;
    }
    std::vector<int> filter(m_variant.filter.begin(), m_variant.filter.end());
    std::vector<PointObjS>& picks = m_strategy.selectedObjects();
    // Only the return value 1 ends the execution as a failure; an empty list of picks is a normal
    // end.
    if (createSelection(picks, filter, m_strategy.prompt()) == 1) {
        return 1;
    }
    if (picks.empty()) {
        return 0;
    }
    unhighlightSelection(picks);
    return placeAll();
}

uint32_t executionC::placeAll() {
    if (m_variant.setsCreateConstraintsMark) {
        m_createConstraintsMark = static_cast<int>(NXOpen::Session::GetSession()->SetUndoMark(
            NXOpen::Session::MarkVisibilityVisible, kCreateConstraintsMark));
    }
    if (!m_variant.usesPositioner) {
        return placeWithScopes();
    }
    m_positioner = workPart()->ComponentAssembly()->Positioner();
    // Declared before placeWithScopes() runs, so the session outlives the backup and the work part
    // scope in there. It gets its own copy of the mark, which closePositioner() later resets in
    // the member.
    positionerSessionC session(m_positioner, m_createConstraintsMark);
    m_network = session.network();
    const uint32_t result = placeWithScopes();
    // After a failed target or an aborted pattern question m_closed is still false, and the
    // session's destructor ends the constraint mode.
    if (m_closed) {
        session.closed();
    }
    return result;
}

void executionC::readDocumentState() {
    m_document = m_manager->GetM3dDocument();
    m_fileName = m_manager->GetCadPlacedDocumentFileName();
    metaObjectC node(m_document.getNodeHandle(), 0);
    m_documentIsPart = node.hasTag(mzComStringC("PART")) != 0;
    // Without a node there are no creation options: the reference set becomes MODEL, flexible
    // assemblies are off and the display name is left unset.
    if (node.hasNode() == 0) {
        m_defaultRefSet = mzComStringC("MODEL");
        m_manager->m_createFlexibleAssemblies = false;
        return;
    }
    mDocumentCreationOptionSettingsC settings = readCreationOptions(node).getSettings();
    m_displayName = settings.getSetting(mzComStringC("DisplayName"), 0).getValue().trimmed();
    // Only the value 1 turns flexible assemblies on; a missing setting reads as 0.
    m_manager->m_createFlexibleAssemblies =
        settings.getSetting(mzComStringC("CreateFlexibleAssemblies"), 0).getValueInt(0) == 1;
    m_defaultRefSet = getDefaultRefSet(settings);
}

uint32_t executionC::placeWithScopes() {
    readDocumentState();
    componentArrayStateBackup backup(nullptr);
    workPartSwitchC workPartScope;
    m_backup = &backup;
    // The locals go in reverse order, so m_backup is set to null before the backup it points to is
    // destroyed, also on an early return or an exception.
    struct dropBackupS {
        componentArrayStateBackup*& backup;
        ~dropBackupS() { backup = nullptr; }
    } dropBackup{m_backup};
    m_useDatums = m_variant.readsUseDatums && vormnxPlacementOption("PL_UseDatumsForMates") != 0;
    std::vector<PointObjS>& picks = m_strategy.selectedObjects();
    m_pattern = m_variant.checksPatterns ? checkForPatterns(&picks) : 0;
    if (m_pattern == -1) {
        MZ_LOG_TRACE("The pattern question was aborted");
        // This returns without close(), so an open constraint session is ended by its destructor,
        // and run() notifies 0 because nothing was placed.
        return 0;
    }
    // The copy is taken after the pattern check, which gets the list by pointer, and keeps the
    // loop steady should a target step change the selection.
    const std::vector<PointObjS> targets = picks;
    for (const PointObjS& pick : targets) {
        switch (m_variant.placeTarget(*this, pick)) {
        case targetE::Placed:
            ++m_placed;
            break;
        case targetE::Skipped:
            break;
        case targetE::Failed:
            // The first failure ends the loop: later picks are not tried and close() is not run.
            return 1;
        }
    }
    close();
    return 0;
}

void executionC::showPending() {
    if (!m_pending.isEmpty()) {
        showInfoMessage(m_pending);
        // Emptied once shown, so the call in run() after close() does not show the same text
        // again.
        m_pending = mzComStringC();
    }
}

void executionC::close() {
    showPending();
    if (m_variant.restoresSuppressionFirst) {
        // For these variants the suppression is restored before the network is solved and applied.
        m_backup->restoreSuppression();
    }
    if (m_positioner != nullptr) {
        closePositioner();
    }
    if (m_variant.updatesModelAtClose) {
        (void)UF_CALL(UF_MODL_update());
    }
    // Set last, so that an exception in one of the steps above leaves it false.
    m_closed = true;
}

void executionC::closePositioner() {
    if (m_variant.solvesAtClose) {
        (void)m_network->Solve();
    }
    m_network->ResetDisplay();
    // Has to come before ClearNetwork(), which drops the network that holds the solved positions.
    m_network->ApplyToModel();
    m_positioner->ClearNetwork();
    if (m_createConstraintsMark != 0) {
        NXOpen::Session* session = NXOpen::Session::GetSession();
        (void)session->UpdateManager()->DoUpdate(m_createConstraintsMark);
        // The update just done refers to this mark, so it can be deleted only now.
        session->DeleteUndoMark(m_createConstraintsMark, "");
        m_createConstraintsMark = 0;
    }
    m_positioner->EndAssemblyConstraints();
}

} // namespace PlacementStrategies
