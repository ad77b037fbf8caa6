// cadExportManagerVBST<I>: the catalogue's export service, driven through its script object.
#pragma once

#include "proxies/cadExportManagerC.h"

#include "link/metaObjectDispatch.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction (made without one, it binds the
/// running object "iface.cadexportmanager", or nothing when none runs: every call then fails
/// with the runtime's "Call on NULL object"); forwards by name, the instance as its script
/// object (a null one as the empty value), objects as object values (holding no object when
/// empty), the node of AddHistoryEntry as a new catalogue meta object of it (the empty value
/// when none can be made); results are read strictly (failures throw by the failure rule of
/// script calls), except the entry, which is null without an object. Runs on the calling thread.
template <class I> class cadExportManagerVBST : public I {
public:
    using instanceT = ProxyPtrT<cadScriptingRootC>;

    cadExportManagerVBST() : m_script(mzIDispatchC::getObject("iface.cadexportmanager", 0)) {}
    explicit cadExportManagerVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComStringC GetExportMode(instanceT instance) override {
        return forwardCall<mzComStringC>(m_script, "GetExportMode", objectToVariant(instance));
    }
    int32_t SetExportMode(instanceT instance, mzComStringC mode) override {
        return forwardCall<int32_t>(m_script, "SetExportMode", objectToVariant(instance), mode);
    }
    int32_t GetCountHistoryEntries(instanceT instance) override {
        return forwardCall<int32_t>(m_script, "GetCountHistoryEntries", objectToVariant(instance));
    }
    bool HasHistoryEntry(instanceT instance, mzComStringC name) override {
        return forwardCall<bool>(m_script, "HasHistoryEntry", objectToVariant(instance), name);
    }
    mzComVariantArrayC GetHistoryEntries(instanceT instance) override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetHistoryEntries",
                                               objectToVariant(instance));
    }
    ProxyPtrT<cadExportHistoryEntryC> GetHistoryEntry(instanceT instance,
                                                      mzComStringC name) override {
        return variantToExportHistoryEntry(forwardCall<mzComVariantC>(
            m_script, "GetHistoryEntry", objectToVariant(instance), name));
    }
    int32_t AddHistoryEntry(instanceT instance, mzComStringC name, mzComStringC displayName,
                            metaTreePtrT& metaObject, mzIDispatchC options) override {
        const mzComVariantC meta =
            dispatchToVariant(KivoCadXchg::getDispatchFromMetaObject(metaObject, 0));
        return forwardCall<int32_t>(m_script, "AddHistoryEntry", objectToVariant(instance), name,
                                    displayName, meta, options);
    }
    int32_t RemoveHistoryEntry(instanceT instance, mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "RemoveHistoryEntry", objectToVariant(instance),
                                    name);
    }
    int32_t AddCallbackHandler(instanceT instance, mzComStringC a, mzComStringC b, mzComStringC c,
                               mzComStringC d, mzIDispatchC handler) override {
        return forwardCall<int32_t>(m_script, "AddCallbackHandler", objectToVariant(instance), a, b,
                                    c, d, handler);
    }
    int32_t RemoveCallbackHandler(instanceT instance, mzComStringC a, mzComStringC b) override {
        return forwardCall<int32_t>(m_script, "RemoveCallbackHandler", objectToVariant(instance), a,
                                    b);
    }
    int32_t AddCadExportHandler(instanceT instance, mzComStringC a, mzComStringC b, mzComStringC c,
                                mzComStringC d, mzComStringC e, mzIDispatchC handler) override {
        return forwardCall<int32_t>(m_script, "AddCadExportHandler", objectToVariant(instance), a,
                                    b, c, d, e, handler);
    }
    int32_t RemoveCadExportHandler(instanceT instance, mzComStringC a, mzComStringC b,
                                   mzComStringC c, mzComStringC d) override {
        return forwardCall<int32_t>(m_script, "RemoveCadExportHandler", objectToVariant(instance),
                                    a, b, c, d);
    }
    int32_t RegisterCadInstance(instanceT instance, mzIDispatchC object) override {
        return forwardCall<int32_t>(m_script, "RegisterCadInstance", objectToVariant(instance),
                                    object);
    }
    int32_t UnregisterCadInstance(instanceT instance) override {
        return forwardCall<int32_t>(m_script, "UnregisterCadInstance", objectToVariant(instance));
    }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
