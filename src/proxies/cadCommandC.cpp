// cadCommandC: the adapter stub of "MergeOptions", the method table and the command wrap.

#include "proxies/cadCommandC.h"

#include "proxies/cadCommandVBST.h"

namespace KivoCadProxies {

namespace {

// The adapter of "MergeOptions": the options are a script object taken from a variant, an
// empty one when the argument holds none (never refused).
int32_t mergeOptions(cadCommandC& self, const mzComVariantC& options) {
    return self.MergeOptions(variantToScriptObject(options));
}

} // namespace

const proxyClassInfo* cadCommandC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadCommandC::Clone>            ("Clone"),
        proxyMethod<&cadCommandC::Reset>            ("Reset"),
        proxyMethod<&cadCommandC::GetName>          ("GetName"),
        proxyMethod<&cadCommandC::SetName>          ("SetName"),
        proxyMethod<&cadCommandC::AddParameterName> ("AddParameterName"),
        proxyMethod<&cadCommandC::GetParameterNames>("GetParameterNames"),
        proxyMethod<&cadCommandC::HasParameter>     ("HasParameter"),
        proxyMethod<&cadCommandC::GetParameter>     ("GetParameter"),
        proxyMethod<&cadCommandC::SetParameter>     ("SetParameter"),
        proxyMethod<&cadCommandC::AddResultName>    ("AddResultName"),
        proxyMethod<&cadCommandC::GetResultNames>   ("GetResultNames"),
        proxyMethod<&cadCommandC::HasResult>        ("HasResult"),
        proxyMethod<&cadCommandC::GetResult>        ("GetResult"),
        proxyMethod<&cadCommandC::SetResult>        ("SetResult"),
        proxyMethod<&cadCommandC::Execute>          ("Execute"),
        proxyMethod<&mergeOptions>                  ("MergeOptions"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadCommandC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <> ProxyPtrT<cadCommandC> wrapScriptObject<cadCommandC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadCommandC, cadCommandVBST<cadCommandC>>(script);
}

ProxyPtrT<cadCommandC> variantToCommand(const mzComVariantC& variant) {
    return variantToProxy<cadCommandC>(variant);
}

} // namespace KivoCadProxies
