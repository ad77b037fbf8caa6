// UGNX::Command, the base of the plug-in's NX commands: the command's name and its declared
// parameter and result names sent to its command base when it is made, and the reads and
// writes of parameters and results its hook uses.
#pragma once

#include "proxy/commands/cadCommandImplT.h"

#include "proxies/cadCommandC.h"

#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIIDS.h"

#include <cstdint>
#include <initializer_list>
#include <span>

namespace KivoCadProxies::UGNX {

/// Scripts see the class "Command" (parent "cadCommandC", no rows of its own); its identities
/// are "Command" and "cadCommandC". Every concrete command supplies onClone (a new command of
/// its own class: same name and declared names, no values) and onExecute.
class Command : public cadCommandImplT<cadCommandC> {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

protected:
    /// SetName(name), then AddParameterName and AddResultName for each name in order; a failure
    /// of these (a command base the factory did not make among them) leaves the constructor.
    Command(const char16_t* name, std::initializer_list<const char16_t*> parameters,
            std::initializer_list<const char16_t*> results);
    Command(const char16_t* name, std::span<const char16_t* const> parameters,
            std::span<const char16_t* const> results);

    ProxyPtrT<cadCommandC> onClone() override = 0;
    uint32_t onExecute() override = 0;

    /// The parameter's value as the caller set it.
    mzComVariantC parameter(const char16_t* name);
    /// The parameter as a text; "" when it holds no text.
    mzComStringC textParameter(const char16_t* name);
    /// SetResult(name, value); a failure throws by the failure rule of script calls.
    void setResult(const char16_t* name, const mzComVariantC& value);
};

/// A new command of class T with one reference, as the managers and onClone make them.
template <class T> ProxyPtrT<cadCommandC> newCommand() {
    return ProxyPtrT<cadCommandC>(new T);
}

/// Makes the registrar of the "Command" script class (priority 80), once; it lives until the
/// module is unloaded. Called by the module's load-time initialisation.
void makeCommandLoadObjects();

} // namespace KivoCadProxies::UGNX
