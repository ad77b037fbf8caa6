// NX's own placement of a catalogue part (see nativePlacement.h).

#include "placement/native/nativePlacement.h"

#include "placement/native/macroPlacement.h"

#include "placement/dialog/NXPlaceDialog.h"
#include "placement/nxPlacementManager.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugattributes.h"
#include "vormlib/ugcomponents.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugrefset.h"
#include "vormlib/ugtools.h"

#include "link/globalOptionsC.h"
#include "link/resourceText.h"

#include "proxies/cadExceptionC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/MenuBar/MenuButton.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/UI.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <exception>
#include <string>
#include <utility>

namespace {

// Places a catalogue part in an NX assembly, either through a placement dialog or by playing a
// macro. nativePlacement turns down impossible cases first, then takes a placementHoldC and lets
// placeHeld open the part and choose the route. The dialog route ends inside that call, and the
// hold's destructor frees the user interface. The macro route passes the hold on through
// g_macroPlacementHeld, and placementStateCallback ends it at state 3. The place manager carries
// the part name and the flexible flag across to that callback.
constexpr int kPlacementDoneState = 3;
// The placement dialog's answer when it could not be made or shown.
constexpr int kPlaceDialogFailed = -1;

placeDialogShowT& placeDialogShow() {
    // A function-local static is built at first use, so setPlaceDialogShow works regardless of the
    // order in which source files are initialised. While it is empty, the real NX dialog is shown.
    static placeDialogShowT show;
    return show;
}

// Whether the lock of a playing macro's placement is held for its state callback.
bool g_macroPlacementHeld = false;

mzComStringC vormnxOption(const char* section, const char* key) {
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC(section), mzComStringC(key), mzComVariantC(mzComStringC("")))
        .toString(&text);
    return text;
}

// NX's assemblies application toggle reads 1 while the application is off.
bool assemblyApplicationOff() {
    NXOpen::MenuBar::MenuButton* button = NXOpen::UI::GetUI()->MenuBarManager()->GetButtonFromName(
        NXOpen::NXString("UG_APP_ASSEMBLIES"));
    // A button NX does not know counts as the application being on, so its absence does not block
    // a placement.
    return button != nullptr && button->ToggleStatus() == 1;
}

// Answers 1 so that a caller can return the refusal directly. It belongs before a placementHoldC
// exists, as it neither unlocks nor notifies the place manager.
uint32_t refusePlacement(const char* logText, const mzComStringC& errorText, mzComStringC& errors) {
    MZ_LOG_TRACE(logText);
    errors += errorText;
    (void)UF_PART_cleanup(1);
    return 1;
}

// Rethrows the exception being handled to find its type, so it may be called only from inside a
// catch block; with no active exception the bare throw ends the program. The specific types stand
// before std::exception so that their own text is used.
mzComStringC currentExceptionText() {
    try {
        throw;
    } catch (const KivoCadProxies::cadExceptionC& error) {
        return error.getDescription();
    } catch (const NXOpen::NXException& error) {
        return mzComStringC::fromUtf8(error.Message());
    } catch (const std::exception& error) {
        return mzComStringC::fromUtf8(error.what());
    } catch (...) {
        return mzComStringC("an unknown error");
    }
}

// The catalogue's buttons greyed out and its place-manager dialog locked while the placement
// runs; handed back when it ends, or kept for the state callback of a playing macro.
class placementHoldC {
public:
    // If LockUI throws, the object was never fully built and its destructor does not run; the
    // buttons already greyed out are then handed back by the outer catch block of nativePlacement.
    explicit placementHoldC(nxPlacementManager& manager) : m_manager(manager) {
        setCatalogButtonsSensitivity(1);
        m_held = true;
        (void)m_manager.LockUI();
    }
    placementHoldC(const placementHoldC&) = delete;
    placementHoldC& operator=(const placementHoldC&) = delete;
    ~placementHoldC() { release(); }

    void release() {
        if (!m_held) {
            return;
        }
        // Cleared before the work starts, so that the destructor after fail() finds nothing left
        // to do. Errors from the unlocking are logged and not passed on, since release also runs
        // in the destructor, where an escaping exception would end the program.
        m_held = false;
        setCatalogButtonsSensitivity(0);
        try {
            (void)m_manager.UnlockUI();
        } catch (...) {
            MZ_LOG_ERROR(mzComStringC("The place manager could not be unlocked: ") +
                         currentExceptionText());
        }
    }
    /// Released, and the place manager told the placement failed.
    void fail() {
        release();
        try {
            (void)m_manager.NotifyPlacementFinished(0);
        } catch (...) {
            MZ_LOG_ERROR(mzComStringC("The place manager could not be told of the failure: ") +
                         currentExceptionText());
        }
    }
    /// The state callback releases the hold when the macro is done.
    void handToStateCallback() {
        // With m_held off, the destructor leaves the lock and the greyed buttons in place; the
        // global flag tells finishMacroPlacement that an unlock is owed.
        m_held = false;
        g_macroPlacementHeld = true;
    }

private:
    nxPlacementManager& m_manager;
    bool m_held = false;
};

