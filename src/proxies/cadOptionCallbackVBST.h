// cadOptionCallbackVBST<I>: an option callback that lives in a script object.
#pragma once

#include "proxies/cadOptionCallbackC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by its
/// own name, booleans as the integers 0 or 1, and reads each answer strictly as the operation's
/// kind (failures throw by the failure rule of script calls). Runs on the calling thread.
template <class I> class cadOptionCallbackVBST : public I {
public:
    explicit cadOptionCallbackVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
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
