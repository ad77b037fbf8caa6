// cadAttributeC: the method table and the typed wrap of script attributes.

#include "proxies/cadAttributeC.h"

#include "proxies/cadAttributeVBST.h"

namespace KivoCadProxies {

// Publishes the attribute operations to scripts as a table of names and members, and turns a
// script object into an attribute pointer whose calls go back out to that script through
// cadAttributeVBST.
const proxyClassInfo* cadAttributeC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadAttributeC::GetAttributeClass>("GetAttributeClass"),
        proxyMethod<&cadAttributeC::GetAttributeType> ("GetAttributeType"),
        proxyMethod<&cadAttributeC::IsReadOnly>       ("IsReadOnly"),
        proxyMethod<&cadAttributeC::GetValue>         ("GetValue"),
        proxyMethod<&cadAttributeC::SetValue>         ("SetValue"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadAttributeC", proxyParents<cadObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadAttributeC> wrapScriptObject<cadAttributeC>(const mzIDispatchC& script) {
    // cadAttributeVBST is named as the class to create because cadAttributeC is abstract and
    // cannot be instantiated itself.
    return wrapAsModelObject<cadAttributeC, cadAttributeVBST<cadAttributeC>>(script);
}

} // namespace KivoCadProxies
