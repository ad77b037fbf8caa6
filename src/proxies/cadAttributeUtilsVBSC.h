// cadAttributeUtilsVBSC: the attribute utilities over the catalogue's running object
// "iface.cadattributeutils".
#pragma once

#include "proxies/cadAttributeUtilsC.h"

namespace KivoCadProxies {

/// Binds the catalogue object once, when it is made (empty when none runs: every call then
/// fails with the runtime's "Call on NULL object"), and forwards every operation by its own
/// name (so the double-s script rows end in "GetAttributesByNameFilteredRecursive"), sending
/// the object's script object (an object value holding none for a null or empty one), the name
/// and the integers. A failed call throws by the failure rule of script calls; an answer that
/// is no array gives the empty array without error. Made anew for each request; runs on the
/// calling thread.
class cadAttributeUtilsVBSC final : public cadAttributeUtilsC {
public:
    cadAttributeUtilsVBSC();

    mzIDispatchC getScriptObject() override { return m_script; }
    mzComVariantArrayC GetAttributes(objectT object) override;
    mzComVariantArrayC GetAttributesRecursive(objectT object) override;
    mzComVariantArrayC GetAttributesFiltered(objectT object, int32_t a, int32_t b) override;
    mzComVariantArrayC GetAttributesFilteredRecursive(objectT object, int32_t a,
                                                      int32_t b) override;
    mzComVariantArrayC GetAttributesFiltered(objectT object, int32_t a, int32_t b,
                                             int32_t c) override;
    mzComVariantArrayC GetAttributesFilteredRecursive(objectT object, int32_t a, int32_t b,
                                                      int32_t c) override;
    mzComVariantArrayC GetAttributesByName(objectT object, mzComStringC name) override;
    mzComVariantArrayC GetAttributesByNameRecursive(objectT object, mzComStringC name) override;
    mzComVariantArrayC GetAttributesByNameFiltered(objectT object, mzComStringC name, int32_t a,
                                                   int32_t b) override;
    mzComVariantArrayC GetAttributesByNameFilteredRecursive(objectT object, mzComStringC name,
                                                            int32_t a, int32_t b) override;
    mzComVariantArrayC GetAttributesByNameFiltered(objectT object, mzComStringC name, int32_t a,
                                                   int32_t b, int32_t c) override;
    mzComVariantArrayC GetAttributesByNameFilteredRecursive(objectT object, mzComStringC name,
                                                            int32_t a, int32_t b,
                                                            int32_t c) override;
    mzComVariantArrayC
    GetModelRepresentationAttributesCombined(nativeOnlyPtrT<cadModelRepresentationC> representation,
                                             int32_t a, int32_t b) override;

private:
    template <class... A>
    mzComVariantArrayC list(const char* method, cadObjectC* object, const A&... args) const;

    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
