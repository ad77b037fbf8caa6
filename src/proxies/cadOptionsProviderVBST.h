// cadOptionsProviderVBST<I>: an options provider of the catalogue's scripts.
#pragma once

#include "proxies/cadOptionsProviderC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by its
/// own name, booleans as the integers 0 or 1, and reads each answer strictly as the operation's
/// kind: the names as an array of texts in order, the metadata as an object (an answer without
/// one is the conversion error). Failures throw by the failure rule of script calls. Runs on
/// the calling thread.
template <class I> class cadOptionsProviderVBST : public I {
public:
    explicit cadOptionsProviderVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    int32_t AddBooleanOption(mzComStringC first, bool flag, mzComStringC second, mzComStringC third,
                             mzComStringC fourth) override {
        return forwardCall<int32_t>(m_script, "AddBooleanOption", first, flag, second, third,
                                    fourth);
    }
    textListT GetOptionNames() override {
        return arrayToTextList(forwardCall<mzComVariantArrayC>(m_script, "GetOptionNames"));
    }
    mzIDispatchC GetOptionMetaData(mzComStringC key) override {
        return forwardCall<mzIDispatchC>(m_script, "GetOptionMetaData", key);
    }
    mzComStringC GetSectionKey() override {
        return forwardCall<mzComStringC>(m_script, "GetSectionKey");
    }
    int32_t SetSectionKey(mzComStringC sectionKey) override {
        return forwardCall<int32_t>(m_script, "SetSectionKey", sectionKey);
    }
    bool HasOption(mzComStringC key) override {
        return forwardFlagCall(m_script, "HasOption", key);
    }
    mzComStringC GetStringOption(mzComStringC key) override {
        return forwardCall<mzComStringC>(m_script, "GetStringOption", key);
    }
    int32_t GetIntegerOption(mzComStringC key) override {
        return forwardCall<int32_t>(m_script, "GetIntegerOption", key);
    }
    double GetDoubleOption(mzComStringC key) override {
        return forwardCall<double>(m_script, "GetDoubleOption", key);
    }
    bool GetBooleanOption(mzComStringC key) override {
        return forwardFlagCall(m_script, "GetBooleanOption", key);
    }
    int32_t SetStringOption(mzComStringC key, mzComStringC value) override {
        return forwardCall<int32_t>(m_script, "SetStringOption", key, value);
    }
    int32_t SetIntegerOption(mzComStringC key, int32_t value) override {
        return forwardCall<int32_t>(m_script, "SetIntegerOption", key, value);
    }
    int32_t SetDoubleOption(mzComStringC key, double value) override {
        return forwardCall<int32_t>(m_script, "SetDoubleOption", key, value);
    }
    int32_t SetBooleanOption(mzComStringC key, bool value) override {
        return forwardCall<int32_t>(m_script, "SetBooleanOption", key, value);
    }

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
