// cadOptionCallbackC: the method table (in slot order) and the callback wrap.

#include "proxies/cadOptionCallbackC.h"

#include "proxies/cadOptionCallbackVBST.h"

namespace KivoCadProxies {

// Table and record are local statics, built once on the first call, so the returned address is the
// same each time and stays valid until the program ends. A new row goes before proxyMethodEnd, at
// the place its method has in the interface.
const proxyClassInfo* cadOptionCallbackC::staticClassInfo() {
    using C = cadOptionCallbackC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::HasOption>       ("HasOption"),
        proxyMethod<&C::GetStringOption> ("GetStringOption"),
        proxyMethod<&C::GetIntegerOption>("GetIntegerOption"),
        proxyMethod<&C::GetDoubleOption> ("GetDoubleOption"),
        proxyMethod<&C::GetBooleanOption>("GetBooleanOption"),
        proxyMethod<&C::SetStringOption> ("SetStringOption"),
        proxyMethod<&C::SetIntegerOption>("SetIntegerOption"),
        proxyMethod<&C::SetDoubleOption> ("SetDoubleOption"),
        proxyMethod<&C::SetBooleanOption>("SetBooleanOption"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadOptionCallbackC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadOptionCallbackC> wrapScriptObject<cadOptionCallbackC>(const mzIDispatchC& script) {
    // The wrapper is built on the interface itself, so its forwards fill these very slots.
    return wrapAsWrapper<cadOptionCallbackC, cadOptionCallbackVBST<cadOptionCallbackC>>(script);
}

ProxyPtrT<cadOptionCallbackC> variantToOptionCallback(const mzComVariantC& variant) {
    // The type argument selects the specialisation above, whose declaration in the header must be
    // visible before this use.
    return variantToProxy<cadOptionCallbackC>(variant);
}

} // namespace KivoCadProxies
