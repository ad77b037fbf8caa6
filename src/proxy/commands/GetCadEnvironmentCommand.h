// UGNX::GetCadEnvironmentCommand, the command "GetCadEnvironment": the environment NX is in,
// as the catalogue decides which of its entries it offers.
#pragma once

#include "proxy/commands/Command.h"

namespace KivoCadProxies::UGNX {

/// No parameters; result "Environment", tested in this order: "APP" without an active document,
/// "PART" while the assemblies application is not active (toggle state 1 of
/// "UG_APP_ASSEMBLIES"), for a part or assembly "ASMREADONLY" when the first "MIdent" attribute
/// of its default representation is a non-empty text, else "ASM"; "DRAW" for a drawing (the
/// display part's current drawing sheet shown in place of its model), "APP" for anything else.
/// Answers 1; errors of the calls it makes leave it unchanged.
class GetCadEnvironmentCommand : public Command {
public:
    GetCadEnvironmentCommand();

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;
};

/// The environment word of the session's state, as the command answers it.
mzComStringC cadEnvironment();

} // namespace KivoCadProxies::UGNX
