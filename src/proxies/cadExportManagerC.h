// cadExportManagerC, the catalogue's export service of each running CAD instance (represented
// by its scripting root): the export history, the export mode, callback and CAD export
// handlers, and the registration of CAD instances.
#pragma once

#include "proxies/cadExportHistoryEntryC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace KivoCadProxies {

/// The export manager interface. Abstract; no state. Its one implementation is
/// cadExportManagerVBST. Scripts pass the instance and the objects as any value (one without
/// an object gives a null instance or an empty object); the meta object of "AddHistoryEntry"
/// must be a catalogue meta object, which gives the node of the neutral model behind it.
class cadExportManagerC : public proxyInterfaceT<cadExportManagerC, proxyObjectC> {
public:
    using instanceT = ProxyPtrT<cadScriptingRootC>;

    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComStringC GetExportMode(instanceT instance) = 0;
    virtual int32_t SetExportMode(instanceT instance, mzComStringC mode) = 0;
    virtual int32_t GetCountHistoryEntries(instanceT instance) = 0;
    virtual bool HasHistoryEntry(instanceT instance, mzComStringC name) = 0;
    virtual mzComVariantArrayC GetHistoryEntries(instanceT instance) = 0;
    virtual ProxyPtrT<cadExportHistoryEntryC> GetHistoryEntry(instanceT instance,
                                                              mzComStringC name) = 0;
    virtual int32_t AddHistoryEntry(instanceT instance, mzComStringC name, mzComStringC displayName,
                                    metaTreePtrT& metaObject, mzIDispatchC options) = 0;
    virtual int32_t RemoveHistoryEntry(instanceT instance, mzComStringC name) = 0;
    virtual int32_t AddCallbackHandler(instanceT instance, mzComStringC a, mzComStringC b,
                                       mzComStringC c, mzComStringC d, mzIDispatchC handler) = 0;
    virtual int32_t RemoveCallbackHandler(instanceT instance, mzComStringC a, mzComStringC b) = 0;
    virtual int32_t AddCadExportHandler(instanceT instance, mzComStringC a, mzComStringC b,
                                        mzComStringC c, mzComStringC d, mzComStringC e,
                                        mzIDispatchC handler) = 0;
    virtual int32_t RemoveCadExportHandler(instanceT instance, mzComStringC a, mzComStringC b,
                                           mzComStringC c, mzComStringC d) = 0;
    virtual int32_t RegisterCadInstance(instanceT instance, mzIDispatchC object) = 0;
    virtual int32_t UnregisterCadInstance(instanceT instance) = 0;
};

/// Null for an empty script, else a new cadExportManagerVBST around it (no native check).
template <>
ProxyPtrT<cadExportManagerC> wrapScriptObject<cadExportManagerC>(const mzIDispatchC& script);

} // namespace KivoCadProxies
