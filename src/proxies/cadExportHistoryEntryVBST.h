// cadExportHistoryEntryVBST<I>: an export history entry of the catalogue.
#pragma once

#include "proxies/cadExportHistoryEntryC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards by name, reading the
/// texts strictly (failures throw by the failure rule of script calls). The options are the
/// answer's object when it has one, else empty, without error. Runs on the calling thread.
template <class I> class cadExportHistoryEntryVBST : public I {
public:
    explicit cadExportHistoryEntryVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComStringC GetName() override { return forwardCall<mzComStringC>(m_script, "GetName"); }
    mzComStringC GetDisplayName() override {
        return forwardCall<mzComStringC>(m_script, "GetDisplayName");
    }
    mzComStringC GetMetaFileName() override {
        return forwardCall<mzComStringC>(m_script, "GetMetaFileName");
    }
    mzComStringC GetFormat() override { return forwardCall<mzComStringC>(m_script, "GetFormat"); }
    mzComStringC GetSubFormat() override {
        return forwardCall<mzComStringC>(m_script, "GetSubFormat");
    }
    mzIDispatchC GetOptions() override {
        return variantToDispatch(forwardCall<mzComVariantC>(m_script, "GetOptions"));
    }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
