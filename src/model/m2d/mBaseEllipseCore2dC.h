// mBaseEllipseCore2dC, what ellipses and ellipse arcs share.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

/// The part shared by ellipses and ellipse arcs; not registered itself. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class mBaseEllipseCore2dC : public mBaseShape2dC {
public:
    mBaseEllipseCore2dC() = default;
    ~mBaseEllipseCore2dC() override = default;
};
