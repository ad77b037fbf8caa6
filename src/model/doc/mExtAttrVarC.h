// mExtAttrVarC, an extended attribute that names a variable ("EXTATTRVAR").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An extended attribute whose VALUE is the text of a variable. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class mExtAttrVarC : public mExtAttrBaseC {
public:
    mExtAttrVarC() = default;
    ~mExtAttrVarC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrVarC> = "EXTATTRVAR";
