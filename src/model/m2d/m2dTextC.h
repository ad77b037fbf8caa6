// m2dTextC, a text of a drawing ("TEXT"), registered among the 2D shapes.
#pragma once

#include "model/m2d/m2dShapeBaseC.h"
#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A drawing text; its drawing part and its shape part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m2dTextC : public m2dShapeBaseC, public mBaseShape2dC {
public:
    m2dTextC() = default;
    ~m2dTextC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m2dTextC> = "TEXT";
