// What the NX utility library makes while the module loads.
#pragma once

/// Makes the registrars of the library's script classes, each once and in this order:
/// UGNXBaseProxyC, then prxNxManagerC (both priority 80, after the application object base's
/// registrar when the link's load objects were made first). They live until the module is
/// unloaded. Calling it again makes nothing new.
void makeVormlibLoadObjects();
