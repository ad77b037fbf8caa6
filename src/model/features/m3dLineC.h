// m3dLineC, a line of a sketch: a 2D line shape and a 3D model object over one node.
#pragma once

#include "model/features/m3dShapeBaseC.h"

#include "model/m2d/mBaseLine2dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A sketch line: "POINT" 0 its start, "POINT" 1 its end, with the 2D line's operations. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none. One thread
/// at a time uses one façade.
class m3dLineC : public m3dShapeBaseC, public mBaseLine2dC {
public:
    m3dLineC() = default;
    /// Views (owns 0) or owns the node.
    m3dLineC(metaTreePtrT node, int32_t owns)
        : m3dShapeBaseC(node, owns), mBaseLine2dC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dLineC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m3dShapeBaseC(other, ownsOverride),
          mBaseLine2dC(other.getNodeHandle(), 0) {}
    /// A new free "LINE" node with POINT 0 = start and POINT 1 = end, owned when owns is 1 (else
    /// the caller attaches it).
    m3dLineC(const vec2d& start, const vec2d& end, int32_t owns);
    m3dLineC(const m3dLineC& source) = default;
    m3dLineC& operator=(const m3dLineC& source) = default;
    ~m3dLineC() override = default;

    /// "LINE", the tag new sketch lines get.
    static mzComStringC keyword() { return mzComStringC("LINE"); }
};
