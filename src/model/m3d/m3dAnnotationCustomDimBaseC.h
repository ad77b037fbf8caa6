// m3dAnnotationCustomDimBaseC, a custom dimension annotation: a user dimension with the reference
// points it measures between and the views it is shown in, with their scale and transform.
#pragma once

#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"
#include "model/m3d/m3dAnnotationCustomDimViewListC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include <cstdint>

/// A custom dimension of any kind. "ANNOCUSTDIMTYPE" is read by the dimension builder only. Owns
/// bit and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m3dAnnotationCustomDimBaseC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimBaseC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCustomDimBaseC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationCustomDimBaseC() override = default;

    /// The "ANNOCUSTDIMREFPOINTS" child, appended empty when missing (a view, not owning; an empty
    /// list on an empty façade).
    m3dAnnotationCustomDimRefPointListC getRefPoints();
    /// The "ANNOCUSTDIMVIEWLIST" child, appended empty when missing (likewise).
    m3dAnnotationCustomDimViewListC getViews();

    /// Slot 0: every reference point and then every view scaled through the class of its tag (a
    /// reference point scales its "POINT3D", a view its text position); both lists are appended
    /// empty when missing. 1; 0 with nothing changed for a refused factor or an empty façade.
    int32_t scale(double factor) override;
    /// Slot 1: the same with the transform: the points and text positions are mapped as points.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};
