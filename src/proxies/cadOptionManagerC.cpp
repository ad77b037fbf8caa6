// cadOptionManagerC: the adapter stubs of the rows whose script arguments convert their own way
// (the native callback, the meta objects), the method table in its table order and the wrap.

#include "proxies/cadOptionManagerC.h"

#include "proxies/cadOptionManagerVBST.h"
#include "proxies/metaObjectArg.h"

namespace KivoCadProxies {

namespace {

using M = cadOptionManagerC;

int32_t setCadCallback(M& self, nativeOnlyPtrT<cadOptionCallbackC> callback) {
    return self.SetCadCallback(std::move(callback));
}

int32_t initCreationOptions(M& self, metaObjectArgS meta) {
    return self.InitCreationOptions(meta.m_node);
}

mzComStringC getStringCreationOption(M& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetStringCreationOption(meta.m_node, key);
}

int32_t getIntegerCreationOption(M& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetIntegerCreationOption(meta.m_node, key);
}

double getDoubleCreationOption(M& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetDoubleCreationOption(meta.m_node, key);
}

bool getBooleanCreationOption(M& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetBooleanCreationOption(meta.m_node, key);
}

} // namespace

const proxyClassInfo* cadOptionManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&M::GetConfigKey>             ("GetConfigKey"),
        proxyMethod<&M::SetConfigKey>             ("SetConfigKey"),
        proxyMethod<&setCadCallback>              ("SetCadCallback"),
        proxyMethod<&M::GetStringOption>          ("GetStringOption"),
        proxyMethod<&M::GetIntegerOption>         ("GetIntegerOption"),
        proxyMethod<&M::GetDoubleOption>          ("GetDoubleOption"),
        proxyMethod<&M::GetBooleanOption>         ("GetBooleanOption"),
        proxyMethod<&M::SetStringOption>          ("SetStringOption"),
        proxyMethod<&M::SetIntegerOption>         ("SetIntegerOption"),
        proxyMethod<&M::SetDoubleOption>          ("SetDoubleOption"),
        proxyMethod<&M::SetBooleanOption>         ("SetBooleanOption"),
        proxyMethod<&M::GetOptionCollection>      ("GetOptionCollection"),
        proxyMethod<&getStringCreationOption>     ("GetStringCreationOption"),
        proxyMethod<&getIntegerCreationOption>    ("GetIntegerCreationOption"),
        proxyMethod<&getDoubleCreationOption>     ("GetDoubleCreationOption"),
        proxyMethod<&getBooleanCreationOption>    ("GetBooleanCreationOption"),
        proxyMethod<&initCreationOptions>         ("InitCreationOptions"),
        proxyMethod<&M::RegisterOptionsProvider>  ("RegisterOptionsProvider"),
        proxyMethod<&M::UnregisterOptionsProvider>("UnregisterOptionsProvider"),
        proxyMethod<&M::GetOptionsProviders>      ("GetOptionsProviders"),
        proxyMethod<&M::GetOptionsProvider>       ("GetOptionsProvider"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadOptionManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadOptionManagerC> wrapScriptObject<cadOptionManagerC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadOptionManagerC, cadOptionManagerVBST<cadOptionManagerC>>(script);
}

ProxyPtrT<cadOptionManagerC> variantToOptionManager(const mzComVariantC& variant) {
    return variantToProxy<cadOptionManagerC>(variant);
}

} // namespace KivoCadProxies
