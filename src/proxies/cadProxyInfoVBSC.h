// cadProxyInfoVBSC: the cadProxyInfoC of a script object of the catalogue.
#pragma once

#include "proxies/cadProxyInfoC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state. Free-threaded:
/// calls from any thread run on that thread.
class cadProxyInfoVBSC final : public cadProxyInfoC {
public:
    explicit cadProxyInfoVBSC(const mzIDispatchC& script) : m_script(script) { setFreeThreaded(); }

    mzIDispatchC getScriptObject() override { return m_script; }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
