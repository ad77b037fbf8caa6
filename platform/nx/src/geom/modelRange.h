// The space NX models in: a cube of 1,000 m centred on the origin (its kernel's size box). A
// solid reaching out of it is refused before any boolean works on it, and a foreign file whose
// numbers leave it is refused before its geometry is made.
#pragma once

namespace nxstandin {

/* Half the side of the modelling cube, in millimetres. */
inline constexpr double kModelRangeMillimetres = 500000.0;

} // namespace nxstandin
