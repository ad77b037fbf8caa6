// cadDialogVBST<I>: a dialog of the catalogue, driven through its script object.
#pragma once

#include "proxies/cadDialogC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by
/// name, reading results strictly (failures throw by the failure rule of script calls);
/// GetProperty answers the script's value unconverted. Runs on the calling thread.
template <class I> class cadDialogVBST : public I {
public:
    explicit cadDialogVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    bool CanLockUI() override { return forwardCall<bool>(m_script, "CanLockUI"); }
    int32_t LockUI() override { return forwardCall<int32_t>(m_script, "LockUI"); }
    int32_t UnlockUI() override { return forwardCall<int32_t>(m_script, "UnlockUI"); }
    bool CanShowModal() override { return forwardCall<bool>(m_script, "CanShowModal"); }
    bool CanShowModeless() override { return forwardCall<bool>(m_script, "CanShowModeless"); }
    bool IsConfiguring() override { return forwardCall<bool>(m_script, "IsConfiguring"); }
    int32_t BeginConfigure() override { return forwardCall<int32_t>(m_script, "BeginConfigure"); }
    int32_t EndConfigure() override { return forwardCall<int32_t>(m_script, "EndConfigure"); }
    mzComVariantC GetProperty(mzComStringC name) override {
        return forwardCall<mzComVariantC>(m_script, "GetProperty", name);
    }
    int32_t SetProperty(mzComStringC name, mzComVariantC value) override {
        return forwardCall<int32_t>(m_script, "SetProperty", name, value);
    }
    int32_t Show() override { return forwardCall<int32_t>(m_script, "Show"); }
    int32_t ShowModal() override { return forwardCall<int32_t>(m_script, "ShowModal"); }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
