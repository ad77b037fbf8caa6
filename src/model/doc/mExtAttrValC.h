// mExtAttrValC, an extended attribute with a number value ("EXTATTRVAL").
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An extended attribute whose VALUE is a number. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mExtAttrValC : public mExtAttrBaseC {
public:
    mExtAttrValC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrValC(metaTreePtrT node, int32_t owns) : mExtAttrBaseC(node, owns) {}
    ~mExtAttrValC() override = default;

    /// The value as text: its "VALUE" number in the general format with 14 significant digits (0.1,
    /// 100, 0.33333333333333, 1e+20); "0" when it holds no number.
    mzComStringC valueString() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<mExtAttrValC> = "EXTATTRVAL";
