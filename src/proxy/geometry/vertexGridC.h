// The set of distinct vertex positions of a geometry collection: a point counts as new unless it
// lies closer than the square root of 1e-5 to a point kept before, and the first point seen is
// the one kept. A uniform grid keeps the question local, so collecting n points costs O(n).
#pragma once

#include "model/meta/geometryValues.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace KivoCadProxies::UGNX {

/// The kept points, bucketed by a cubic cell a little wider than the merge distance, so that a
/// point closer than that distance to a kept one lies in one of the 27 cells around its own. A
/// point with a coordinate that is no finite number is always new (nothing is closer to it) and
/// is not bucketed. A value; one thread at a time.
class vertexGridC {
public:
    /// Squared distances below this make two points one vertex.
    static constexpr double kMergeDistanceSquared = 0.00001;

    /// Keeps point and answers true unless a kept point lies closer than the merge distance
    /// (then nothing changes and the answer is false).
    bool addIfNew(const vec3d& point);
    /// The number of points kept so far.
    std::size_t size() const { return m_count; }

private:
    struct cellS {
        int64_t x;
        int64_t y;
        int64_t z;
        friend bool operator==(const cellS&, const cellS&) = default;
    };
    struct cellHashS {
        std::size_t operator()(const cellS& cell) const;
    };

    static cellS cellOf(const vec3d& point);
    bool hasNear(const cellS& cell, const vec3d& point) const;

    std::unordered_map<cellS, std::vector<vec3d>, cellHashS> m_cells;
    std::size_t m_count = 0;
};

} // namespace KivoCadProxies::UGNX
