// The native check-in: the catalogue's object "iface.cadnativecheckin", which checks an NX part
// in as a catalogue document, driven by name.
#pragma once

#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyConversions.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadProxies {

/// Binds the catalogue's check-in object when made (built by the object factory; empty when the
/// catalogue has none, and then every call fails). Every call follows the failure rule of
/// script calls (it throws). One caller at a time.
class cadNativeCheckinC {
public:
    cadNativeCheckinC();

    void BindToScriptingRoot(const ProxyPtrT<cadScriptingRootC>& root);
    void BindToCad(const mzComStringC& name);
    void SetCadDocumentName(const mzComStringC& name);
    void SetOutputFileName(const mzComStringC& name);
    void SetCustomParameters(const mzIDispatchC& parameters);
    /// The catalogue's answer, an integer (0 failed) or a boolean.
    bool Execute(bool interactive);
    textListT GetErrors();

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
