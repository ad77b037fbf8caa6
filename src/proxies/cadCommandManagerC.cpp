// cadCommandManagerC: the method table and the manager wrap.

#include "proxies/cadCommandManagerC.h"

#include "proxies/cadCommandManagerVBST.h"

namespace KivoCadProxies {

const proxyClassInfo* cadCommandManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadCommandManagerC::RegisterCommand>          ("RegisterCommand"),
        proxyMethod<&cadCommandManagerC::UnregisterCommand>        ("UnregisterCommand"),
        proxyMethod<&cadCommandManagerC::HasCommand>               ("HasCommand"),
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