uint32_t placeByMacro(placementHoldC& hold, const mzComStringC& partName,
                      const mzComStringC& macroTemplate, mzComStringC& errors) {
    const int teamcenter = isTCActive();
    if (placeDocumentWithMacro(mzComPathC(partName), mzComPathC(macroTemplate), teamcenter,
                               errors) == 0) {
        hold.fail();
        return 1;
    }
    // Registered only now: a macro that never played has no state change to finish.
    (void)UF_UI_register_change_state_fn(&placementStateCallback, "");
    hold.handToStateCallback();
    return 0;
}

// The reference set of a piece part: the document's default one; "" for NX's choice.
mzComStringC dialogReferenceSet(metaObjectC& document, const mzComStringC& partName) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* part = nullptr;
    try {
        part = parts->FindObject(Str2NXStr(partName));
    } catch (const NXOpen::NXException&) {
        // FindObject throws for a name it cannot find, and the work part is then examined in its
        // place.
        part = parts->BaseWork();
    }
    if (part == nullptr || !isPiecePart(part) || document.hasNode() == 0) {
        return mzComStringC();
    }
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    return getDefaultRefSet(settings);
}

// NX's placement dialog for the part, or the one a caller set in its place.
int showPlaceDialog(const mzComStringC& partName, const mzComStringC& referenceSet, bool flexible) {
    if (placeDialogShow()) {
        return placeDialogShow()(partName, referenceSet, flexible);
    }
    NXPlaceDialog dialog(partName, referenceSet, flexible);
    return dialog.Show();
}

uint32_t placeByDialog(placementHoldC& hold, nxPlacementManager& manager, metaObjectC& document,
                       const mzComStringC& partName, mzComStringC& errors) {
    const mzComStringC referenceSet = dialogReferenceSet(document, partName);
    const int response =
        showPlaceDialog(partName, referenceSet, manager.m_createFlexibleAssemblies);
    // The answer splits three ways: -1 is a failure and returns 1; 1 and 2 are reported to the
    // manager as not placed; any other answer, such as 3, as placed. The last two groups both
    // return 0, and the hold is still in force during their notification, unlike in fail().
    if (response == kPlaceDialogFailed) {
        MZ_LOG_ERROR(mzComStringC("The NX placement dialog could not be shown for '") + partName +
                     "'");
        errors +=
            mzComStringC("The NX placement dialog could not be shown for '") + partName + "'.";
        hold.fail();
        return 1;
    }
    (void)manager.NotifyPlacementFinished(response != 1 && response != 2 ? 1 : 0);
    return 0;
}

uint32_t placeHeld(placementHoldC& hold, nxPlacementManager& manager, metaObjectC& document,
                   const mzComStringC& partName, mzComStringC& errors) {
    tag_t part = NULL_TAG;
    if (condOpenPart(partName, mzComStringC(), 0, part) < 1) {
        MZ_LOG_TRACE(mzComStringC("Unable to find placement part '") + partName + "'");
        errors += mzComStringC("'") + partName +
                  "': " + KivoCadComm::translateResourceText(mzComStringC("Msg_placement_025"));
        hold.fail();
        (void)UF_PART_cleanup(1);
        return 1;
    }
    const int32_t simpleDialog = vormnxOption("Placement", "PL_UseSimplePlacementDialog").toInt();
    // Set anew for each placement and before the route is chosen: placeByDialog passes the flag to
    // the dialog, and finishMacroPlacement reads it later together with the part name stored
    // below.
    manager.m_createFlexibleAssemblies =
        readCreationOptions(document)
            .getSettings()
            .getSetting(mzComStringC("CreateFlexibleAssemblies"), 0)
            .getValueInt(0) == 1;
    manager.m_placedPartFileName = partName;
    const mzComStringC macroTemplate =
        KivoCadSystem::resolveEnvironment(vormnxOption("Interface", "placementmacro"));
    // The macro needs all three: the simple dialog not asked for, a template named, and its file
    // present. With the option at 1, or a configured template whose file is missing, the dialog is
    // used and no error is raised.
    if (simpleDialog == 0 && !macroTemplate.isEmpty() && mzComPathC(macroTemplate).exists()) {
        return placeByMacro(hold, partName, macroTemplate, errors);
    }
    return placeByDialog(hold, manager, document, partName, errors);
}

// The last occurrence of the placed part in the work part gets position overrides.
void overridePlacedComponent(const mzComStringC& partName) {
    tag_t part = NULL_TAG;
    if (condOpenPart(partName, mzComStringC(), 0, part) < 1 || part == NULL_TAG) {
        return;
    }
    tag_t* occurrences = nullptr;
    const int count = UF_ASSEM_ask_occs_of_part(UF_ASSEM_ask_work_part(), part, &occurrences);
    // The index count - 1 is valid only for a non-empty list; with three occurrences it is 2.
    if (count > 0) {
        auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(
            NXOpen::NXObjectManager::Get(occurrences[count - 1]));
        (void)overrideComponentPositions(component);
        (void)UF_CALL(UF_MODL_update());
    }
    if (occurrences != nullptr) {
        UF_free(occurrences);
    }
}

