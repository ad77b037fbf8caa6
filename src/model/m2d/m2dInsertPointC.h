// m2dInsertPointC, the insert point of a figure ("INSERTPOINT"): where the figure's origin sits
// on the sheet and how far the figure is turned about it.
#pragma once

#include "model/m2d/m2dBaseObjC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A figure's insert point: "POINT" (x, y), the figure's origin relative to where the document is
/// placed, in the document's length unit, and "ROTATION", the figure's turn about its origin in
/// degrees (counter-clockwise). Readers append their child empty when missing and read (0, 0) or
/// 0. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m2dInsertPointC : public m2dBaseObjC {
public:
    m2dInsertPointC() = default;
    /// Views (owns 0) or owns the node.
    m2dInsertPointC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dInsertPointC(const metaObjectC& other, int32_t ownsOverride)
        : m2dBaseObjC(other, ownsOverride) {}
    ~m2dInsertPointC() override = default;

    /// "INSERTPOINT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("INSERTPOINT"); }

    /// "POINT" as a 2D point: (0, 0) unless it holds exactly two numbers.
    vec2d getPosition();
    /// A view (not owning) of the "POINT" child.
    mObjPoint2dC getPoint();
    /// The "ROTATION" number in degrees; found (may be null) is 1 when one is stored.
    double getRotation(int32_t* found = nullptr);
    /// Multiplies every number of "POINT" by the factor in place; "ROTATION" stays. 1.
    int32_t scale(double factor);
};
