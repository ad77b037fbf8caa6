// The command exchange with the place-manager dialog.

#include "placement/internal/placeCommand.h"

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadExceptionC.h"

namespace KivoCadXchg::internal {

// Wraps a single use of a place-manager command in a fixed call sequence: construct it by name,
// chain the parameters, execute it, then read results by name. Construction either leaves
// m_command set or throws, which is why the other methods use it without a null check.
placeCommandC::placeCommandC(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root,
                             const char* name) {
    if (!root) {
        throw KivoCadProxies::cadExceptionC(mzComStringC("Place manager not initialised"));
    }
    ProxyPtrT<KivoCadProxies::cadCommandManagerC> manager = root->GetCommandManager();
    if (manager) {
        m_command = manager->GetCommand(root, mzComStringC(name));
    }
    // m_command is null here in two cases: the root gave no command manager, or the manager gave
    // no command for the name. Both end in the same exception.
    if (!m_command) {
        throw KivoCadProxies::cadExceptionC(mzComStringC("Unknown place-manager command '") + name +
                                            "'");
    }
}

placeCommandC& placeCommandC::set(const char* name, const mzComVariantC& value) {
    (void)m_command->SetParameter(mzComStringC(name), value);
    return *this;
}

int32_t placeCommandC::execute() {
    return m_command->Execute();
}

mzComVariantC placeCommandC::result(const char* name) {
    return m_command->GetResult(mzComStringC(name));
}

int32_t placeCommandC::intResult(const char* name) {
    int32_t value = 0;
    // Any non-zero conversion status is answered with 0, so a caller cannot tell a missing result
    // from a real 0.
    if (result(name).toInt(&value) != 0) {
        return 0;
    }
    return value;
}

mzComStringC placeCommandC::textResult(const char* name) {
    mzComStringC text;
    if (result(name).toString(&text) != 0) {
        return mzComStringC();
    }
    return text;
}

void runPlaceCommand(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root, const char* name) {
    placeCommandC command(root, name);
    (void)command.execute();
}

} // namespace KivoCadXchg::internal
