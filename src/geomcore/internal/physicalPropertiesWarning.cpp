/*
 * Chooses the level and text of a single creation warning from the mode, both texts sharing the
 * same opening.
 */
#include "geomcore/internal/physicalPropertiesWarning.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

namespace {

constexpr int32_t kAssertOnly = 1;

const char* const kMissingKeys =
    "Failed to assert physical properties due to missing key parameters.\nEither the mass or "
    "both volume and density must be provided for a successful assertion.";
const char* const kDensityOnlyAdvice =
    "\nIf only the density is available, please select a different physical properties "
    "assignment mode (set PhysicalPropertiesMode to '2' in the configuration file vormnx.cfg).";

} // namespace

void warnPhysicalPropertiesNotAsserted(int32_t mode, const mzComStringC& source) {
    // The whole value is compared, not a bit: mode 3 (1 + 2) also sets the density and so takes
    // the milder warning below.
    if (mode == kAssertOnly) {
        // One side must be an mzComStringC, as two plain character pointers cannot be added.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, source,
                            mzComStringC(kMissingKeys) + kDensityOnlyAdvice);
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, source, mzComStringC(kMissingKeys));
}
