// The table of standard views.
#include "session/standardViews.h"

#include <cmath>

namespace nxstandin {

namespace {

struct standardViewS {
    const char* name;
    std::array<double, 9> rows;
};

const double kR2 = 1.0 / std::sqrt(2.0);
const double kR3 = 1.0 / std::sqrt(3.0);
const double kR6 = 1.0 / std::sqrt(6.0);
// The trimetric view: absolute X turned atan(0.8) about Z toward the viewer's right, seen from
// 30 degrees above; the three axes are foreshortened unequally.
const double kTriCos = 1.0 / std::sqrt(1.64);
const double kTriSin = 0.8 / std::sqrt(1.64);
const double kTriUp = std::sqrt(3.0) / 2.0;

// clang-format off
const standardViewS kViews[] = {
    {"TOP",     { 1, 0, 0,   0, 1, 0,   0, 0, 1}},
    {"BOTTOM",  { 1, 0, 0,   0,-1, 0,   0, 0,-1}},
    {"FRONT",   { 1, 0, 0,   0, 0, 1,   0,-1, 0}},
    {"BACK",    {-1, 0, 0,   0, 0, 1,   0, 1, 0}},
    {"RIGHT",   { 0, 1, 0,   0, 0, 1,   1, 0, 0}},
    {"LEFT",    { 0,-1, 0,   0, 0, 1,  -1, 0, 0}},
    // seen from the top, front and right corner (1, -1, 1), absolute Z upward on the screen
    {"TFR-ISO", { kR2, kR2, 0,   -kR6, kR6, 2 * kR6,   kR3, -kR3, kR3}},
    {"TFR-TRI", { kTriCos, kTriSin, 0,
                  -0.5 * kTriSin, 0.5 * kTriCos, kTriUp,
                  kTriUp * kTriSin, -kTriUp * kTriCos, 0.5}},
};
// clang-format on

} // namespace

bool standardViewOrientation(const std::string& name, std::array<double, 9>& rows) {
    for (const standardViewS& view : kViews) {
        if (name == view.name) {
            rows = view.rows;
            return true;
        }
    }
    return false;
}

} // namespace nxstandin
