// The driver's measuring, scripting-root and command calls into the plug-in.

#include "driverJournal.h"
#include "internal/catalogueState.h"
#include "internal/periphery.h"
#include "kivocat/Driver.h"

namespace kivocat::driver {

namespace {

// Runs the plug-in's measuring calls and CAD commands and journals their outcomes. runCommand
// takes the scripting object from root, asks the command manager for the named command and passes
// it to runCommandOn, which sets the parameters, executes and then collects the results. The
// measure handler is a script object that keeps the updates and properties it is given in its own
// stored values.
variantC one(callS&) {
    return variantC(int32_t(1));
}

} // namespace

// Answers an empty variant when the call fails or gives something other than an object. measure
// turns that into a failed result, so a caller may pass it on unchecked.
variantC measureObject() {
    testctl::callResultS got = appCall(u"GetObject", {variantC(u"iface.measure")});
    return got.status == 0 && got.result.kind() == kindE::Obj ? got.result : variantC();
}

testctl::callResultS measure(const variantC& measuring, std::u16string_view member,
                             const std::vector<variantC>& args) {
    testctl::callResultS result = measuring.object() != nullptr
                                      ? testctl::call(measuring, member, args)
                                      : failed(u"no measuring object");
    std::vector<variantC> logged{variantC(std::u16string(member))};
    logged.insert(logged.end(), args.begin(), args.end());
    journalCall(u"measure", logged, result);
    return result;
}

objectRefC makeMeasureHandler() {
    objectRefC handler = makeObject(nextLabel(u"measurehandler"));
    handler->value(u"Updates", variantC(std::vector<variantC>{}));
    handler->method(u"LockUI", &one, 0);
    handler->method(u"UnlockUI", &one, 0);
    handler->method(
        u"MeasureCallbackUpdate",
        [](callS& c) {
            // Each update appends two elements to one flat list: after the calls (a, b) and (c, d)
            // it holds a, b, c, d, so update n, counted from 0, starts at index 2n.
            auto& updates = c.self.stored(u"Updates").elements();
            updates.emplace_back(c.textArg(0));
            updates.emplace_back(c.textArg(1));
            return variantC(int32_t(1));
        },
        2);
    // The prefix keeps properties apart from the handler's other values, so a property named
    // Updates does not replace the list of updates.
    handler->method(
        u"GetProperty", [](callS& c) { return c.self.stored(u"property:" + c.textArg(0)); }, 1);
    handler->method(
        u"SetProperty",
        [](callS& c) {
            c.self.stored(u"property:" + c.textArg(0)) = c.args[1];
            return variantC(int32_t(1));
        },
        2);
    return handler;
}

variantC root() {
    testctl::lookupS found = testctl::getObject("iface.ugnx");
    variantC result = found.status == 0 ? found.object : variantC();
    // Without an "iface.ugnx" object the instance reference adapter serves as the root. The lock
    // is held only while the adapter is fetched and is free again before the journal entry is
    // made.
    if (result.object() == nullptr) {
        std::lock_guard guard(internal::lock());
        result = internal::instanceRefAdapter();
    }
    testctl::callResultS logged;
    logged.status = 0;
    logged.result = result;
    journalCall(u"root", {}, logged);
    return result;
}

commandRunS runCommandOn(const variantC& command, const namedValuesT& parameters) {
    commandRunS run;
    // A failed SetParameter does not stop the run: the other parameters are still set and Execute
    // is still called. run.error keeps the first such failure, while a failed Execute shows only
    // in run.execute.
    for (const auto& [name, value] : parameters) {
        testctl::callResultS set = testctl::call(command, u"SetParameter", {variantC(name), value});
        if (set.status != 0 && !run.error) {
            run.error = set.error.value_or(errorS{1, u"driver", u"SetParameter failed: " + name});
        }
    }
    run.execute = testctl::call(command, u"Execute");
    const testctl::callResultS names = testctl::call(command, u"GetResultNames");
    // Results are asked for even after a failed Execute. A name that has no text form is skipped.
    for (const variantC& name : names.result.elements()) {
        std::u16string text;
        if (name.toText(&text)) {
            run.results.emplace_back(text, testctl::call(command, u"GetResult", {name}).result);
        }
    }
    // The entry lists the command and then the parameter values without their names, and its
    // outcome is that of Execute.
    std::vector<variantC> logged{command};
    for (const auto& parameter : parameters) {
        logged.push_back(parameter.second);
    }
    journalCall(u"runCommand", logged, run.execute);
    return run;
}

commandRunS runCommand(std::u16string_view name, const namedValuesT& parameters) {
    const variantC scriptingRoot = root();
    const testctl::lookupS manager = testctl::getObject("iface.cadcommandmanager");
    testctl::callResultS command;
    if (scriptingRoot.object() == nullptr) {
        command = failed(u"no scripting root of the plug-in");
    } else if (manager.status != 0) {
        command = failed(u"no command manager");
    } else {
        command = testctl::call(manager.object, u"GetCommand",
                                {scriptingRoot, variantC(std::u16string(name))});
    }
    // The manager may answer status 0 without an object. Making that a failure here lets the block
    // below handle all the ways of not getting a command.
    if (command.status == 0 && command.result.object() == nullptr) {
        command = failed(u"no command '" + std::u16string(name) + u"'");
    }
    if (command.status != 0) {
        commandRunS run;
        run.error = command.error;
        run.execute = command;
        // runCommandOn is not reached on this path, so the entry is written here and each run
        // leaves one "runCommand" entry either way.
        journalCall(u"runCommand", {variantC(std::u16string(name))}, command);
        return run;
    }
    return runCommandOn(command.result, parameters);
}

} // namespace kivocat::driver
