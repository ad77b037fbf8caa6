// cadCommandManagerC: the adapter stubs of "RegisterCommand", "UnregisterCommand" and
// "HasCommand", the method table and the manager wrap.

#include "proxies/cadCommandManagerC.h"

#include "proxies/cadCommandManagerVBST.h"

#include <utility>

namespace KivoCadProxies {

namespace {

// The adapters of the rows that take the root and the command as variants: each is turned
// into an interface pointer by the wrapping form (a native object itself, else a new wrapper,
// null for an empty value), root first, and the operation of the same name is called.
int32_t registerCommand(cadCommandManagerC& self, const mzComVariantC& root,
                        const mzComVariantC& command) {
    ProxyPtrT<cadScriptingRootC> rootPointer = variantToScriptingRoot(root);
    return self.RegisterCommand(std::move(rootPointer), variantToCommand(command));
}

int32_t unregisterCommand(cadCommandManagerC& self, const mzComVariantC& root,
                          const mzComVariantC& command) {
    ProxyPtrT<cadScriptingRootC> rootPointer = variantToScriptingRoot(root);
    return self.UnregisterCommand(std::move(rootPointer), variantToCommand(command));
}

bool hasCommand(cadCommandManagerC& self, const mzComVariantC& root, const mzComStringC& name) {
    return self.HasCommand(variantToScriptingRoot(root), name);
}

} // namespace

const proxyClassInfo* cadCommandManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&registerCommand>                              ("RegisterCommand"),
        proxyMethod<&unregisterCommand>                            ("UnregisterCommand"),
        proxyMethod<&hasCommand>                                   ("HasCommand"),
        proxyMethod<&cadCommandManagerC::GetCommand>               ("GetCommand"),
        proxyMethod<&cadCommandManagerC::GetRegisteredCommandNames>("GetRegisteredCommandNames"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadCommandManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadCommandManagerC> wrapScriptObject<cadCommandManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadCommandManagerC, cadCommandManagerVBST<cadCommandManagerC>>(script);
}

} // namespace KivoCadProxies
