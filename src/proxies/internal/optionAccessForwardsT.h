// The nine keyed option operations an option callback and an options provider share (HasOption,
// the four getters and the four setters), forwarded to a script object by their own names.
#pragma once

#include "proxies/proxyConversions.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// How the flag answers of HasOption and GetBooleanOption are read.
enum class flagAnswerE {
    /// A boolean or an integer (non-zero is true), as an option callback answers.
    BooleanOrInteger,
    /// A boolean only, the strict getter: an integer is the conversion error.
    BooleanOnly,
};

/// Over an interface I that declares the nine operations: holds the script object from
/// construction to destruction and forwards each by its name, booleans as the integers 0 or 1,
/// each answer read strictly as the operation's kind (the flags as Flags says). Failures throw
/// by the failure rule of script calls.
template <class I, flagAnswerE Flags> class optionAccessForwardsT : public I {
public:
    explicit optionAccessForwardsT(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    bool HasOption(mzComStringC key) override { return flagCall("HasOption", key); }
    mzComStringC GetStringOption(mzComStringC key) override {
        return forwardCall<mzComStringC>(m_script, "GetStringOption", key);
    }
    int32_t GetIntegerOption(mzComStringC key) override {
        return forwardCall<int32_t>(m_script, "GetIntegerOption", key);
    }
    double GetDoubleOption(mzComStringC key) override {
        return forwardCall<double>(m_script, "GetDoubleOption", key);
    }
    bool GetBooleanOption(mzComStringC key) override { return flagCall("GetBooleanOption", key); }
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

protected:
    mzIDispatchC m_script;

private:
    bool flagCall(const char* name, const mzComStringC& key) {
        if constexpr (Flags == flagAnswerE::BooleanOnly) {
            return forwardCall<bool>(m_script, name, key);
        } else {
            return forwardFlagCall(m_script, name, key);
        }
    }
};

} // namespace KivoCadProxies
