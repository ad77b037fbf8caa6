// m3dShapeBaseC, a sketch shape seen as a 3D model object, and the tests of a shape's kind.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include <cstdint>

class m3dShapesC;

/// A sketch shape node of any kind as a 3D model object: the way to reach a child of a shape
/// list before its tag is known. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none. One thread at a time uses one façade.
class m3dShapeBaseC : public m3dBaseObjC {
public:
    m3dShapeBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dShapeBaseC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dShapeBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m3dBaseObjC(other, ownsOverride) {}
    ~m3dShapeBaseC() override = default;

    /// The shape's parent node viewed (not owning) as a shape list; an empty list for an empty
    /// façade or a shape without parent (include m3dShapesC.h to use the result).
    m3dShapesC getParentShapes() const;
};

/// The node is a name node tagged "ARC" / "CIRCLE".
bool isArc(const metaObjectC& facade);
bool isCircle(const metaObjectC& facade);
/// Removes every child of the façade's node (the node itself stays); nothing for an empty façade.
void clearChildren(metaObjectC& facade);
