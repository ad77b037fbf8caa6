// cadEventC: the method table and the event wrap.

#include "proxies/cadEventC.h"

#include "proxies/cadEventVBST.h"

namespace KivoCadProxies {

// Publishes an event's operations to scripts by name and turns script objects into event proxies.
// The table and its record are function-local statics, built on the first call, so the returned
// pointer stays valid after the function returns. New rows belong before proxyMethodEnd, which
// closes the table. getScriptObject has no row, so it is reachable from C++ but not through this
// table.
const proxyClassInfo* cadEventC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadEventC::IsEnabled>            ("IsEnabled"),
        proxyMethod<&cadEventC::Enable>               ("Enable"),
        proxyMethod<&cadEventC::Disable>              ("Disable"),
        proxyMethod<&cadEventC::GetCountSubscriptions>("GetCountSubscriptions"),
        proxyMethod<&cadEventC::AddSubscription>      ("AddSubscription"),
        proxyMethod<&cadEventC::RemoveSubscription>   ("RemoveSubscription"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadEventC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadEventC> wrapScriptObject<cadEventC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadEventC, cadEventVBST<cadEventC>>(script);
}

ProxyPtrT<cadEventC> variantToEvent(const mzComVariantC& variant) {
    return variantToProxy<cadEventC>(variant);
}

} // namespace KivoCadProxies
