// m3dBoundingBoxC, the bounding box of a document ("BBOX3D"): its two corners, the minimum and the
// maximum, kept as the first two "POINT3D" children of its "POINTS3D" list.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A bounding box. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes. One thread at a time uses one façade.
class m3dBoundingBoxC : public m3dGeomOpBaseC {
public:
    m3dBoundingBoxC() = default;
    /// Views (owns 0) or owns the node.
    m3dBoundingBoxC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dBoundingBoxC() override = default;

    /// "BBOX3D", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The corner list "POINTS3D", appended empty when missing (not owning).
    mObjPoints3dC getPoints();
    /// Whether "POINTS3D" exists; nothing is created.
    bool hasPoints() const;

    /// Slot 0: multiplies every value of every "POINT3D" child of the corner list (appended when
    /// missing) by the factor; other children stay. 1.
    int32_t scale(double factor) override;
    /// Slot 1: the box around the mapped content: all eight corners of the stored box (corners 0
    /// and 1, a missing or malformed corner reading (0, 0, 0)) are mapped as points and the new
    /// corners are their minimum and maximum per axis, written into the existing corners 0 and 1
    /// (a missing corner is not written). Without "POINTS3D" nothing changes (nothing is
    /// created). 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dBoundingBoxC> = "BBOX3D";
