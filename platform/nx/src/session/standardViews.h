// The standard views of a part and their orientations: rows X, Y, Z of the view in absolute
// coordinates (Z points from the model toward the viewer). The stand-in draws no views and
// never turns them, so each view keeps its standard orientation.
#pragma once

#include <array>
#include <string>

namespace nxstandin {

/* The orientation of the named view ("TOP", "FRONT", "TFR-ISO" ...); false for a name that
   is no view. */
bool standardViewOrientation(const std::string& name, std::array<double, 9>& rows);

} // namespace nxstandin
