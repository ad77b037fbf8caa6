// cadCommandVBST<I>: a command that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadCommandC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; every operation forwards by
/// name (failures throw by the failure rule of script calls). Runs on the calling thread.
template <class I> class cadCommandVBST : public I {
public:
    explicit cadCommandVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    /// The script's clone, which must be an object (else the conversion error for "Clone").
    ProxyPtrT<cadCommandC> Clone() override {
        return wrapScriptObject<cadCommandC>(forwardCall<mzIDispatchC>(m_script, "Clone"));
    }
    int32_t Reset() override { return forwardCall<int32_t>(m_script, "Reset"); }
    mzComStringC GetName() override { return forwardCall<mzComStringC>(m_script, "GetName"); }
    int32_t SetName(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "SetName", name);
    }
    mzComVariantArrayC GetParameterNames() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetParameterNames");
    }
    int32_t AddParameterName(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "AddParameterName", name);
    }
    bool HasParameter(mzComStringC name) override {
        return forwardCall<bool>(m_script, "HasParameter", name);
    }
    mzComVariantC GetParameter(mzComStringC name) override {
        return forwardCall<mzComVariantC>(m_script, "GetParameter", name);
    }
    int32_t SetParameter(mzComStringC name, mzComVariantC value) override {
        return forwardCall<int32_t>(m_script, "SetParameter", name, value);
    }
    mzComVariantArrayC GetResultNames() override {
        return forwardCall<mzComVariantArrayC>(m_script, "GetResultNames");
    }
    int32_t AddResultName(mzComStringC name) override {
        return forwardCall<int32_t>(m_script, "AddResultName", name);
    }
    bool HasResult(mzComStringC name) override {
        return forwardCall<bool>(m_script, "HasResult", name);
    }
    mzComVariantC GetResult(mzComStringC name) override {
        return forwardCall<mzComVariantC>(m_script, "GetResult", name);
    }
    int32_t SetResult(mzComStringC name, mzComVariantC value) override {
        return forwardCall<int32_t>(m_script, "SetResult", name, value);
    }
    /// The options travel as an object value (holding no object when options is empty).
    int32_t MergeOptions(mzIDispatchC options) override {
        return forwardCall<int32_t>(m_script, "MergeOptions", options);
    }
    /// "ClearResults", "Execute", "ClearParameters" in turn, each only after the one before
    /// succeeded; answers what "Execute" answered (the first failing step throws).
    int32_t Execute() override {
        (void)forwardCall<int32_t>(m_script, "ClearResults");
        const int32_t executed = forwardCall<int32_t>(m_script, "Execute");
        (void)forwardCall<int32_t>(m_script, "ClearParameters");
        return executed;
    }

protected:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
