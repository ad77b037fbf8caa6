// cadOptionsProviderVBST<I>: an options provider of the catalogue's scripts.
#pragma once

#include "proxies/cadOptionsProviderC.h"
#include "proxies/internal/optionAccessForwardsT.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by its
/// own name, booleans as the integers 0 or 1, and reads each answer strictly as the operation's
/// kind: HasOption and GetBooleanOption as booleans (an integer is the conversion error), the
/// names as an array of texts in order, the metadata as an object (an answer without one is
/// the conversion error). Failures throw by the failure rule of script calls. Runs on the
/// calling thread.
template <class I>
class cadOptionsProviderVBST : public optionAccessForwardsT<I, flagAnswerE::BooleanOnly> {
public:
    explicit cadOptionsProviderVBST(const mzIDispatchC& script)
        : optionAccessForwardsT<I, flagAnswerE::BooleanOnly>(script) {}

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

private:
    using optionAccessForwardsT<I, flagAnswerE::BooleanOnly>::m_script;
};

} // namespace KivoCadProxies
