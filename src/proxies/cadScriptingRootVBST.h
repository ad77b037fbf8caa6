// cadScriptingRootVBST<I>: the scripting root that stands for a script object of the catalogue.
#pragma once

#include "proxies/cadScriptingRootC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state.
template <class I> class cadScriptingRootVBST : public I {
public:
    explicit cadScriptingRootVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
