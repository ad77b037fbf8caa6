// cadOptionManagerVBST<I>: the option manager that stands for a script object of the catalogue.
#pragma once

#include "proxies/cadOptionManagerC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state.
template <class I> class cadOptionManagerVBST : public I {
public:
    explicit cadOptionManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
