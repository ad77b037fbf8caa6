// The manual strategy's execution: the part file the user places with NX's own means, handed
// to the host's native placement, which reports the end of the placement to the catalogue's
// place-manager dialog itself. Its row in the execution table is `executeManual`.
#pragma once

#include "runtime/com/mzComStringC.h"

namespace PlacementStrategies {

/// The part file of a manual placement of the document file documentFile shown in the model
/// representation representation: under Teamcenter documentFile as it is (its database form);
/// else the representation's part file next to it (folder of documentFile joined with
/// representation + ".prt"), and documentFile itself when representation is empty or equals it.
mzComStringC manualPlacementPartFile(const mzComStringC& documentFile,
                                     const mzComStringC& representation, bool teamcenter);

} // namespace PlacementStrategies
