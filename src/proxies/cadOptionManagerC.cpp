// cadOptionManagerC: the adapter stubs of the rows whose script arguments convert their own way
// (the native callback, the meta objects), the method table in its table order and the wrap.

#include "proxies/cadOptionManagerC.h"

#include "proxies/cadOptionManagerVBST.h"
#include "proxies/metaObjectArg.h"

namespace KivoCadProxies {

namespace {

using optionManagerT = cadOptionManagerC;

// The parameter type is what restricts a script to a native callback: the row reads its argument
// as nativeOnlyPtrT, while the method itself would accept a wrapper too. The pointer is moved on
// because SetCadCallback takes over the reference.
int32_t setCadCallback(optionManagerT& self, nativeOnlyPtrT<cadOptionCallbackC> callback) {
    return self.SetCadCallback(std::move(callback));
}

// The method wants a bare tree node, which a script cannot pass. Declaring the parameter as
// metaObjectArgS has the row convert the script's meta object, and m_node hands on the node it
// found.
int32_t initCreationOptions(optionManagerT& self, metaObjectArgS meta) {
    return self.InitCreationOptions(meta.m_node);
}

// The key arrives by reference and is copied only into the by-value parameter of the method.
mzComStringC getStringCreationOption(optionManagerT& self, metaObjectArgS meta,
                                     const mzComStringC& key) {
    return self.GetStringCreationOption(meta.m_node, key);
}

// The stub's return type sets the kind the script receives. With the script-backed manager the
// number comes from converting the option's text, so a stored text "12" is answered as the integer
// 12.
int32_t getIntegerCreationOption(optionManagerT& self, metaObjectArgS meta,
                                 const mzComStringC& key) {
    return self.GetIntegerCreationOption(meta.m_node, key);
}

double getDoubleCreationOption(optionManagerT& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetDoubleCreationOption(meta.m_node, key);
}

// The flag is converted from the option's text by toBool, unlike GetBooleanOption, whose answer is
// read by forwardFlagCall.
bool getBooleanCreationOption(optionManagerT& self, metaObjectArgS meta, const mzComStringC& key) {
    return self.GetBooleanCreationOption(meta.m_node, key);
}

} // namespace

// Rows take either a member of the interface or one of the stubs above, whose first parameter
// stands for the object called. Several rows share one signature, such as the getters by section
// and key, so a name paired with the wrong function would still compile; check both columns when
// editing.
const proxyClassInfo* cadOptionManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&optionManagerT::GetConfigKey>             ("GetConfigKey"),
        proxyMethod<&optionManagerT::SetConfigKey>             ("SetConfigKey"),
        proxyMethod<&setCadCallback>              ("SetCadCallback"),
        proxyMethod<&optionManagerT::GetStringOption>          ("GetStringOption"),
        proxyMethod<&optionManagerT::GetIntegerOption>         ("GetIntegerOption"),
        proxyMethod<&optionManagerT::GetDoubleOption>          ("GetDoubleOption"),
        proxyMethod<&optionManagerT::GetBooleanOption>         ("GetBooleanOption"),
        proxyMethod<&optionManagerT::SetStringOption>          ("SetStringOption"),
        proxyMethod<&optionManagerT::SetIntegerOption>         ("SetIntegerOption"),
        proxyMethod<&optionManagerT::SetDoubleOption>          ("SetDoubleOption"),
        proxyMethod<&optionManagerT::SetBooleanOption>         ("SetBooleanOption"),
        proxyMethod<&optionManagerT::GetOptionCollection>      ("GetOptionCollection"),
        proxyMethod<&getStringCreationOption>     ("GetStringCreationOption"),
        proxyMethod<&getIntegerCreationOption>    ("GetIntegerCreationOption"),
        proxyMethod<&getDoubleCreationOption>     ("GetDoubleCreationOption"),
        proxyMethod<&getBooleanCreationOption>    ("GetBooleanCreationOption"),
        proxyMethod<&initCreationOptions>         ("InitCreationOptions"),
        proxyMethod<&optionManagerT::RegisterOptionsProvider>  ("RegisterOptionsProvider"),
        proxyMethod<&optionManagerT::UnregisterOptionsProvider>("UnregisterOptionsProvider"),
        proxyMethod<&optionManagerT::GetOptionsProviders>      ("GetOptionsProviders"),
        proxyMethod<&optionManagerT::GetOptionsProvider>       ("GetOptionsProvider"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadOptionManagerC", proxyParents<proxyObjectC>(), kMethods);
    // The record is static, so callers may keep this pointer.
    return &record;
}

template <>
ProxyPtrT<cadOptionManagerC> wrapScriptObject<cadOptionManagerC>(const mzIDispatchC& script) {
    // Wrapping again makes a new wrapper for a script object, so two wrappers of one manager are
    // different proxies over the same script state; compare their script objects, not the
    // pointers.
    return wrapAsWrapper<cadOptionManagerC, cadOptionManagerVBST<cadOptionManagerC>>(script);
}

ProxyPtrT<cadOptionManagerC> variantToOptionManager(const mzComVariantC& variant) {
    // This goes through the specialisation above, so values and bare script objects are wrapped by
    // the same rule.
    return variantToProxy<cadOptionManagerC>(variant);
}

} // namespace KivoCadProxies
