// cadCommandManagerC, the registry of the commands of one scripting root: commands are
// registered, removed, tested and fetched by name together with their root. The registry is a
// script object of the catalogue; the NX command managers derive from cadCommandManagerVBST.
#pragma once

#include "proxies/cadCommandC.h"
#include "proxies/cadScriptingRootC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The command manager interface. Abstract; no state.
class cadCommandManagerC : public proxyInterfaceT<cadCommandManagerC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t RegisterCommand(ProxyPtrT<cadScriptingRootC> root,
                                    ProxyPtrT<cadCommandC> command) = 0;
    virtual int32_t UnregisterCommand(ProxyPtrT<cadScriptingRootC> root,
                                      ProxyPtrT<cadCommandC> command) = 0;
    virtual bool HasCommand(ProxyPtrT<cadScriptingRootC> root, mzComStringC name) = 0;
    virtual ProxyPtrT<cadCommandC> GetCommand(ProxyPtrT<cadScriptingRootC> root,
                                              mzComStringC name) = 0;
    virtual textListT GetRegisteredCommandNames(ProxyPtrT<cadScriptingRootC> root) = 0;
};

/// Null for an empty script, a native manager itself, else a new cadCommandManagerVBST.
template <>
ProxyPtrT<cadCommandManagerC> wrapScriptObject<cadCommandManagerC>(const mzIDispatchC& script);

} // namespace KivoCadProxies
