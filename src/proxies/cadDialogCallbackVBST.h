// cadDialogCallbackVBST<I>: a dialog callback that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadDialogCallbackC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards OnNotify by name with
/// both objects as object values (holding no object when one is empty), reading the result
/// strictly as an integer (failures throw by the failure rule of script calls).
template <class I> class cadDialogCallbackVBST : public I {
public:
    explicit cadDialogCallbackVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t OnNotify(mzIDispatchC sender, mzIDispatchC argument) override {
        return forwardCall<int32_t>(m_script, "OnNotify", sender, argument);
    }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
