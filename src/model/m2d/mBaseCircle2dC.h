// mBaseCircle2dC, the circle ("CIRCLE"): a centre POINT and a radius RAD.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A circle. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class mBaseCircle2dC : public mBaseShape2dC {
public:
    mBaseCircle2dC() = default;
    ~mBaseCircle2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseCircle2dC> = "CIRCLE";
