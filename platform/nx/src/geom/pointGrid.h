// Points kept in cells of a fixed size, so that the points near a place are found by looking
// into the few cells around it instead of at every point.
#pragma once

#include <gp_Pnt.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace nxstandin {

class pointGridC {
public:
    /* Cells of the given edge length (a positive one). */
    explicit pointGridC(double cell) : m_cell(cell) {}

    /* Keeps the point under the caller's number for it. */
    void add(const gp_Pnt& point, size_t number) { m_cells[keyOf(point)].push_back(number); }

    /* Calls visit(number) for each point kept in a cell that reaches within radius of the
       place: every point within radius, and some farther ones the caller measures itself. */
    template <class F> void visitNear(const gp_Pnt& place, double radius, F&& visit) const {
        const double reach = std::ceil(radius / m_cell);
        if (!(reach <= kMaxReach)) {
            for (const auto& [key, numbers] : m_cells) {
                std::for_each(numbers.begin(), numbers.end(), visit);
            }
            return;
        }
        const auto r = static_cast<int64_t>(reach);
        const keyT centre = keyOf(place);
        for (int64_t i = -r; i <= r; ++i) {
            for (int64_t j = -r; j <= r; ++j) {
                for (int64_t k = -r; k <= r; ++k) {
                    const auto found = m_cells.find({centre[0] + i, centre[1] + j, centre[2] + k});
                    if (found != m_cells.end()) {
                        std::for_each(found->second.begin(), found->second.end(), visit);
                    }
                }
            }
        }
    }

private:
    using keyT = std::array<int64_t, 3>;
    struct keyHashS {
        size_t operator()(const keyT& key) const {
            size_t hash = 0;
            for (int64_t value : key) {
                hash = hash * 1000003U ^ std::hash<int64_t>()(value);
            }
            return hash;
        }
    };
    // Beyond this many cells each way every cell is looked at.
    static constexpr double kMaxReach = 3.0;
    // Far coordinates are clamped: the cell number stays representable.
    static constexpr double kMaxCellNumber = 1e15;

    keyT keyOf(const gp_Pnt& point) const {
        keyT key{};
        const double coordinates[] = {point.X(), point.Y(), point.Z()};
        for (size_t axis = 0; axis < 3; ++axis) {
            const double number = std::floor(coordinates[axis] / m_cell);
            key[axis] = static_cast<int64_t>(
                std::isnan(number) ? 0.0 : std::clamp(number, -kMaxCellNumber, kMaxCellNumber));
        }
        return key;
    }

    double m_cell;
    std::unordered_map<keyT, std::vector<size_t>, keyHashS> m_cells;
};

} // namespace nxstandin
