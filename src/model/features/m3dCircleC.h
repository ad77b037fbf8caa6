// m3dCircleC, a circle of a sketch: a 2D circle shape and a 3D model object over one node.
#pragma once

#include "model/features/m3dShapeBaseC.h"

#include "model/m2d/mBaseCircle2dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A sketch circle: "POINT" its centre, "RAD" its radius, with the 2D circle's operations. Owns
/// bit and copy rule as metaObjectC. One thread at a time uses one façade.
class m3dCircleC : public m3dShapeBaseC, public mBaseCircle2dC {
public:
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dCircleC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m3dShapeBaseC(other, ownsOverride),
          mBaseCircle2dC(other.getNodeHandle(), 0) {}
    ~m3dCircleC() override = default;

    /// "CIRCLE", the tag of sketch circles.
    static mzComStringC keyword() { return mBaseCircle2dC::getClassName(); }
};
