// The 2D connection points of a figure: one point ("CONNPOINT2D") with its position and direction
// in space, and their container ("CONNPOINTS2D"), scaled and moved with the figure.
#pragma once

#include "model/m2d/m2dBaseObjC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One connection point: "POINT3D" (x, y, z), its position, and "VEC3D" (x, y, z), its direction.
/// Readers append their child empty when missing. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m2dConnPointC : public m2dBaseObjC {
public:
    m2dConnPointC() = default;
    /// Views (owns 0) or owns the node.
    m2dConnPointC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dConnPointC(const metaObjectC& other, int32_t ownsOverride)
        : m2dBaseObjC(other, ownsOverride) {}
    ~m2dConnPointC() override = default;

    /// "CONNPOINT2D", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CONNPOINT2D"); }

    /// Views (not owning) of "POINT3D" and "VEC3D".
    mObjPoint3dC getPoint();
    mObjVec3dC getDirection();
    /// Multiplies every number of "POINT3D" by the factor in place; the direction stays. 1.
    int32_t scale(double factor);
    /// Moves "POINT3D" as the row vector (x, y, z, 1) times the matrix and turns "VEC3D" by the
    /// matrix's linear part (not moved, not normalised); each is read as (0, 0, 0) unless it
    /// holds exactly three numbers and written back as three numbers. 1.
    int32_t transform(const matrixC4x4<double>& matrix);
};

/// The container "CONNPOINTS2D" of a figure's connection points ("CONNPOINT2D" children).
/// Owns bit, copy rule, child-node cache and threads as metaObjKeyContainerC.
class m2dConnectionsC : public metaObjKeyContainerTemplateC<m2dConnPointC>, public m2dBaseObjC {
public:
    m2dConnectionsC() = default;
    /// Views (owns 0) or owns the node.
    m2dConnectionsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), m2dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dConnectionsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride),
          metaObjKeyContainerTemplateC(other, ownsOverride), m2dBaseObjC(other.getNodeHandle(), 0) {
    }
    ~m2dConnectionsC() override = default;

    /// "CONNPOINTS2D", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CONNPOINTS2D"); }

    /// The node seen as a plain façade (its container part).
    metaObjectC& object() { return static_cast<metaObjKeyContainerC&>(*this); }
    const metaObjectC& object() const { return static_cast<const metaObjKeyContainerC&>(*this); }

    /// The number of "CONNPOINT2D" children.
    int32_t count() const { return metaObjKeyContainerTemplateC::count(); }
    /// A view of the index-th "CONNPOINT2D"; a view without node outside 0 .. count - 1.
    m2dConnPointC getConnPoint(int32_t index) const { return at(index); }
    /// Scales every connection point (their number read again before each). 1.
    int32_t scale(double factor);
    /// Transforms every connection point (their number read again before each). 1.
    int32_t transform(const matrixC4x4<double>& matrix);
};
