// The NX placement dialog (see NXPlaceDialog.h): the offer of reference sets, the NX dialog
// and its four handlers.

#include "placement/dialog/NXPlaceDialog.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/ugpart.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"

#include "model/meta/geometryValues.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/BlockStyler/BlockDialog.h"
#include "NXOpen/BlockStyler/Enumeration.h"
#include "NXOpen/BlockStyler/OrientationBlock.h"
#include "NXOpen/Callback.h"
#include "NXOpen/LoadOptions.h"
#include "NXOpen/NXException.h"
#include "NXOpen/NXMessageBox.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"

#include <exception>
#include <utility>

namespace {

// Source name that the creation warnings raised in this file carry, both those going through
// warnPlacement and the one raised directly in offerPiecePartSets.
constexpr const char* kPlacementEngine = "Placement engine";

// The text of the exception being handled.
mzComStringC placeDialogFailureText() {
    // The bare rethrow lets one function sort the exception for all the catch (...) blocks below.
    // It must be called from inside a handler: with no exception in flight, throw; ends the
    // process through std::terminate.
    try {
        throw;
    } catch (const std::exception& error) {
        return mzComStringC::fromUtf8(error.what());
    } catch (const errorC& error) {
        return error.userText();
    } catch (...) {
        // Anything that is neither a std::exception nor an errorC ends here, so an exception of a
        // foreign type does not escape from the handler that asked for its text.
        return mzComStringC("an unknown error");
    }
}

// The dialog file that option Interface/placementdialog names, environment references
// expanded.
mzComStringC placeDialogFile() {
    // The result of toString is dropped, so nothing is reported here. An unusable name shows up
    // only when createDialog hands it to NX.
    mzComStringC file;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("Interface"), mzComStringC("placementdialog"), mzComVariantC())
        .toString(&file);
    return KivoCadSystem::resolveEnvironment(file);
}

// The two texts are joined without a separator, so what has to bring its own trailing blank or
// opening quote. Some callers pass the rest of the sentence as reason, not a cause.
void warnPlacement(KivoCadXchg::warnLevel level, const char* what, const mzComStringC& reason) {
    MZ_CREATION_WARNING(level, kPlacementEngine, mzComStringC(what) + reason);
}

} // namespace

// Prepares everything the handlers need later: the file name, the offered names with one selected,
// then the dialog and its callbacks. Since failures are swallowed here, the object always counts
// as constructed and its destructor will run; callers learn the outcome from created().
NXPlaceDialog::NXPlaceDialog(mzComStringC partName, mzComStringC referenceSetName,
                             bool overridePositions)
    : m_partName(std::move(partName)), m_overridePositions(overridePositions) {
    MZ_TRACE_FRAME("NXPlaceDialog::NXPlaceDialog(partName,referenceSetName,overridePositions)");
    try {
        // Comes first because createDialog opens this file and initializeBlocks quotes its name in
        // error texts.
        m_dialogFile = placeDialogFile();
        if (referenceSetName.isEmpty()) {
            referenceSetName = mzComStringC("MODEL");
        }
        // Reads m_partName, which the initialiser list has already set. The names are only
        // collected here; initializeBlocks puts them into the block once the dialog runs.
        offerReferenceSets(referenceSetName);
        createDialog();
        registerHandlers();
    } catch (...) {
        // A dialog without its handlers would place nothing: the construction failed.
        warnPlacement(KivoCadXchg::warnLevelNotMade,
                      "Failed to create placement dialog! Reason: ", placeDialogFailureText());
        destroyDialog();
    }
}

NXPlaceDialog::~NXPlaceDialog() {
    destroyDialog();
}

// Serves both the failed constructor and the destructor, so it may run twice on one object.
// Setting m_dialog to null makes the second delete harmless and turns created() false; the block
// pointers were obtained from this dialog and are dropped with it.
void NXPlaceDialog::destroyDialog() {
    delete m_dialog;
    m_dialog = nullptr;
    m_referenceSetBlock = nullptr;
    m_orientationBlock = nullptr;
}

