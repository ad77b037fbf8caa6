// cadExportHistoryEntryC: the method table and the entry wrap.

#include "proxies/cadExportHistoryEntryC.h"

#include "proxies/cadExportHistoryEntryVBST.h"

namespace KivoCadProxies {

// Binds the operations of an export history entry to their script names and wraps the catalogue's
// entries. The export manager's GetHistoryEntry gets its result through the variant helper at the
// end. The record is a function-local static, so its address stays the same from call to call.
const proxyClassInfo* cadExportHistoryEntryC::staticClassInfo() {
    using E = cadExportHistoryEntryC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&E::GetName>        ("GetName"),
        proxyMethod<&E::GetDisplayName> ("GetDisplayName"),
        proxyMethod<&E::GetMetaFileName>("GetMetaFileName"),
        proxyMethod<&E::GetFormat>      ("GetFormat"),
        proxyMethod<&E::GetSubFormat>   ("GetSubFormat"),
        proxyMethod<&E::GetOptions>     ("GetOptions"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadExportHistoryEntryC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

template <>
ProxyPtrT<cadExportHistoryEntryC>
wrapScriptObject<cadExportHistoryEntryC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadExportHistoryEntryC>();
    }
    // Two wraps of one script object give two separate proxies, so comparing proxy pointers does
    // not show whether they stand for the same entry.
    return ProxyPtrT<cadExportHistoryEntryC>(
        new cadExportHistoryEntryVBST<cadExportHistoryEntryC>(script));
}

ProxyPtrT<cadExportHistoryEntryC> variantToExportHistoryEntry(const mzComVariantC& variant) {
    return variantToProxy<cadExportHistoryEntryC>(variant);
}

} // namespace KivoCadProxies
