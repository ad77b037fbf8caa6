// cadOptionsProviderC: the method table (in slot order) and the provider wrap.

#include "proxies/cadOptionsProviderC.h"

#include "proxies/cadOptionsProviderVBST.h"

namespace KivoCadProxies {

// Publishes the options provider to scripts as a table of named methods and turns incoming script
// objects into providers. Each row binds a script name to a virtual member, so a call by name
// lands in the implementation the object has. In the other direction a variant passes through
// variantToOptionsProvider and the wrap, and comes out as a provider that forwards calls by these
// same names.
const proxyClassInfo* cadOptionsProviderC::staticClassInfo() {
    using P = cadOptionsProviderC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&P::AddBooleanOption> ("AddBooleanOption"),
        proxyMethod<&P::GetOptionNames>   ("GetOptionNames"),
        proxyMethod<&P::GetOptionMetaData>("GetOptionMetaData"),
        proxyMethod<&P::GetSectionKey>    ("GetSectionKey"),
        proxyMethod<&P::SetSectionKey>    ("SetSectionKey"),
        proxyMethod<&P::HasOption>        ("HasOption"),
        proxyMethod<&P::GetStringOption>  ("GetStringOption"),
        proxyMethod<&P::GetIntegerOption> ("GetIntegerOption"),
        proxyMethod<&P::GetDoubleOption>  ("GetDoubleOption"),
        proxyMethod<&P::GetBooleanOption> ("GetBooleanOption"),
        proxyMethod<&P::SetStringOption>  ("SetStringOption"),
        proxyMethod<&P::SetIntegerOption> ("SetIntegerOption"),
        proxyMethod<&P::SetDoubleOption>  ("SetDoubleOption"),
        proxyMethod<&P::SetBooleanOption> ("SetBooleanOption"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadOptionsProviderC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadOptionsProviderC> wrapScriptObject<cadOptionsProviderC>(const mzIDispatchC& script) {
    // The wrapper template takes cadOptionsProviderC as its base interface, which lets the new
    // object be returned through this pointer type.
    return wrapAsWrapper<cadOptionsProviderC, cadOptionsProviderVBST<cadOptionsProviderC>>(script);
}

ProxyPtrT<cadOptionsProviderC> variantToOptionsProvider(const mzComVariantC& variant) {
    return variantToProxy<cadOptionsProviderC>(variant);
}

} // namespace KivoCadProxies
