// The distinct vertex positions of a geometry collection (see vertexGridC.h).

#include "proxy/geometry/vertexGridC.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace KivoCadProxies::UGNX {

namespace {

// A cell a little wider than the merge distance: a pair of points closer than that distance
// then never lands two cells apart, whatever the rounding of the division.
// (The merge distance is the square root of 1e-5, 0.0031623.)
constexpr double kGridCellSize = 0.00317;
static_assert(kGridCellSize * kGridCellSize > vertexGridC::kMergeDistanceSquared);
// Cell numbers are clamped far inside int64_t; clamping keeps neighbours neighbours, and the
// exact distance test still decides.
constexpr double kCellLimit = 4.0e18;

int64_t cellNumber(double coordinate) {
    const double cell = std::floor(coordinate / kGridCellSize);
    return static_cast<int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

bool isFinitePoint(const vec3d& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool isCloser(const vec3d& a, const vec3d& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < vertexGridC::kMergeDistanceSquared;
}

} // namespace

std::size_t vertexGridC::cellHashS::operator()(const cellS& cell) const {
    const std::hash<int64_t> hash;
    std::size_t value = hash(cell.x);
    value = value * 1000003U ^ hash(cell.y);
    return value * 1000003U ^ hash(cell.z);
}

vertexGridC::cellS vertexGridC::cellOf(const vec3d& point) {
    return {cellNumber(point.x), cellNumber(point.y), cellNumber(point.z)};
}

bool vertexGridC::hasNear(const cellS& cell, const vec3d& point) const {
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dz = -1; dz <= 1; ++dz) {
                const auto found = m_cells.find({cell.x + dx, cell.y + dy, cell.z + dz});
                if (found == m_cells.end()) {
                    continue;
                }
                for (const vec3d& kept : found->second) {
                    if (isCloser(kept, point)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool vertexGridC::addIfNew(const vec3d& point) {
    if (!isFinitePoint(point)) {
        ++m_count;
        return true;
    }
    const cellS cell = cellOf(point);
    if (hasNear(cell, point)) {
        return false;
    }
    m_cells[cell].push_back(point);
    ++m_count;
    return true;
}

} // namespace KivoCadProxies::UGNX
