// The strategy base's own operations: the icon lookups in the option store, the options
// dictionary and the preselections. The script table is in cadPlacementStrategyC_script.cpp.

#include "placement/xchg/cadPlacementStrategyC.h"

#include "link/globalOptionsC.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

// Supplies the default behaviour of a strategy: icon names come from the option store, strategy
// options live in a scripting dictionary called by name, and both execution flags answer 0. The
// keys given to the Set methods steer the icon lookups, so they have to be set before an icon is
// asked for. Failed dictionary calls do not show in the status: the methods still answer 0, and a
// query gives false or an empty value. Preselections are stored as variants and turned into
// selections on each request.
constexpr const char* kStrategyOptionSection = "Placement";
constexpr const char* kDefaultIcon = ":/cadplacement/icons/place_action_24x24.png";

// The status of the text conversion is dropped, so a value that yields no text comes back as the
// empty string.
mzComStringC optionText(const mzComStringC& application, const mzComStringC& key,
                        const mzComVariantC& defaultValue) {
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(application)
        .getOption(mzComStringC(kStrategyOptionSection), key, defaultValue)
        .toString(&text);
    return text;
}

} // namespace

// Each strategy creates its own dictionary, so options set on one are not seen by another.
cadPlacementStrategyC::cadPlacementStrategyC()
    : m_options(mzIDispatchC::createObject("scripting.dictionary")) {}

cadPlacementStrategyC::~cadPlacementStrategyC() = default;

uint32_t cadPlacementStrategyC::GetIconName(mzComStringC& out) {
    MZ_TRACE_FRAME("GetIconName(pOutResult)");
    if (m_iconNameKey.isEmpty()) {
        out = optionText(m_cadKey, mzComStringC(kDefaultIcon), mzComVariantC());
        return 0;
    }
    out = optionText(m_cadKey, m_iconNameKey, mzComVariantC(mzComStringC(kDefaultIcon)));
    return 0;
}

uint32_t cadPlacementStrategyC::GetIconPreviewName(mzComStringC& out) {
    MZ_TRACE_FRAME("GetIconPreviewName(pOutResult)");
    out = optionText(m_cadKey, m_iconPreviewNameKey, mzComVariantC());
    return 0;
}

// The call is virtual and reaches the derived class's GetName. A strategy that needs a name
// independent of the display language must override this method.
uint32_t cadPlacementStrategyC::GetInternalName(mzComStringC& out) {
    return GetName(out);
}

uint32_t cadPlacementStrategyC::HasOption(const mzComStringC& name, bool& out) {
    MZ_TRACE_FRAME("HasOption(pOptionName, pOutResult)");
    bool exists = false;
    if (KivoCadComm::invoke(m_options, mzComStringC("Exists"), kDispatchMethod, &exists, name) !=
        0) {
        exists = false; // the failure stays the thread's last call exception
    }
    out = exists;
    return 0;
}

uint32_t cadPlacementStrategyC::ClearOptions() {
    // Only a place for the unused result. The call's status is dropped too, so the 0 returned
    // below does not prove that the dictionary was emptied.
    int32_t ignored = 0;
    (void)KivoCadComm::invoke(m_options, mzComStringC("RemoveAll"), kDispatchMethod, &ignored);
    return 0;
}

// A scripting dictionary adds a missing key with an empty item when its Item is read, so ask
// HasOption before this call, not after it, to learn whether an option was set.
uint32_t cadPlacementStrategyC::GetOption(const mzComStringC& name, mzComVariantC& out) {
    mzComVariantC value;
    if (KivoCadComm::invoke(m_options, mzComStringC("Item"), kDispatchMethod, &value, name) != 0) {
        value = mzComVariantC();
    }
    out = value;
    return 0;
}

uint32_t cadPlacementStrategyC::SetOption(const mzComStringC& name, const mzComVariantC& value) {
    bool exists = false;
    (void)HasOption(name, exists);
    int32_t ignored = 0;
    // "Add" fails on a key that is already present, so the old entry has to go first. Setting "a"
    // to 1 and then to 2 finds "a" on the second call, removes it and adds it again with 2.
    if (exists) {
        (void)KivoCadComm::invoke(m_options, mzComStringC("Remove"), kDispatchMethod, &ignored,
                                  name);
    }
    (void)KivoCadComm::invoke(m_options, mzComStringC("Add"), kDispatchMethod, &ignored, name,
                              value);
    return 0;
}

uint32_t cadPlacementStrategyC::GetDoExecuteImmediate(int32_t& out) {
    MZ_TRACE_FRAME("GetDoExecuteImmediate(pOutResult)");
    out = 0;
    return 0;
}

uint32_t cadPlacementStrategyC::GetCanExecuteRepeated(int32_t& out) {
    MZ_TRACE_FRAME("GetCanExecuteRepeated(pOutResult)");
    out = 0;
    return 0;
}

uint32_t cadPlacementStrategyC::SetCadKey(const mzComStringC& value) {
    MZ_TRACE_FRAME("SetCadKey(value)");
    m_cadKey = value;
    return 0;
}

uint32_t cadPlacementStrategyC::SetIconNameKey(const mzComStringC& value) {
    MZ_TRACE_FRAME("SetIconNameKey(value)");
    m_iconNameKey = value;
    return 0;
}

uint32_t cadPlacementStrategyC::SetIconPreviewNameKey(const mzComStringC& value) {
    MZ_TRACE_FRAME("SetIconPreviewNameKey(value)");
    m_iconPreviewNameKey = value;
    return 0;
}

int32_t cadPlacementStrategyC::getPreselectionCount() const {
    return m_preselections.count();
}

pageMemC<ProxyPtrT<KivoCadProxies::cadSelectionC>>
cadPlacementStrategyC::getPreselectionList() const {
    pageMemC<ProxyPtrT<KivoCadProxies::cadSelectionC>> list;
    const int32_t n = m_preselections.count();
    // Sized once and then filled by index, so entry i belongs to preselection i: three
    // preselections fill entries 0 to 2, and none gives an empty list.
    list.resize(static_cast<uint64_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        list.at(static_cast<uint64_t>(i)) = KivoCadProxies::variantToSelection(m_preselections[i]);
    }
    return list;
}

} // namespace KivoCadXchg
