// cadExportHistoryEntryC, one entry of the export history that the catalogue keeps per CAD
// instance: its names, the meta file, the format and the options of the export.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadProxies {

/// The export history entry interface. Abstract; no state. Its one implementation is
/// cadExportHistoryEntryVBST.
class cadExportHistoryEntryC : public proxyInterfaceT<cadExportHistoryEntryC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComStringC GetName() = 0;
    virtual mzComStringC GetDisplayName() = 0;
    virtual mzComStringC GetMetaFileName() = 0;
    virtual mzComStringC GetFormat() = 0;
    virtual mzComStringC GetSubFormat() = 0;
    virtual mzIDispatchC GetOptions() = 0;
};

/// Null for an empty script, else a new cadExportHistoryEntryVBST around it: no native check
/// is made.
template <>
ProxyPtrT<cadExportHistoryEntryC>
wrapScriptObject<cadExportHistoryEntryC>(const mzIDispatchC& script);
ProxyPtrT<cadExportHistoryEntryC> variantToExportHistoryEntry(const mzComVariantC& variant);

} // namespace KivoCadProxies
