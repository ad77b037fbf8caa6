// m3dCosShapesC, the drawing of a cosmetic sketch ("COSSHAPES"): its 2D shapes in order.
#pragma once

#include "model/features/m3dShapesC.h"

#include <cstdint>

/// The shapes of a cosmetic sketch, in sketch coordinates. Rules as m3dShapesC; default-
/// constructed it views no node.
class m3dCosShapesC : public m3dShapesC {
public:
    m3dCosShapesC() = default;
    /// Views (owns 0) or owns the node.
    m3dCosShapesC(metaTreePtrT node, int32_t owns) : m3dShapesC(node, owns) {}
    ~m3dCosShapesC() override = default;
};
