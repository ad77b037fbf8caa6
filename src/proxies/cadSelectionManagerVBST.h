// cadSelectionManagerVBST<I>: the selection manager that stands for a script object of the
// catalogue.
#pragma once

#include "proxies/cadSelectionManagerC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state.
template <class I> class cadSelectionManagerVBST : public I {
public:
    explicit cadSelectionManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
