// mExtAttrStrC, an extended attribute with a text value ("EXTATTRSTR").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An extended attribute whose VALUE is a text. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mExtAttrStrC : public mExtAttrBaseC {
public:
    mExtAttrStrC() = default;
    ~mExtAttrStrC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrStrC> = "EXTATTRSTR";
