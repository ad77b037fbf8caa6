// The catalogue's scripting from the plug-in: expressions evaluated by the communication
// service, script modules of the script manager, and the static texts of the plug-in's builders
// translated in the system's message domain.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadComm {

/// "iface.commservice"."EvalVBSExpression"(expression): 1 with its value in *result; 0 without
/// the service (nothing shown) or when the call failed (shown; *result untouched).
int32_t evalVBSExpression(const mzComStringC& expression, mzComVariantC* result);

/// The module of that name in the "Modules" of a new "qtrtools.scriptmanager"; empty when there
/// is none (a failed look-up is not shown).
mzIDispatchC getVBSModule(const mzComStringC& name);

/// "Modules"."Load"(source, name) inside a context scope, then the module of that name; empty
/// without a script manager or when "Load" answered 0 ("Item" is then not called).
mzIDispatchC loadVBSModule(const mzComStringC& source, const mzComStringC& name);

/// The message's translation in the domain "RurEvoZurido_md"; the message itself when there is
/// no translation. The message is UTF-8, as every literal of the program is.
mzComStringC translateStaticResourceText(const char* message);

/// Marks a literal that is handed to translateStaticResourceText later, from a table, so that
/// the list of the texts the program translates finds it where it is written; the literal.
constexpr const char* staticResourceLiteral(const char* text) {
    return text;
}

} // namespace KivoCadComm
