// cadExportManagerC: the adapter stubs of the rows that take objects as any value, the method
// table and the manager wrap.

#include "proxies/cadExportManagerC.h"

#include "proxies/cadExportManagerVBST.h"
#include "proxies/metaObjectArg.h"

namespace KivoCadProxies {

namespace {

using M = cadExportManagerC;
using instanceT = M::instanceT;

int32_t addHistoryEntry(M& self, const instanceT& instance, const mzComStringC& name,
                        const mzComStringC& displayName, metaObjectArgS metaObject,
                        const mzComVariantC& options) {
    return self.AddHistoryEntry(instance, name, displayName, metaObject.m_node,
                                variantToScriptObject(options));
}

int32_t addCallbackHandler(M& self, const instanceT& instance, const mzComStringC& a,
                           const mzComStringC& b, const mzComStringC& c, const mzComStringC& d,
                           const mzComVariantC& handler) {
    return self.AddCallbackHandler(instance, a, b, c, d, variantToScriptObject(handler));
}

int32_t addCadExportHandler(M& self, const instanceT& instance, const mzComStringC& a,
                            const mzComStringC& b, const mzComStringC& c, const mzComStringC& d,
                            const mzComStringC& e, const mzComVariantC& handler) {
    return self.AddCadExportHandler(instance, a, b, c, d, e, variantToScriptObject(handler));
}

int32_t registerCadInstance(M& self, const instanceT& instance, const mzComVariantC& object) {
    return self.RegisterCadInstance(instance, variantToScriptObject(object));
}

} // namespace

const proxyClassInfo* cadExportManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&M::GetCountHistoryEntries>("GetCountHistoryEntries"),
        proxyMethod<&M::HasHistoryEntry>       ("HasHistoryEntry"),
        proxyMethod<&M::GetHistoryEntries>     ("GetHistoryEntries"),
        proxyMethod<&M::GetHistoryEntry>       ("GetHistoryEntry"),
        proxyMethod<&addHistoryEntry>          ("AddHistoryEntry"),
        proxyMethod<&M::RemoveHistoryEntry>    ("RemoveHistoryEntry"),
        proxyMethod<&M::GetExportMode>         ("GetExportMode"),
        proxyMethod<&M::SetExportMode>         ("SetExportMode"),
        proxyMethod<&addCallbackHandler>       ("AddCallbackHandler"),
        proxyMethod<&M::RemoveCallbackHandler> ("RemoveCallbackHandler"),
        proxyMethod<&addCadExportHandler>      ("AddCadExportHandler"),
        proxyMethod<&M::RemoveCadExportHandler>("RemoveCadExportHandler"),
        proxyMethod<&registerCadInstance>      ("RegisterCadInstance"),
        proxyMethod<&M::UnregisterCadInstance> ("UnregisterCadInstance"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadExportManagerC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadExportManagerC> wrapScriptObject<cadExportManagerC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadExportManagerC>();
    }
    return ProxyPtrT<cadExportManagerC>(new cadExportManagerVBST<cadExportManagerC>(script));
}

} // namespace KivoCadProxies
