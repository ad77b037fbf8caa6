// featPatternGeomDetectionBaseC: the collection of a pattern's points in its layout sketch's frame
// (see featPatternGeomDetectionBaseC.h).

#include "model/features/featPatternGeomDetectionBaseC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/meta/metaObjEnumC.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Collects the points a layout detector works on, and provides the helpers that sort and check
// instance indices. When the base point is included, it is projected into the layout sketch's
// plane and stored first, because the circle detector numbers the other points from entry 0. The
// sketch's own points follow in list order.
featPatternGeomDetectionBaseC::featPatternGeomDetectionBaseC(m3dFeatGenC& pattern,
                                                             int32_t includesBasePoint)
    : m_includesBasePoint(includesBasePoint) {
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    m_hasRotationCentre = sketch.hasRotCenterPoint() ? 1 : 0;
    vec2d base;
    if (includesBasePoint != 0) {
        base = patternGeometry::planeCoordinates(
            patternGeometry::placementOf(sketch),
            pattern.getPatternBaseFeature().getPoint().getPoint());
        m_points.append(base);
    }
    const m3dFeatPatternSketchPointsC list = sketch.getSketchPoints();
    metaObjEnumC walk = metaObjEnumC::begin(list, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const vec2d point = metaObjPoint2dC(walk.current(), 0).getPoint();
        // A point is skipped only when it lies within 1e-6 of base on both axes, so the base point
        // is not stored twice. Sketch points that coincide with each other are all kept.
        if (std::fabs(point.x - base.x) > 1e-6 || std::fabs(point.y - base.y) > 1e-6) {
            m_points.append(point);
        }
    }
}

void sortIndicesAscending(pageMemC<int32_t>& indices) {
    // The points come in any order (often the reverse of the grid's): a neighbour-swapping sort
    // would take N² steps on a large pattern.
    std::vector<int32_t> sorted(indices.count());
    for (uint64_t i = 0; i < indices.count(); ++i) {
        sorted[i] = indices.at(i);
    }
    // Duplicates survive the sort, which lets isContiguousFromZero reject them.
    std::sort(sorted.begin(), sorted.end());
    for (uint64_t i = 0; i < indices.count(); ++i) {
        indices.at(i) = sorted[i];
    }
}

// Each value must equal its position, so 0, 1, 3 and 0, 1, 1 both fail at position 2. An empty
// list passes.
bool isContiguousFromZero(const pageMemC<int32_t>& indices) {
    for (uint64_t i = 0; i < indices.count(); ++i) {
        if (indices.at(i) != static_cast<int32_t>(i)) {
            return false;
        }
    }
    return true;
}
