// The NX commands whose work is not built yet: "DisplayDocument", "ReplaceComponents" and
// "PlaceDocument" take their place in the catalogue's table with their parameter and result
// names, and every run fails.
#pragma once

#include "proxy/commands/Command.h"

#include <span>

namespace KivoCadProxies::UGNX {

/// The names of one pending command.
struct pendingCommandS {
    const char16_t* m_name;
    std::span<const char16_t* const> m_parameters;
    std::span<const char16_t* const> m_results;
};

/// Not built: Execute logs and fails cadExceptionC(-1, "NX", "Not built: " + the name), which
/// observers learn as "OnException". Clone gives a new command of the same names.
class pendingCommandC : public Command {
public:
    explicit pendingCommandC(const pendingCommandS& names);

protected:
    ProxyPtrT<cadCommandC> onClone() override;
    uint32_t onExecute() override;

private:
    pendingCommandS m_names;
};

ProxyPtrT<cadCommandC> newDisplayDocumentCommand();
ProxyPtrT<cadCommandC> newReplaceComponentsCommand();
ProxyPtrT<cadCommandC> newPlaceDocumentCommand();

} // namespace KivoCadProxies::UGNX
