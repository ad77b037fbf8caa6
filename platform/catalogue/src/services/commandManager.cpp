// "iface.cadcommandmanager": the commands the plug-in registers, per scripting root in
// registration order (keyed by the name each command gives at registration, compared without
// case), and the catalogue's own commands, each fetched as a fresh command store whose Execute
// logs the run, runs the command over its parameters and sets its results.

#include "internal/catalogueCommands.h"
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
};

managerS& commandsOf(scriptObjectC& self) {
    return self.state<managerS>();
}

// Both tables, in the order GetRegisteredCommandNames lists them.
std::vector<catalogueCommandS> catalogueCommands() {
    std::vector<catalogueCommandS> commands(exportCommands().begin(), exportCommands().end());
    commands.insert(commands.end(), placeCommands().begin(), placeCommands().end());
    return commands;
}

std::optional<catalogueCommandS> findCatalogueCommand(std::u16string_view name) {
    for (const catalogueCommandS& command : catalogueCommands()) {
        if (sameName(command.m_name, name)) {
            return command;
        }
    }
    return std::nullopt;
}

// Logs the run with the parameters in the order they were declared, which for a fresh command
// is the order they were set.
void logRun(const catalogueCommandS& command, const commandRunS& run) {
    variantC names;
    std::optional<errorS> error;
    (void)invokeObject(&run.m_command, u"GetParameterNames", kDispatchMethod, {}, &names, &error);
    commandLogEntryS entry{command.m_name, {}};
    for (const variantC& name : names.elements()) {
        entry.m_parameters.emplace_back(name.text(), run.parameter(name.text()));
    }
    commandLog().push_back(std::move(entry));
}

variantC makeCatalogueCommand(const catalogueCommandS& command, const variantC& root) {
    objectRefC o = makeCommandBase();
    variantC ignored;
    std::optional<errorS> error;
    (void)invokeObject(o.get(), u"SetName", kDispatchMethod, {variantC(command.m_name)}, &ignored,
                       &error);
    o->method(
        u"Execute",
        [command, root](callS& c) {
            const commandRunS run{c.self, root};
            logRun(command, run);
            return variantC(command.m_run(run));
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
    for (registeredS& entry : commandsOf(c.self).m_registered) {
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
    commandsOf(c.self).m_registered.push_back({c.args[0].object(), name, c.args[1]});
    return variantC(int32_t(1));
}

variantC unregisterCommand(callS& c) {
    const std::u16string name = commandName(c, c.args[1]);
    auto& list = commandsOf(c.self).m_registered;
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
    if (const std::optional<catalogueCommandS> command = findCatalogueCommand(name)) {
        return makeCatalogueCommand(*command, c.args[0]);
    }
    return variantC();
}

variantC registeredNames(callS& c) {
    std::vector<variantC> names;
    for (const registeredS& entry : commandsOf(c.self).m_registered) {
        if (entry.m_root == c.args[0].object()) {
            names.emplace_back(entry.m_name);
        }
    }
    for (const catalogueCommandS& command : catalogueCommands()) {
        names.emplace_back(command.m_name);
    }
    return variantC(std::move(names));
}

} // namespace

variantC commandRunS::parameter(std::u16string_view name) const {
    variantC value;
    std::optional<errorS> error;
    (void)invokeObject(&m_command, u"GetParameter", kDispatchMethod,
                       {variantC(std::u16string(name))}, &value, &error);
    return value;
}

bool commandRunS::hasParameter(std::u16string_view name) const {
    variantC has;
    std::optional<errorS> error;
    (void)invokeObject(&m_command, u"HasParameter", kDispatchMethod,
                       {variantC(std::u16string(name))}, &has, &error);
    return has.kind() == kindE::Bool && has.boolean();
}

std::u16string commandRunS::textParameter(std::u16string_view name) const {
    std::u16string text;
    (void)parameter(name).toText(&text);
    return text;
}

int32_t commandRunS::intParameter(std::u16string_view name) const {
    int32_t value = 0;
    return parameter(name).toInt(&value) ? value : 0;
}

void commandRunS::result(std::u16string_view name, variantC value) const {
    variantC ignored;
    std::optional<errorS> error;
    (void)invokeObject(&m_command, u"SetResult", kDispatchMethod,
                       {variantC(std::u16string(name)), std::move(value)}, &ignored, &error);
}

std::vector<commandLogEntryS>& commandLog() {
    static std::vector<commandLogEntryS>* const log = new std::vector<commandLogEntryS>;
    return *log;
}

void clearCommandLog() {
    std::vector<commandLogEntryS> gone;
    gone.swap(commandLog());
}

objectRefC makeCommandManager() {
    objectRefC m = makeObject(u"iface.cadcommandmanager");
    m->method(u"RegisterCommand", &registerCommand, 2);
    m->method(u"UnregisterCommand", &unregisterCommand, 2);
    m->method(
        u"HasCommand",
        [](callS& c) {
            const std::u16string name = c.textArg(1);
            return variantC::ofBool(findRegistered(c, c.args[0], name) != nullptr ||
                                    findCatalogueCommand(name).has_value());
        },
        2);
    m->method(u"GetCommand", &getCommand, 2);
    m->method(u"GetRegisteredCommandNames", &registeredNames, 1);
    return m;
}

} // namespace kivocat::internal
