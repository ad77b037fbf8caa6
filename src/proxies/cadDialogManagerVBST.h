// cadDialogManagerVBST<I>: the catalogue's dialog manager, driven through its script object.
#pragma once

#include "proxies/cadDialogManagerC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction (made without one, it binds the
/// running object "iface.cadassistdlgmgr", or nothing when none runs: every call then fails
/// with the runtime's "Call on NULL object"); forwards by name, reading results strictly
/// (failures throw by the failure rule of script calls). The created dialogs are always new
/// wrappers; an answer without an object gives a null dialog without error. The names keep
/// the answer's order, each element converted to text (empty when it has no text form). Runs
/// on the calling thread.
template <class I> class cadDialogManagerVBST : public I {
public:
    cadDialogManagerVBST() : m_script(mzIDispatchC::getObject("iface.cadassistdlgmgr", 0)) {}
    explicit cadDialogManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t GetCountDialogs() override { return forwardCall<int32_t>(m_script, "GetCountDialogs"); }
    textListT GetDialogNames() override {
        return arrayToTextList(forwardCall<mzComVariantArrayC>(m_script, "GetDialogNames"));
    }
    bool HasDialog(mzComStringC name) override {
        return forwardCall<bool>(m_script, "HasDialog", name);
    }
    ProxyPtrT<cadDialogC> CreateDialog(mzComStringC name) override {
        return variantToDialog(forwardCall<mzComVariantC>(m_script, "CreateDialog", name));
    }
    ProxyPtrT<cadDialogC> CreateToolDialog(mzComStringC name) override {
        return variantToDialog(forwardCall<mzComVariantC>(m_script, "CreateToolDialog", name));
    }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
