// The script-visible base of every placement strategy: the operations a strategy implements,
// its options dictionary and preselections, and the 19 script methods through which the
// catalogue's place-manager dialog lists, checks and runs it (class "cadPlacementStrategyC").
#pragma once

#include "placement/xchg/cadPlacementC.h"

#include "proxies/cadSelectionC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadXchg {

/// A placement strategy. Reference counted; lives as long as references to it exist (the
/// placement manager holds one, the dialog may hold more). Runs on the thread that calls in;
/// nothing locks. Every operation answers an unsigned status, 0 for success, and gives its
/// answer through its out-parameter; the script stubs turn a non-zero status into the script
/// error "Error in <method>" (source the method's name, code 1).
class cadPlacementStrategyC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// Creates the options dictionary ("scripting.dictionary"); when that fails the dictionary
    /// stays empty and every option call fails as a call on a null object.
    cadPlacementStrategyC();
    ~cadPlacementStrategyC() override;

    /// Option "Placement"/m_iconNameKey of the m_cadKey application, default
    /// ":/cadplacement/icons/place_action_24x24.png"; with an empty key the default text itself
    /// is the key, with no default.
    virtual uint32_t GetIconName(mzComStringC& out);
    /// Option "Placement"/m_iconPreviewNameKey, no default.
    virtual uint32_t GetIconPreviewName(mzComStringC& out);
    /// The display name (translated).
    virtual uint32_t GetName(mzComStringC& out) = 0;
    /// A fixed untranslated name of the placement method; the base answers GetName.
    virtual uint32_t GetInternalName(mzComStringC& out);
    /// "Exists"(name) of the dictionary, read as a boolean; false when the call failed.
    virtual uint32_t HasOption(const mzComStringC& name, bool& out);
    /// "RemoveAll"().
    virtual uint32_t ClearOptions();
    /// "Item"(name); the empty value when the call failed.
    virtual uint32_t GetOption(const mzComStringC& name, mzComVariantC& out);
    /// "Remove"(name) when the option exists, then "Add"(name, value).
    virtual uint32_t SetOption(const mzComStringC& name, const mzComVariantC& value);
    /// The description, a line feed, the text of the user interaction.
    virtual uint32_t GetDescription(mzComStringC& out) = 0;
    /// Flags (non-zero = yes); the base answers 0.
    virtual uint32_t GetDoExecuteImmediate(int32_t& out);
    virtual uint32_t GetCanExecuteRepeated(int32_t& out);
    /// Whether the strategy applies to the placement offered.
    virtual uint32_t Supports(cadPlacementC& placement, bool& out) = 0;
    /// Whether the strategy can start now.
    virtual uint32_t PrepareExecute(bool& out) = 0;
    /// Places; appends error texts to errors (never clears it).
    virtual uint32_t Execute(cadPlacementC& placement, mzComStringC& errors) = 0;
    /// Ends a run.
    virtual uint32_t EndExecute() = 0;

    uint32_t SetCadKey(const mzComStringC& value);
    uint32_t SetIconNameKey(const mzComStringC& value);
    uint32_t SetIconPreviewNameKey(const mzComStringC& value);

    /// The number of preselections.
    int32_t getPreselectionCount() const;
    /// One selection per preselection, in order (a native selection itself, else a wrapper).
    pageMemC<ProxyPtrT<KivoCadProxies::cadSelectionC>> getPreselectionList() const;

    /// The preselections as the script methods read and write them.
    const mzComVariantArrayC& preselections() const { return m_preselections; }
    void setPreselections(const mzComVariantArrayC& value) { m_preselections = value; }

private:
    mzComStringC m_cadKey;
    mzComStringC m_iconNameKey;
    mzComStringC m_iconPreviewNameKey;
    mzIDispatchC m_options;
    mzComVariantArrayC m_preselections;
};

} // namespace KivoCadXchg
