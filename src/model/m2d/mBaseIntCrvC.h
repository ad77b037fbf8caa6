// mBaseIntCrvC, the mark of an interpolated curve, which reads the curve's points.
#pragma once

#include "model/meta/metaObjectC.h"

/// An interpolated curve's point reading part. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mBaseIntCrvC : public metaObjectC {
public:
    mBaseIntCrvC() = default;
    ~mBaseIntCrvC() override = default;
};
