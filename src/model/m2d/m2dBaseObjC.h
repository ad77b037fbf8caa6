// m2dBaseObjC, the root of the 2D drawing façades.
#pragma once

#include "model/meta/metaObjectC.h"

/// A node of a 2D drawing seen as a drawing object. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dBaseObjC : public metaObjectC {
public:
    m2dBaseObjC() = default;
    ~m2dBaseObjC() override = default;
};
