// cadAttributeVBST<I>: an attribute that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base, the attribute's own, and GetObjectType asked of the
/// script. No member of its own.
template <class I> class cadAttributeVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardCall<mzComStringC>(this->m_script, "GetObjectType");
    }
    int32_t GetAttributeClass() override {
        return forwardCall<int32_t>(this->m_script, "GetAttributeClass");
    }
    int32_t GetAttributeType() override {
        return forwardCall<int32_t>(this->m_script, "GetAttributeType");
    }
    bool IsReadOnly() override { return forwardCall<bool>(this->m_script, "IsReadOnly"); }
    mzComVariantC GetValue() override {
        return forwardCall<mzComVariantC>(this->m_script, "GetValue");
    }
    int32_t SetValue(mzComVariantC value) override {
        return forwardCall<int32_t>(this->m_script, "SetValue", value);
    }
};

} // namespace KivoCadProxies
