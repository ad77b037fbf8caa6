// m2dShapeAttrC, the shape attribute item ("SHAPEATTR") of a figure's item list: the line type
// and width of the shapes that follow it, up to the next such item.
#pragma once

#include "model/m2d/m2dBaseObjC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A shape attribute item. Each reader appends its child empty when it is missing and reads it
/// as 0 or the empty text; found (may be null) is 1 when a number was there. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class m2dShapeAttrC : public m2dBaseObjC {
public:
    m2dShapeAttrC() = default;
    /// Views (owns 0) or owns the node.
    m2dShapeAttrC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dShapeAttrC(const metaObjectC& other, int32_t ownsOverride)
        : m2dBaseObjC(other, ownsOverride) {}
    ~m2dShapeAttrC() override = default;

    /// "SHAPEATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("SHAPEATTR"); }
    static mzComStringC getClassName() { return keyword(); }

    /// True when the node is a name node tagged "SHAPEATTR" (case-sensitive); false for the
    /// empty handle, a view without node and a node without a name.
    static bool isShapeAttr(metaTreePtrT node);
    static bool isShapeAttr(const metaObjectC& view);

    /// The line-type code "SHAPETYP".
    int32_t getShapeType(int32_t* found = nullptr);
    /// The line-width code "SHAPEWIDTH".
    int32_t getShapeWidth(int32_t* found = nullptr);
    /// The cosmetic flag "COSMETIC" (stored and read; it changes nothing).
    int32_t getCosmetic(int32_t* found = nullptr);
    /// Writes "CLASSIFICATION" as text into the text and answers it.
    mzComStringC& getClassification(mzComStringC& classification);
};