void NXPlaceDialog::offerReferenceSets(const mzComStringC& asked) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    m_referenceSetNames = parts->LoadOptions()->GetDefaultReferenceSets();
    NXOpen::BasePart* part = parts->FindObject(Str2NXStr(m_partName));
    // front() on an empty vector is undefined. Without default names the selection stays an empty
    // string at this point.
    if (!m_referenceSetNames.empty()) {
        m_referenceSet = m_referenceSetNames.front();
    }
    // A piece part keeps the default names as the head of its list, whereas the assembly branch
    // below replaces them altogether.
    if (isPiecePart(part)) {
        offerPiecePartSets(part, asked);
        return;
    }
    NXOpen::Assemblies::Component* root = part->ComponentAssembly()->RootComponent();
    m_referenceSetNames = {root->EntirePartRefsetName(), root->EmptyPartRefsetName()};
    m_referenceSet = m_referenceSetNames.front();
}

void NXPlaceDialog::offerPiecePartSets(NXOpen::BasePart* part, const mzComStringC& asked) {
    std::vector<NXOpen::ReferenceSet*> sets;
    try {
        // Only an NXException is absorbed here. It leaves sets empty, so the loop below adds
        // nothing and the search still runs over the default names. Other exceptions reach the
        // constructor's catch and cost the dialog.
        sets = part->GetAllReferenceSets();
    } catch (const NXOpen::NXException&) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, kPlacementEngine,
                            "Failed to retrieve reference set data from inserted part! Only "
                            "default reference sets are available for selection.");
    }
    for (NXOpen::ReferenceSet* set : sets) {
        m_referenceSetNames.push_back(set->Name());
    }
    // The first default name is selected already; the last match wins.
    selectMatching(1, asked);
}

// Compares in upper case and keeps the spelling of the list. With the names A, B, C, b, from = 1
// and asked "b", index 1 matches first and index 3 then replaces it, so "b" is selected. Without a
// match m_referenceSet keeps its earlier value.
void NXPlaceDialog::selectMatching(size_t from, const mzComStringC& asked) {
    const mzComStringC wanted = asked.toUpper();
    for (size_t i = from; i < m_referenceSetNames.size(); ++i) {
        if (NXStr2Str(m_referenceSetNames[i]).toUpper() == wanted) {
            m_referenceSet = m_referenceSetNames[i];
        }
    }
}

void NXPlaceDialog::createDialog() {
    m_dialog = NXOpen::UI::GetUI()->CreateDialog(Str2NXStr(m_dialogFile));
}

// The callbacks hold this object's address, so it must stay where it is while the dialog exists;
// the deleted copy operations in the class help to keep that so. m_dialog must not be null here.
void NXPlaceDialog::registerHandlers() {
    m_dialog->AddApplyHandler(NXOpen::make_callback(this, &NXPlaceDialog::apply_cb));
    m_dialog->AddUpdateHandler(NXOpen::make_callback(this, &NXPlaceDialog::update_cb));
    m_dialog->AddInitializeHandler(NXOpen::make_callback(this, &NXPlaceDialog::initialize_cb));
    m_dialog->AddDialogShownHandler(NXOpen::make_callback(this, &NXPlaceDialog::dialogShown_cb));
}

int NXPlaceDialog::Show() {
    MZ_TRACE_FRAME("NXPlaceDialog::Show()");
    // The constructor does not throw, so a failed creation is first noticed here by a caller that
    // did not ask created().
    if (m_dialog == nullptr) {
        warnPlacement(KivoCadXchg::warnLevelLost, "Failed to open placement dialog! Reason: ",
                      mzComStringC("the dialog was not created"));
        return -1;
    }
    try {
        return static_cast<int>(m_dialog->Show());
    } catch (...) {
        warnPlacement(KivoCadXchg::warnLevelLost,
                      "Failed to open placement dialog! Reason: ", placeDialogFailureText());
        return -1;
    }
}

