// The NX session's command manager: the catalogue's command registry "iface.cadcommandmanager"
// behind the command-manager interface.
#pragma once

#include "proxies/cadCommandManagerVBST.h"

/// Bound to the running object "iface.cadcommandmanager" when made (empty when none runs; its
/// calls then fail by the failure rule of script calls).
class OnlineCommandManager
    : public KivoCadProxies::cadCommandManagerVBST<KivoCadProxies::cadCommandManagerC> {
public:
    OnlineCommandManager();
};