// State 3: the flexible placement's overrides, the place manager unlocked and told success;
// the buttons and the callback's registration are handed back also when a step fails.
void finishMacroPlacement(nxPlacementManager* manager) {
    try {
        // Comes before the part name is cleared, because the overrides look the part up by it.
        if (manager != nullptr && manager->m_createFlexibleAssemblies) {
            overridePlacedComponent(manager->m_placedPartFileName);
        }
        if (manager != nullptr) {
            manager->m_placedPartFileName = mzComStringC();
            // The flag is cleared in the same step that reads it, so an exception from UnlockUI
            // cannot lead to a second unlock later. If it was off, no lock is owed and only the
            // notification is sent.
            if (std::exchange(g_macroPlacementHeld, false)) {
                (void)manager->UnlockUI();
            }
            (void)manager->NotifyPlacementFinished(1);
        }
    } catch (...) {
        MZ_LOG_ERROR(mzComStringC("The end of the placement macro failed: ") +
                     currentExceptionText());
    }
    g_macroPlacementHeld = false;
    setCatalogButtonsSensitivity(0);
    (void)UF_UI_register_change_state_fn(nullptr, "");
}

} // namespace

uint32_t nativePlacement(const m3dDocumentC& document, const mzComStringC& partName,
                         mzComStringC& errors) {
    MZ_TRACE_FRAME("nativePlacement(document,partName,errors)");
    if (assemblyApplicationOff()) {
        return refusePlacement("No placement possible outside of assembly mode.",
                               mzComStringC("No placement possible outside of assembly mode."),
                               errors);
    }
    if (isInCatalogueComponent(UF_ASSEM_ask_work_occurrence())) {
        return refusePlacement(
            "Selected components are parts of a catalog assembly and may not be modified.",
            KivoCadComm::translateResourceText(mzComStringC("Msg_placement_050")), errors);
    }
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    if (!manager) {
        return refusePlacement("No placement manager runs.",
                               mzComStringC("No placement manager runs."), errors);
    }
    // The document is a view of the catalogue's tree; reading its options may add them to it.
    metaObjectC& object = const_cast<m3dDocumentC&>(document).object();
    // Two levels are needed: the inner block can still reach hold and call fail(), while the outer
    // one catches an exception from building hold, when there is nothing to call fail() on.
    try {
        placementHoldC hold(*manager);
        try {
            return placeHeld(hold, *manager, object, partName, errors);
        } catch (...) {
            errors += mzComStringC("The placement of '") + partName +
                      "' failed: " + currentExceptionText();
            hold.fail();
            return 1;
        }
    } catch (...) {
        errors += mzComStringC("The placement of '") + partName +
                  "' could not begin: " + currentExceptionText();
        setCatalogButtonsSensitivity(0);
        return 1;
    }
}

int placementStateCallback(int state) {
    MZ_TRACE_FRAME("placementStateCallback(state)");
    // NX calls this function through a plain function pointer, so exceptions are caught and logged
    // here and do not travel into its frames.
    try {
        const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
        // For any state but 3 the lock is taken only if none is held yet, while the buttons are
        // greyed out each time. The flag is set after LockUI, so a call that throws does not leave
        // it on.
        if (state != kPlacementDoneState) {
            if (!g_macroPlacementHeld && manager) {
                (void)manager->LockUI();
                g_macroPlacementHeld = true;
            }
            setCatalogButtonsSensitivity(1);
            return 1;
        }
        finishMacroPlacement(manager.get());
    } catch (...) {
        MZ_LOG_ERROR(mzComStringC("The placement's state change failed: ") +
                     currentExceptionText());
    }
    return 1;
}

void setCatalogButtonsSensitivity(int sensitivity) {
    NXOpen::MenuBar::MenuBarManager* menuBar = NXOpen::UI::GetUI()->MenuBarManager();
    // The count has no upper bound; the first number without a button ends it, whether NX answers
    // null or throws. The buttons must therefore be numbered from 0 without gaps: with QTR_BTN0,
    // QTR_BTN1 and QTR_BTN3, the last one is not reached.
    for (int number = 0;; ++number) {
        try {
            NXOpen::MenuBar::MenuButton* button =
                menuBar->GetButtonFromName(NXOpen::NXString("QTR_BTN" + std::to_string(number)));
            if (button == nullptr) {
                return;
            }
            button->SetButtonSensitivity(sensitivity);
        } catch (const NXOpen::NXException&) {
            return;
        }
    }
}

// Passing an empty function brings the real NX dialog back.
void setPlaceDialogShow(placeDialogShowT show) {
    placeDialogShow() = std::move(show);
}
