// cadSelectionVBST<I>: a selection that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadSelectionC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state.
template <class I> class cadSelectionVBST : public I {
public:
    explicit cadSelectionVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
