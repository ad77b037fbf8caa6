// The NX session's command managers: the catalogue's command registry "iface.cadcommandmanager"
// behind the command-manager interface, with the plug-in's NX commands registered in it, and
// the process-wide online manager that the session's root hands out.
#pragma once

#include "proxies/cadCommandC.h"
#include "proxies/cadCommandManagerVBST.h"
#include "proxies/cadScriptingRootC.h"

#include "runtime/com/mzIIDS.h"

#include <span>
#include <utility>
#include <vector>

namespace KivoCadProxies::UGNX {

/// One NX command a manager registers: its name and how a new one is made.
struct commandRowS {
    const char16_t* m_name;
    ProxyPtrT<cadCommandC> (*m_make)();
};

/// Bound to the running object "iface.cadcommandmanager" when made (empty when none runs; the
/// first registration then fails). Construction registers "LoadKV3", "DisplayDocument" and
/// "GetCadEnvironment", each as RegisterCommand(the active root, a new command); a failure
/// unregisters what was registered and leaves the constructor. The manager remembers what it
/// registered and unregisters it when released or destroyed (failures logged at 40000, never
/// let out), so a later manager registers no duplicates. Every other operation forwards to the
/// catalogue. Scripts see a cadCommandManagerC; its identities are "CommandManager" and
/// "cadCommandManagerC". Calls run on the calling thread.
class CommandManager : public cadCommandManagerVBST<cadCommandManagerC> {
public:
    CommandManager();
    ~CommandManager() override;

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// UnregisterCommand(root, command) for each command this manager registered, in order.
    void unregisterCommands();

protected:
    /// Registers a new command of each row with the active root, in order.
    void registerRows(std::span<const commandRowS> rows);

private:
    std::vector<std::pair<ProxyPtrT<cadScriptingRootC>, ProxyPtrT<cadCommandC>>> m_registered;
};

/// The manager of the interactive session: the three commands, then "ReplaceComponents" and
/// "PlaceDocument".
class OnlineCommandManager : public CommandManager {
public:
    OnlineCommandManager();
};

/// The process-wide online manager, made on first use (what its construction throws reaches the
/// caller and nothing is stored); a new reference to it.
ProxyPtrT<OnlineCommandManager> onlineCommandManagerInstance();
/// A new reference to the process-wide online manager, or null; never creates one.
ProxyPtrT<OnlineCommandManager> existingOnlineCommandManager();
/// Empties the process-wide pointer; the manager it held unregisters its commands and is
/// released (nothing when empty).
void releaseOnlineCommandManager();

} // namespace KivoCadProxies::UGNX
