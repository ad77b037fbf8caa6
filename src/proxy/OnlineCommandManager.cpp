// The NX command managers: their rows of commands, registration and unregistration, and the
// process-wide online manager.

#include "proxy/OnlineCommandManager.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/commands/DisplayDocumentCommand.h"
#include "proxy/commands/GetCadEnvironmentCommand.h"
#include "proxy/commands/LoadKV3Command.h"
#include "proxy/commands/PlaceDocumentCommand.h"
#include "proxy/commands/ReplaceComponentCommand.h"
#include "proxy/processInstanceT.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies::UGNX {

namespace {

// clang-format off
const commandRowS kCommandRows[] = {
    {u"LoadKV3",           &newCommand<LoadKV3Command>},
    {u"DisplayDocument",   &newCommand<DisplayDocumentCommand>},
    {u"GetCadEnvironment", &newCommand<GetCadEnvironmentCommand>},
};
// Registered after kCommandRows, because the base constructor runs before the body of
// OnlineCommandManager's.
const commandRowS kOnlineCommandRows[] = {
    {u"ReplaceComponents", &newCommand<ReplaceComponentCommand>},
    {u"PlaceDocument",     &newCommand<PlaceDocumentCommand>},
};
// clang-format on

processInstanceT<OnlineCommandManager>& processCommandManager() {
    static processInstanceT<OnlineCommandManager> cell;
    return cell;
}

} // namespace

CommandManager::CommandManager()
    : cadCommandManagerVBST(mzIDispatchC::getObject("iface.cadcommandmanager", 0)) {
    registerRows(kCommandRows);
}

CommandManager::~CommandManager() {
    // Runs while the base class is still intact, which UnregisterCommand needs. After
    // releaseOnlineCommandManager the list is already empty and this does nothing.
    unregisterCommands();
}

uint32_t CommandManager::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (equalsName(iid, "CommandManager")) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadCommandManagerVBST::QueryInterface(iid, out);
}

void CommandManager::registerRows(std::span<const commandRowS> rows) {
    try {
        for (const commandRowS& row : rows) {
            const ProxyPtrT<cadCommandC> command = row.m_make();
            // The root is stored beside its command, so unregistration names the root used at
            // registration even if another one is active by then.
            const ProxyPtrT<cadScriptingRootC> root = getActiveScriptingRoot();
            (void)RegisterCommand(root, command);
            // Recorded after RegisterCommand returned, so a command whose registration threw is
            // not unregistered.
            m_registered.emplace_back(root, command);
        }
    } catch (...) {
        // Needed here because a constructor that throws does not get its own destructor run. If
        // PlaceDocument fails, the four commands before it are taken back, the base's three
        // included; the base destructor then finds an empty list.
        unregisterCommands();
        throw;
    }
}

void CommandManager::unregisterCommands() {
    // The list is moved to a local first, so a repeated or nested call finds nothing to unregister
    // twice.
    auto registered = std::move(m_registered);
    m_registered.clear();
    for (const auto& [root, command] : registered) {
        try {
            (void)UnregisterCommand(root, command);
        } catch (...) {
            MZ_LOG_ERROR(mzComStringC("The command manager could not unregister a command"));
        }
    }
}

OnlineCommandManager::OnlineCommandManager() {
    registerRows(kOnlineCommandRows);
}

ProxyPtrT<OnlineCommandManager> onlineCommandManagerInstance() {
    return processCommandManager().getOrMake(
        [] { return ProxyPtrT<OnlineCommandManager>(new OnlineCommandManager); });
}

ProxyPtrT<OnlineCommandManager> existingOnlineCommandManager() {
    return processCommandManager().current();
}

void releaseOnlineCommandManager() {
    // The cell is emptied before the commands go. The explicit unregistration is needed because
    // another holder's reference may keep the manager alive, and its destructor would then run
    // much later.
    const ProxyPtrT<OnlineCommandManager> released = processCommandManager().take();
    if (released) {
        released->unregisterCommands();
    }
}

} // namespace KivoCadProxies::UGNX
