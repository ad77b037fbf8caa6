// What the scripting interface core makes while the module loads.
#pragma once

namespace KivoCadProxies {

/// Makes the registrars of the interfaces of this folder (priority 80), each once; they live
/// until the module is unloaded. Called by the module's load-time initialisation; calling it
/// again makes nothing new.
void makeProxiesLoadObjects();

} // namespace KivoCadProxies
