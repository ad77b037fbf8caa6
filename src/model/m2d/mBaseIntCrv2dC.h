// mBaseIntCrv2dC, the interpolated 2D curve ("ICRV2D").
#pragma once

#include "model/m2d/mBaseIntCrvC.h"
#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An interpolated 2D curve; its shape part and its curve part view one node. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none, as the registry makes
/// its prototypes.
class mBaseIntCrv2dC : public mBaseShape2dC, public mBaseIntCrvC {
public:
    mBaseIntCrv2dC() = default;
    ~mBaseIntCrv2dC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseIntCrv2dC> = "ICRV2D";
