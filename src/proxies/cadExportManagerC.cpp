// cadExportManagerC: the adapter stubs of the rows that take objects as any value, the method
// table and the manager wrap.

#include "proxies/cadExportManagerC.h"

#include "proxies/cadExportManagerVBST.h"
#include "proxies/metaObjectArg.h"

namespace KivoCadProxies {

namespace {

using exportManagerT = cadExportManagerC;
using instanceT = exportManagerT::instanceT;

// Adapts script calls for the rows that take an object as any value: the stub receives the
// variant, takes the object out of it and calls the interface method, which expects an
// mzIDispatchC. Rows that need no such step bind the interface method directly. The named
// metaObject parameter also provides the modifiable node that AddHistoryEntry takes by reference.
int32_t addHistoryEntry(exportManagerT& self, const instanceT& instance, const mzComStringC& name,
                        const mzComStringC& displayName, metaObjectArgS metaObject,
                        const mzComVariantC& options) {
    return self.AddHistoryEntry(instance, name, displayName, metaObject.m_node,
                                variantToScriptObject(options));
}

// A handler is added with four texts, but RemoveCallbackHandler receives only a and b, so a
// removal cannot single out a handler by c or d.
int32_t addCallbackHandler(exportManagerT& self, const instanceT& instance, const mzComStringC& a,
                           const mzComStringC& b, const mzComStringC& c, const mzComStringC& d,
                           const mzComVariantC& handler) {
    return self.AddCallbackHandler(instance, a, b, c, d, variantToScriptObject(handler));
}

// Takes one text more than addCallbackHandler. RemoveCadExportHandler receives a to d, so handlers
// that differ only in e cannot be told apart there.
int32_t addCadExportHandler(exportManagerT& self, const instanceT& instance, const mzComStringC& a,
                            const mzComStringC& b, const mzComStringC& c, const mzComStringC& d,
                            const mzComStringC& e, const mzComVariantC& handler) {
    return self.AddCadExportHandler(instance, a, b, c, d, e, variantToScriptObject(handler));
}

int32_t registerCadInstance(exportManagerT& self, const instanceT& instance,
                            const mzComVariantC& object) {
    // A value without an object arrives as an empty one instead of failing here, so an
    // implementation has to expect that.
    return self.RegisterCadInstance(instance, variantToScriptObject(object));
}

} // namespace

// Stubs and member functions share one table. A stub's first parameter is the manager itself, not
// a script argument: addHistoryEntry has six parameters, and the script passes five.
const proxyClassInfo* cadExportManagerC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&exportManagerT::GetCountHistoryEntries>("GetCountHistoryEntries"),
        proxyMethod<&exportManagerT::HasHistoryEntry>       ("HasHistoryEntry"),
        proxyMethod<&exportManagerT::GetHistoryEntries>     ("GetHistoryEntries"),
        proxyMethod<&exportManagerT::GetHistoryEntry>       ("GetHistoryEntry"),
        proxyMethod<&addHistoryEntry>          ("AddHistoryEntry"),
        proxyMethod<&exportManagerT::RemoveHistoryEntry>    ("RemoveHistoryEntry"),
        proxyMethod<&exportManagerT::GetExportMode>         ("GetExportMode"),
        proxyMethod<&exportManagerT::SetExportMode>         ("SetExportMode"),
        proxyMethod<&addCallbackHandler>       ("AddCallbackHandler"),
        proxyMethod<&exportManagerT::RemoveCallbackHandler> ("RemoveCallbackHandler"),
        proxyMethod<&addCadExportHandler>      ("AddCadExportHandler"),
        proxyMethod<&exportManagerT::RemoveCadExportHandler>("RemoveCadExportHandler"),
        proxyMethod<&registerCadInstance>      ("RegisterCadInstance"),
        proxyMethod<&exportManagerT::UnregisterCadInstance> ("UnregisterCadInstance"),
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
    // Passing the script selects the constructor that keeps it; the default constructor would bind
    // the running "iface.cadexportmanager" instead.
    return ProxyPtrT<cadExportManagerC>(new cadExportManagerVBST<cadExportManagerC>(script));
}

} // namespace KivoCadProxies
