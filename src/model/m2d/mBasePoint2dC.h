// mBasePoint2dC, the point shape ("SPOINT").
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A point shape. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class mBasePoint2dC : public mBaseShape2dC {
public:
    mBasePoint2dC() = default;
    ~mBasePoint2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBasePoint2dC> = "SPOINT";
