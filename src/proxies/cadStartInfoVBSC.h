// cadStartInfoVBSC: the cadStartInfoC of a script object of the catalogue.
#pragma once

#include "proxies/cadStartInfoC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; no other state. Free-threaded:
/// calls from any thread run on that thread.
class cadStartInfoVBSC final : public cadStartInfoC {
public:
    explicit cadStartInfoVBSC(const mzIDispatchC& script) : m_script(script) { setFreeThreaded(); }

    mzIDispatchC getScriptObject() override { return m_script; }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
