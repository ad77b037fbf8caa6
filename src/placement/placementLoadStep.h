// What interactive placement makes while the module loads.
#pragma once

namespace KivoCadXchg {

/// Makes the registrars of the script classes "cadPlacementManager2C" and
/// "cadPlacementStrategyC" (priority 80), each once; they live until the module is unloaded. Also
/// registers NX's own placement for the command "PlaceDocument" of the layer below.
/// Called by the module's load-time initialisation; calling it again makes nothing new.
void makePlacementLoadObjects();

} // namespace KivoCadXchg
