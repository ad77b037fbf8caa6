// mExtAttrVarC, an extended attribute that names a variable ("EXTATTRVAR").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An extended attribute whose VALUE is the text of a variable. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class mExtAttrVarC : public mExtAttrBaseC {
public:
    mExtAttrVarC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrVarC(metaTreePtrT node, int32_t owns) : mExtAttrBaseC(node, owns) {}
    ~mExtAttrVarC() override = default;

    /// The value as text: its "VALUE" string, as a text attribute's.
    mzComStringC valueString() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrVarC> = "EXTATTRVAR";
