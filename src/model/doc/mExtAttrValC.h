// mExtAttrValC, an extended attribute with a number value ("EXTATTRVAL").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An extended attribute whose VALUE is a number. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mExtAttrValC : public mExtAttrBaseC {
public:
    mExtAttrValC() = default;
    ~mExtAttrValC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrValC> = "EXTATTRVAL";
