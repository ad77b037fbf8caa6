// mExtAttrStrC, an extended attribute with a text value ("EXTATTRSTR").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An extended attribute whose VALUE is a text. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mExtAttrStrC : public mExtAttrBaseC {
public:
    mExtAttrStrC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrStrC(metaTreePtrT node, int32_t owns) : mExtAttrBaseC(node, owns) {}
    ~mExtAttrStrC() override = default;

    /// The value as text: its "VALUE" string.
    mzComStringC valueString() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrStrC> = "EXTATTRSTR";
