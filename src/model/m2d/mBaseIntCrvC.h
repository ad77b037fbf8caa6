// mBaseIntCrvC, the mark of an interpolated curve, which reads the curve's points as 3D points.
#pragma once

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectC.h"

/// Two points of an interpolated curve this close on every axis are the same point.
inline constexpr double kIntCrvSamePoint = 1e-8;

/// An interpolated curve's point reading part. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mBaseIntCrvC : public metaObjectC {
public:
    mBaseIntCrvC() = default;
    /// Views (owns 0) or owns the node.
    mBaseIntCrvC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override.
    mBaseIntCrvC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mBaseIntCrvC() override = default;

    /// A view (not owning) of the "POINT3D" children of the curve's node.
    metaObjListPoint3dContainerC getPointList3d() const;
    /// False with fewer than two "POINT3D" children; else true when the first and the last agree
    /// within 1e-8 in x, y and z (a child not holding exactly three numbers counts as (0, 0, 0)).
    /// Creates nothing.
    bool isClosed3d() const;
};