void NXPlaceDialog::Show_NXPlaceDialog(mzComStringC partName) {
    MZ_TRACE_FRAME("NXPlaceDialog::Show_NXPlaceDialog(partName)");
    try {
        // The dialog lives on the stack, so the NX dialog is deleted when this function returns,
        // after Show has ended. The inserted component is not handed back to the caller.
        NXPlaceDialog dialog(std::move(partName), mzComStringC("MODEL"), false);
        if (!dialog.created()) {
            warnPlacement(KivoCadXchg::warnLevelLost, "Failed to show placement dialog! Reason: ",
                          mzComStringC("the dialog was not created"));
            return;
        }
        (void)dialog.Show();
    } catch (...) {
        warnPlacement(KivoCadXchg::warnLevelLost,
                      "Failed to show placement dialog! Reason: ", placeDialogFailureText());
    }
}

// ---- the handlers: no exception goes back into NX's dialog ----

void NXPlaceDialog::initialize_cb() {
    try {
        initializeBlocks();
    } catch (...) {
        // The blocks stay unknown: Update changes nothing and Apply refuses.
        warnPlacement(KivoCadXchg::warnLevelLost,
                      "Failed to initialize placement dialog! Reason: ", placeDialogFailureText());
        // initializeBlocks may fail at the second block after storing the first. Clearing both
        // avoids a half-initialised dialog in which only the reference set reacts.
        m_referenceSetBlock = nullptr;
        m_orientationBlock = nullptr;
    }
}

void NXPlaceDialog::initializeBlocks() {
    NXOpen::BlockStyler::CompositeBlock* top = m_dialog->TopBlock();
    top->SetLabel(Str2NXStr(zTR("Komponente hinzufügen")));
    // Start values for a manipulator that is never moved: update_cb then stores nothing, and Apply
    // uses these axes, X = (1,0,0) and Y = (0,1,0).
    m_origin = {0.0, 0.0, 0.0};
    m_xAxis = {1.0, 0.0, 0.0};
    m_yAxis = {0.0, 1.0, 0.0};
    // dynamic_cast gives null for a null pointer as well as for a block of another type, so the
    // one check below covers both.
    auto* enumeration =
        dynamic_cast<NXOpen::BlockStyler::Enumeration*>(top->FindBlock(NXOpen::NXString("enum0")));
    if (enumeration == nullptr) {
        throw errorC(mzComStringC("block \"enum0\" of '") + m_dialogFile + "' is no enumeration");
    }
    // The members go in before the value, because the value picks one of them.
    enumeration->SetEnumMembers(m_referenceSetNames);
    enumeration->SetValueAsString(m_referenceSet);
    enumeration->SetLabel(Str2NXStr(zTR("Reference Set")));
    // Stored only once the block is filled, since a non-null pointer tells the other handlers that
    // it is usable.
    m_referenceSetBlock = enumeration;
    auto* orientation = dynamic_cast<NXOpen::BlockStyler::SpecifyOrientation*>(
        top->FindBlock(NXOpen::NXString("manip0")));
    if (orientation == nullptr) {
        throw errorC(mzComStringC("block \"manip0\" of '") + m_dialogFile +
                     "' is no orientation block");
    }
    orientation->SetOrigin(m_origin);
    orientation->SetXAxis(m_xAxis);
    orientation->SetYAxis(m_yAxis);
    m_orientationBlock = orientation;
}

