// cadConstantFactoryC, through which the plug-in asks the catalogue for the numbers of its
// scripting constants by name (attribute classes and types, feature states, model and
// representation types) and for the names of each kind.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The constant factory interface. Abstract; no state. Its one implementation is
/// cadConstantFactoryVBSC.
class cadConstantFactoryC : public proxyInterfaceT<cadConstantFactoryC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t GetAttributeClassConstant(mzComStringC name) = 0;
    virtual int32_t GetAttributeTypeConstant(mzComStringC name) = 0;
    virtual int32_t GetFeatureStatusConstant(mzComStringC name) = 0;
    virtual int32_t GetModelTypeConstant(mzComStringC name) = 0;
    virtual int32_t GetRepresentationTypeConstant(mzComStringC name) = 0;
    virtual textListT GetAttributeClasses() = 0;
    virtual textListT GetAttributeTypes() = 0;
    virtual textListT GetFeatureStates() = 0;
    virtual textListT GetModelTypes() = 0;
    virtual textListT GetRepresentationTypes() = 0;
};

} // namespace KivoCadProxies
