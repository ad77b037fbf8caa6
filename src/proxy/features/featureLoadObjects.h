// The registrars of the NX feature proxies' script classes.
#pragma once

namespace KivoCadProxies::UGNX {

/// Makes the registrars (priority 80) of "AxisFeatureDefinition", "CsysFeatureDefinition",
/// "PlaneFeatureDefinition", "UnknownFeatureDefinition" and "ComponentFeatureDefinition"
/// (once; they live until unload).
void makeFeatureLoadObjects();

} // namespace KivoCadProxies::UGNX
