// One run of a catalogue command of the place-manager dialog: the command fetched anew from the
// root's command manager, its parameters set in order, executed, its results read.
#pragma once

#include "proxies/cadCommandC.h"
#include "proxies/cadScriptingRootC.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"

#include <cstdint>

namespace KivoCadXchg::internal {

/// Fetches the command at construction: throws KivoCadProxies::cadExceptionC "Place manager
/// not initialised" for a null root and "Unknown place-manager command '<name>'" when the
/// command manager answers none; errors of the scripting model pass unchanged. Released with
/// the object.
class placeCommandC {
public:
    placeCommandC(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root, const char* name);

    placeCommandC& set(const char* name, const mzComVariantC& value);
    /// Execute's integer answer.
    int32_t execute();
    /// The result (the empty value when the dialog gives none).
    mzComVariantC result(const char* name);
    /// The result read as an integer; 0 when missing or not convertible.
    int32_t intResult(const char* name);
    /// The result as text; empty when missing.
    mzComStringC textResult(const char* name);

private:
    ProxyPtrT<KivoCadProxies::cadCommandC> m_command;
};

/// Runs a command without parameters or results.
void runPlaceCommand(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root, const char* name);

} // namespace KivoCadXchg::internal
