// The warning of the PART and ASSEMBLY commands when the catalogue's physical properties could
// not be asserted on the NX part.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Writes the creation warning for physical properties NX could not assert (the mass, or both
/// volume and density, were missing). With PhysicalPropertiesMode 1 (assert only) the values are
/// lost: level 25, with the advice to choose the density mode; with any other mode the density
/// step still sets what it can: level 50, without the advice. source names the document.
void warnPhysicalPropertiesNotAsserted(int32_t mode, const mzComStringC& source);
