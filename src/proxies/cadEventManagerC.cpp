// cadEventManagerC: the adapter stub of "RegisterEvent", the method table and the manager wrap.

#include "proxies/cadEventManagerC.h"

#include "proxies/cadEventManagerVBST.h"

namespace KivoCadProxies {

namespace {

// The event is taken strictly as a script object, then as this module's own event or a new
// wrapper around the foreign one.
int32_t registerEvent(cadEventManagerC& self, const mzComStringC& name, const mzIDispatchC& event) {
    return self.RegisterEvent(name, wrapScriptObject<cadEventC>(event));
}

} // namespace

const proxyClassInfo* cadEventManagerC::staticClassInfo() {
    using M = cadEventManagerC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&M::GetCountEvents>      ("GetCountEvents"),
        proxyMethod<&M::GetEvent>            ("GetEvent"),
        proxyMethod<&registerEvent>          ("RegisterEvent"),
        proxyMethod<&M::UnregisterEvent>     ("UnregisterEvent"),
        proxyMethod<&M::DisableEvent>        ("DisableEvent"),
        proxyMethod<&M::EnableEvent>         ("EnableEvent"),
        proxyMethod<&M::DisableAllEvents>    ("DisableAllEvents"),
        proxyMethod<&M::EnableAllEvents>     ("EnableAllEvents"),
        proxyMethod<&M::RegisterCadOptions>  ("RegisterCadOptions"),
        proxyMethod<&M::UnregisterCadOptions>("UnregisterCadOptions"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadEventManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadEventManagerC> wrapScriptObject<cadEventManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadEventManagerC, cadEventManagerVBST<cadEventManagerC>>(script);
}

ProxyPtrT<cadEventManagerC> variantToEventManager(const mzComVariantC& variant) {
    return variantToProxy<cadEventManagerC>(variant);
}

} // namespace KivoCadProxies
