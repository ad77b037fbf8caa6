// The NX selection query callback: the masks of a base type, the pick through NX's selection
// dialogs with the UI lock put back, and the picked objects handed to the query.

#include "proxy/selection/SelectionCallback.h"

#include "proxy/selection/Selection.h"

#include "proxies/cadExceptionC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/messageDisplay.h"

#include "runtime/com/mzComAutoResource.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "buildercommon/nxText.h"

#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"

#include <string>

namespace KivoCadProxies::UGNX {

namespace {

using maskListT = std::vector<NXOpen::Selection::MaskTriple>;

// One row of the mask table: any of its words in the base type adds its triple. Constant data,
// so nothing runs at load.
struct maskRowS {
    const char* m_words[3]; // unused places are null
    int m_type;
    int m_subtype;
    int m_solidBodySubtype;
};

// clang-format off
constexpr maskRowS kMaskRows[] = {
    {{"component", "model", "part"}, 63, -1, 0},
    {{"face", nullptr, nullptr},     70, 2, 20},
    {{"edge", nullptr, nullptr},     70, 3, 1},
    {{"point", nullptr, nullptr},    2, 0, 0},
    {{"body", nullptr, nullptr},     70, 0, 0},
};
// clang-format on
constexpr maskRowS kAnythingRow = {{nullptr, nullptr, nullptr}, -1, -1, 0};

// Used as a lower bound, not as one exact answer: NXOpen numbers its "object selected" answers
// above Ok, while Back and Cancel lie below it.
constexpr int kResponseOk = NXOpen::Selection::ResponseOk;

NXOpen::Selection::MaskTriple maskOf(const maskRowS& row) {
    return {row.m_type, row.m_subtype, row.m_solidBodySubtype};
}

// A plain substring search with case: "face" is also found in "surface", but not in "Face". The
// first hit ends the search, so a row gives its triple once even when several of its words occur.
bool containsAnyOf(const std::string& text, const maskRowS& row) {
    for (const char* word : row.m_words) {
        // Unused places must be skipped first, since find needs a real string.
        if (word != nullptr && text.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Puts back the UI lock the pick found: a UI found unlocked is unlocked again when the pick
// ends, however it ends. The pick never takes the lock itself.
class uiLockRestoreC {
public:
    // The state is read here, so the guard has to exist before the dialog opens.
    uiLockRestoreC() : m_foundUnlocked(NXOpen::UI::GetUI()->AskLockStatus() == kUnlocked) {}
    ~uiLockRestoreC() {
        if (!m_foundUnlocked) {
            return;
        }
        // This also runs while an exception unwinds, where a second one leaving the destructor
        // would end the process; a failure is therefore only logged.
        try {
            NXOpen::UI::GetUI()->UnlockAccess();
        } catch (...) {
            MZ_LOG_ERROR("SelectionCallback: the UI could not be unlocked after the pick");
        }
    }
    // A copy would unlock the UI a second time, possibly while the first guard's pick is still
    // running.
    uiLockRestoreC(const uiLockRestoreC&) = delete;
    uiLockRestoreC& operator=(const uiLockRestoreC&) = delete;

private:
    static constexpr NXOpen::UI::LockStatus kUnlocked = NXOpen::UI::LockStatusUnlocked;
    bool m_foundUnlocked;
};

struct pickS {
    // The default is a cancelled pick, so a pickS that was never filled leads to "abort" in
    // execute.
    int m_response = NXOpen::Selection::ResponseCancel;
    std::vector<NXOpen::TaggedObject*> m_objects;
};

// NX's pick for one object (maximum 1 or less) or for several.
pickS pickObjects(const mzComStringC& help, const mzComStringC& prompt, int32_t maximum,
                  const maskListT& masks) {
    NXOpen::Selection* selection = NXOpen::UI::GetUI()->SelectionManager();
    const NXOpen::NXString message = Str2NXStr(help);
    const NXOpen::NXString title = Str2NXStr(prompt);
    const auto scope = NXOpen::Selection::SelectionScopeUseDefault;
    // The action clears NX's filter and enables just what the masks name, so the mask list alone
    // decides what can be picked.
    const auto action = NXOpen::Selection::SelectionActionClearAndEnableSpecific;
    pickS pick;
    if (maximum <= 1) {
        NXOpen::TaggedObject* object = nullptr;
        NXOpen::Point3d cursor; // not used: a selection carries its own point
        pick.m_response = selection->SelectTaggedObject(message, title, scope, action, false, false,
                                                        masks, &object, &cursor);
        // Both tests are needed: the pointer stays null when the dialog closes without a pick, and
        // a null must not reach the Selection constructor in execute.
        if (pick.m_response >= kResponseOk && object != nullptr) {
            pick.m_objects.push_back(object);
        }
        return pick;
    }
    // NX fills the vector itself; whether the response makes its contents count is decided in
    // execute.
    pick.m_response = selection->SelectTaggedObjects(message, title, scope, action, false, false,
                                                     masks, pick.m_objects);
    return pick;
}

} // namespace

// The triples follow the table, not the text: "edge,face" and "face,edge" both give (70, 2, 20)
// and then (70, 3, 1).
maskListT selectionMasksOf(const mzComStringC& baseType) {
    const std::string text = baseType.toUtf8();
    maskListT masks;
    for (const maskRowS& row : kMaskRows) {
        if (containsAnyOf(text, row)) {
            masks.push_back(maskOf(row));
        }
    }
    // An empty or unknown base type matches no row; the fallback keeps the list from being empty,
    // so the pick has a filter to enable.
    if (masks.empty()) {
        masks.push_back(maskOf(kAnythingRow));
    }
    return masks;
}

mzComStringC SelectionQueryCallbackImplC::execute(const ProxyPtrT<cadSelectionQueryC>& query,
                                                  const mzComVariantC& /*userData*/) {
    // Checked before the query, so without a work part even a missing query ends in "abort" and
    // not in the exception below.
    if (NXOpen::Session::GetSession()->Parts()->Work() == nullptr) {
        (void)KivoCadComm::displayMessage(zTR("Kein aktives Teil gefunden!"));
        return mzComStringC(u"abort");
    }
    if (!query) {
        throw cadExceptionC(mzComStringC(u"No selection query given"));
    }
    // Declared before the query is read, so its destructor also runs when one of the getters, the
    // pick or AddSelection throws.
    const uiLockRestoreC lock;
    const mzComStringC baseType = query->GetBaseType();
    const mzComStringC prompt = query->GetPromptText();
    const mzComStringC help = query->GetHelpText();
    const int32_t maximum = query->GetMaximumSelectionsRequired();
    pickS pick;
    // Only NX's own errors become a cancel here; other exceptions pass on to the caller, as do
    // errors from the getters above.
    try {
        pick = pickObjects(help, prompt, maximum, selectionMasksOf(baseType));
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Selection Proxy",
                            mzComStringC::fromUtf8(error.Message()));
        pick = pickS();
    }
    // An Ok without objects counts as a cancel too, so "end" tells the caller that at least one
    // object was handed over.
    if (pick.m_response < kResponseOk || pick.m_objects.empty()) {
        return mzComStringC(u"abort");
    }
    // If AddSelection throws partway, the loop stops with the earlier objects already handed to
    // the query.
    for (NXOpen::TaggedObject* object : pick.m_objects) {
        (void)query->AddSelection(ProxyPtrT<cadSelectionC>(new Selection(object)));
    }
    return mzComStringC(u"end");
}

SelectionCallback::SelectionCallback(const mzComStringC& /*baseType*/) {
    MZ_TRACE_FRAME("SelectionQueryCallback::ctor");
    // The strategy only stores the reference, so it does not matter that this object is still
    // under construction.
    m_strategy = std::make_unique<SelectionQueryCallbackImplC>(*this);
}

SelectionCallback::~SelectionCallback() {
    MZ_TRACE_FRAME("SelectionQueryCallback::dtor");
    // Released by hand so that the strategy goes inside the trace frame, while the owner it refers
    // to still has its members.
    m_strategy.reset();
}

const proxyClassInfo* SelectionCallback::staticClassInfo() {
    // Static like the record, which is built from this table and handed out by address for the
    // rest of the process.
    static const proxyMethodEntry kMethods[] = {proxyMethodEnd()};
    static const proxyClassInfo record =
        proxyClassRecord("SelectionCallback", proxyParents<cadSelectionQueryCallbackC>(), kMethods);
    return &record;
}

uint32_t SelectionCallback::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // Only this class's own identity is answered here; other identities are left to the base
    // class.
    if (iid == proxyClassIdentity<SelectionCallback>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadSelectionQueryCallbackC::QueryInterface(iid, out);
}

mzComStringC SelectionCallback::onExecute(ProxyPtrT<cadSelectionQueryC> query,
                                          mzComVariantC userData) {
    return KV_TRACED_HOOK("execute(pQuery, pUserData)", m_strategy->execute(query, userData));
}

} // namespace KivoCadProxies::UGNX
