// m3dArcC, an arc of a sketch: a 2D arc shape and a 3D model object over one node.
#pragma once

#include "model/features/m3dShapeBaseC.h"

#include "model/m2d/mBaseArc2dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A sketch arc: "POINT" 0 its start, "POINT" 1 a point on it between start and end, "POINT" 2
/// its end, with the 2D arc's operations. Owns bit and copy rule as metaObjectC. One thread at a
/// time uses one façade.
class m3dArcC : public m3dShapeBaseC, public mBaseArc2dC {
public:
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dArcC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m3dShapeBaseC(other, ownsOverride),
          mBaseArc2dC(other.getNodeHandle(), 0) {}
    /// A new free "ARC" node with POINT 0 = start, POINT 1 = middle, POINT 2 = end, owned when
    /// owns is 1 (else the caller attaches it).
    m3dArcC(const vec2d& start, const vec2d& middle, const vec2d& end, int32_t owns);
    m3dArcC(const m3dArcC& source) = default;
    m3dArcC& operator=(const m3dArcC& source) = default;
    ~m3dArcC() override = default;

    /// "ARC", the tag of sketch arcs.
    static mzComStringC keyword() { return mBaseArc2dC::getClassName(); }
};
