// "iface.cadcommandmanager": the commands the plug-in registers, per scripting root in
// registration order (keyed by the name each command gives at registration, compared without
// case), and the catalogue's own commands, each fetched as a fresh command store whose Execute
// runs the command over its parameters and sets its results. The catalogue commands of the
// place manager, the choice dialog and the export history are not built yet.

#include "internal/coreBridge.h"
#include "internal/services.h"

namespace kivocat::internal {

namespace {

struct registeredS {
    mzIUnknown* m_root; // identity only
    std::u16string m_name;
    variantC m_command;
};

struct managerS {
    std::vector<registeredS> m_registered;
    std::vector<variantC> m_cadInstances; // roots registered by "RegisterCadInstance"
    std::u16string m_exportMode;
};

managerS& manager(scriptObjectC& self) {
    return self.state<managerS>();
}

// What a running catalogue command reads and writes: its store, the root it was fetched for
// and the manager's state.
struct runS {
    scriptObjectC& m_command;
    variantC m_root;
    managerS& m_manager;

    variantC parameter(const char16_t* name) const {
        variantC value;
        std::optional<errorS> error;
        (void)invokeObject(&m_command, u"GetParameter", kDispatchMethod, {variantC(name)}, &value,
                           &error);
        return value;
    }
    void result(const char16_t* name, variantC value) const {
        variantC ignored;
        std::optional<errorS> error;
        (void)invokeObject(&m_command, u"SetResult", kDispatchMethod, {variantC(name), value},
                           &ignored, &error);
    }
};

void registerCadInstance(const runS& run) {
    run.m_manager.m_cadInstances.push_back(run.m_root);
}

void unregisterCadInstance(const runS& run) {
    auto& instances = run.m_manager.m_cadInstances;
    for (auto it = instances.begin(); it != instances.end(); ++it) {
        if (it->object() == run.m_root.object()) {
            instances.erase(it);
            return;
        }
    }
}

// No file dialog is shown: the answer is cancelled unless a test scripts the command.
void displayOpenFileDialog(const runS& run) {
    run.result(u"FileName", variantC(u""));
}

void getExportMode(const runS& run) {
    run.result(u"Mode", variantC(run.m_manager.m_exportMode));
}

void setExportMode(const runS& run) {
    std::u16string mode;
    (void)run.parameter(u"Mode").toText(&mode);
    run.m_manager.m_exportMode = mode;
}

// The catalogue's default export handler row: META3DV2 / positive, any mode and environment.
void getExportHandler(const runS& run) {
    std::u16string format;
    std::u16string subFormat;
    (void)run.parameter(u"Format").toText(&format);
    (void)run.parameter(u"SubFormat").toText(&subFormat);
    const bool isDefault = sameName(format, u"META3DV2") && sameName(subFormat, u"positive");
    run.result(u"CommandName", variantC(isDefault ? u"LoadKV3" : u""));
}

void getStoredSelections(const runS& run) {
    run.result(u"Selections", variantC(std::vector<variantC>{}));
}

struct catalogueCommandS {
    const char16_t* m_name;
    void (*m_run)(const runS& run);
};

// clang-format off
const catalogueCommandS kCatalogueCommands[] = {
    {u"RegisterCadInstance",   &registerCadInstance},
    {u"UnregisterCadInstance", &unregisterCadInstance},
    {u"DisplayOpenFileDialog", &displayOpenFileDialog},
    {u"GetExportMode",         &getExportMode},
    {u"SetExportMode",         &setExportMode},
    {u"GetExportHandler",      &getExportHandler},
    {u"GetStoredSelections",   &getStoredSelections},
};
// clang-format on

const catalogueCommandS* findCatalogueCommand(std::u16string_view name) {
    for (const catalogueCommandS& command : kCatalogueCommands) {
        if (sameName(command.m_name, name)) {
            return &command;
        }
    }
    return nullptr;
}

// The command keeps the manager alive while it lives (the manager holds no catalogue command).
variantC makeCatalogueCommand(scriptObjectC& self, const catalogueCommandS& command,
                              const variantC& root) {
    const variantC owner(static_cast<mzIDispatch*>(&self));
    objectRefC o = makeCommandBase();
    variantC ignored;
    std::optional<errorS> error;
    (void)invokeObject(o.get(), u"SetName", kDispatchMethod, {variantC(command.m_name)}, &ignored,
                       &error);
    const auto run = command.m_run;
    o->method(
        u"Execute",
        [run, root, owner](callS& c) {
            auto* managerObject =
                static_cast<scriptObjectC*>(static_cast<mzIDispatch*>(owner.object()));
            run(runS{c.self, root, manager(*managerObject)});
            return variantC(int32_t(1));
        },
        0);
    return variantC(o);
}

std::u16string commandName(callS& c, const variantC& command) {
    variantC name;
    std::optional<errorS> error;
    if (command.kind() != kindE::Obj || command.object() == nullptr ||
        invokeObject(command.object(), u"GetName", kDispatchMethod, {}, &name, &error) != 0 ||
        name.kind() != kindE::Str) {
        c.fail(u"the command gives no name");
    }
    return name.text();
}

registeredS* findRegistered(callS& c, const variantC& root, std::u16string_view name) {
    for (registeredS& entry : manager(c.self).m_registered) {
        if (entry.m_root == root.object() && sameName(entry.m_name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

variantC registerCommand(callS& c) {
    const std::u16string name = commandName(c, c.args[1]);
    if (findRegistered(c, c.args[0], name) != nullptr) {
        return variantC(int32_t(0));
    }
    manager(c.self).m_registered.push_back({c.args[0].object(), name, c.args[1]});
    return variantC(int32_t(1));
}

variantC unregisterCommand(callS& c) {
    const std::u16string name = commandName(c, c.args[1]);
    auto& list = manager(c.self).m_registered;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->m_root == c.args[0].object() && sameName(it->m_name, name)) {
            list.erase(it);
            return variantC(int32_t(1));
        }
    }
    return variantC(int32_t(0));
}

variantC getCommand(callS& c) {
    const std::u16string name = c.textArg(1);
    if (const registeredS* entry = findRegistered(c, c.args[0], name)) {
        return entry->m_command;
    }
    if (const catalogueCommandS* command = findCatalogueCommand(name)) {
        return makeCatalogueCommand(c.self, *command, c.args[0]);
    }
    return variantC();
}

variantC registeredNames(callS& c) {
    std::vector<variantC> names;
    for (const registeredS& entry : manager(c.self).m_registered) {
        if (entry.m_root == c.args[0].object()) {
            names.emplace_back(entry.m_name);
        }
    }
    for (const catalogueCommandS& command : kCatalogueCommands) {
        names.emplace_back(command.m_name);
    }
    return variantC(std::move(names));
}

} // namespace

objectRefC makeCommandManager() {
    objectRefC m = makeObject(u"iface.cadcommandmanager");
    m->method(u"RegisterCommand", &registerCommand, 2);
    m->method(u"UnregisterCommand", &unregisterCommand, 2);
    m->method(
        u"HasCommand",
        [](callS& c) {
            const std::u16string name = c.textArg(1);
            return variantC::ofBool(findRegistered(c, c.args[0], name) != nullptr ||
                                    findCatalogueCommand(name) != nullptr);
        },
        2);
    m->method(u"GetCommand", &getCommand, 2);
    m->method(u"GetRegisteredCommandNames", &registeredNames, 1);
    return m;
}

} // namespace kivocat::internal
