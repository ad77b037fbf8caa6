// cadAttributeUtilsC, the service that lists the attributes of a model object: all of them,
// those of the object and the objects below it (Recursive), those passing integer filters
// (Filtered), those of a name (ByName), and the combined attributes of a model representation.
// The service is the catalogue's; the plug-in only wraps it (cadAttributeUtilsVBSC).
#pragma once

#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The attribute utilities interface. Abstract; no state. Scripts must pass the object as a
/// native model object of this module (script objects are refused). The representation of
/// GetModelRepresentationAttributesCombined must be a native model representation.
class cadAttributeUtilsC : public proxyInterfaceT<cadAttributeUtilsC, proxyObjectC> {
public:
    using objectT = nativeOnlyPtrT<cadObjectC>;

    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComVariantArrayC GetAttributes(objectT object) = 0;
    virtual mzComVariantArrayC GetAttributesRecursive(objectT object) = 0;
    virtual mzComVariantArrayC GetAttributesFiltered(objectT object, int32_t a, int32_t b) = 0;
    virtual mzComVariantArrayC GetAttributesFilteredRecursive(objectT object, int32_t a,
                                                              int32_t b) = 0;
    virtual mzComVariantArrayC GetAttributesFiltered(objectT object, int32_t a, int32_t b,
                                                     int32_t c) = 0;
    virtual mzComVariantArrayC GetAttributesFilteredRecursive(objectT object, int32_t a, int32_t b,
                                                              int32_t c) = 0;
    virtual mzComVariantArrayC GetAttributesByName(objectT object, mzComStringC name) = 0;
    virtual mzComVariantArrayC GetAttributesByNameRecursive(objectT object, mzComStringC name) = 0;
    virtual mzComVariantArrayC GetAttributesByNameFiltered(objectT object, mzComStringC name,
                                                           int32_t a, int32_t b) = 0;
    virtual mzComVariantArrayC GetAttributesByNameFilteredRecursive(objectT object,
                                                                    mzComStringC name, int32_t a,
                                                                    int32_t b) = 0;
    virtual mzComVariantArrayC GetAttributesByNameFiltered(objectT object, mzComStringC name,
                                                           int32_t a, int32_t b, int32_t c) = 0;
    virtual mzComVariantArrayC GetAttributesByNameFilteredRecursive(objectT object,
                                                                    mzComStringC name, int32_t a,
                                                                    int32_t b, int32_t c) = 0;
    virtual mzComVariantArrayC
    GetModelRepresentationAttributesCombined(nativeOnlyPtrT<cadModelRepresentationC> representation,
                                             int32_t a, int32_t b) = 0;
};

} // namespace KivoCadProxies