void NXPlaceDialog::dialogShown_cb() {
    try {
        // Null after a failed initialisation. Otherwise the selection is written once more, so
        // that the block shows the name Apply will use.
        if (m_referenceSetBlock != nullptr) {
            m_referenceSetBlock->GetProperties()->SetEnumAsString(NXOpen::NXString("Value"),
                                                                  m_referenceSet);
        }
    } catch (...) {
        // Fetched before the inner try: inside the inner catch the rethrow would yield the message
        // box's exception instead of the original one.
        const mzComStringC reason = placeDialogFailureText();
        try {
            (void)NXOpen::UI::GetUI()->NXMessageBox()->Show(NXOpen::NXString("Block Styler"),
                                                            NXOpen::NXMessageBox::DialogTypeError,
                                                            Str2NXStr(reason));
        } catch (...) {
            warnPlacement(KivoCadXchg::warnLevelLost,
                          "Failed to show placement dialog! Reason: ", reason);
        }
    }
}

int NXPlaceDialog::update_cb(NXOpen::BlockStyler::UIBlock* block) {
    try {
        // The null test matters after a failed initialisation: a null block would equal the null
        // m_referenceSetBlock and the next statement would dereference it. Changes to other blocks
        // fall through and answer 0.
        if (block != nullptr && block == m_referenceSetBlock) {
            m_referenceSet =
                m_referenceSetBlock->GetProperties()->GetEnumAsString(NXOpen::NXString("Value"));
        } else if (block != nullptr && block == m_orientationBlock) {
            m_origin = m_orientationBlock->Origin();
            m_xAxis = m_orientationBlock->XAxis();
            m_yAxis = m_orientationBlock->YAxis();
        }
        return 0;
    } catch (...) {
        warnPlacement(KivoCadXchg::warnLevelLost,
                      "Failed to update placement dialog! Reason: ", placeDialogFailureText());
        return 1;
    }
}

int NXPlaceDialog::apply_cb() {
    try {
        return insertAtManipulator();
    } catch (...) {
        warnPlacement(KivoCadXchg::warnLevelLost,
                      "Failed to insert the placed part! Reason: ", placeDialogFailureText());
        return 1;
    }
}

// 0 after inserting; 1 keeps the dialog open when nothing was inserted.
int NXPlaceDialog::insertAtManipulator() {
    // The pointer doubles as the sign that initializeBlocks reached its end, because it is the
    // last thing set there.
    if (m_orientationBlock == nullptr) {
        warnPlacement(KivoCadXchg::warnLevelLost, "Failed to insert the placed part! Reason: ",
                      mzComStringC("the dialog was not initialised"));
        return 1;
    }
    mat3x3d orientation;
    // Each axis fills one row of the matrix, not a column: an X axis of (0,1,0) makes row 0 read
    // 0, 1, 0.
    const NXOpen::Vector3d* axes[] = {&m_xAxis, &m_yAxis};
    for (int row = 0; row < 2; ++row) {
        orientation.m[row][0] = axes[row]->X;
        orientation.m[row][1] = axes[row]->Y;
        orientation.m[row][2] = axes[row]->Z;
    }
    const NXOpen::Point3d origin = m_orientationBlock->Origin();
    NXOpen::Assemblies::Component* component =
        insertComponent(m_partName, mzComStringC(), NXStr2Str(m_referenceSet),
                        vec3d(origin.X, origin.Y, origin.Z), orientation);
    if (component == nullptr) {
        warnPlacement(KivoCadXchg::warnLevelLost, "Failed to insert the placed part '",
                      m_partName + "' into the work part; the dialog stays open.");
        return 1;
    }
    // Recorded before the overrides are tried, so insertedComponent() reports the component even
    // if they fail. A later successful Apply overwrites it.
    m_insertedComponent = component;
    // Overrides are attempted only when asked for. Their failure merely warns and the answer stays
    // 0, because the component is already in the work part.
    if (m_overridePositions && !overrideComponentPositions(component)) {
        warnPlacement(KivoCadXchg::warnLevelDegraded,
                      "Failed to establish the position overrides of '",
                      m_partName + "'; the component is placed as it is.");
    }
    return 0;
}
