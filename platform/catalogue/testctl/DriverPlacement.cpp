// The driver's placement session (the place-manager dialog's calls of its strategies and
// callback, and the placements it makes) and the dialog and remote-connection callbacks.

#include "driverJournal.h"
#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "internal/metaObjects.h"
#include "internal/placeManager.h"
#include "internal/treeApi.h"
#include "kivocat/Driver.h"

namespace kivocat::driver {

namespace {

// Plays the dialog's side of a placement session and delivers remote items to the owner of a
// connection. A session is opened in the shared placeManager state, directly or after loading a
// document tree from a file. The strategies registered there can then be listed and run on
// placements built here, until closePlacement ends the session. Direct access to the shared state
// happens under the lock, which is let go before a strategy is called.
variantC one() {
    return variantC(int32_t(1));
}

std::u16string textOf(const testctl::callResultS& result) {
    std::u16string text;
    (void)result.result.toText(&text);
    return text;
}

// A list of objects kept in the object's state, with its count, item by index and adder.
void addList(scriptObjectC& o, const std::u16string& countName, const std::u16string& itemName,
             const std::u16string& addName, const std::u16string& slot) {
    // The handlers outlive this call, so they capture slot by value. Each looks the list up in the
    // called object's stored values, which keeps count, item and adder in step and lets one object
    // carry several lists under different slots. Calling addList again with the same slot would
    // empty that list.
    o.value(slot, variantC(std::vector<variantC>{}));
    o.method(
        countName,
        [slot](callS& c) { return variantC(int32_t(c.self.stored(slot).elements().size())); }, 0);
    o.method(
        itemName,
        [slot](callS& c) {
            const auto& list = c.self.stored(slot).elements();
            const int32_t index = c.intArg(0);
            // Indexes start at 0: with two elements, 0 and 1 answer an element, while -1 and 2
            // answer an empty variant.
            return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : variantC();
        },
        1);
    o.method(
        addName,
        [slot](callS& c) {
            c.self.stored(slot).elements().push_back(c.args[0]);
            return one();
        },
        1);
}

// The element of the list whose GetName is name, nothing when none.
variantC byName(callS& c, const std::u16string& slot) {
    // The loop runs over a copy because GetName is called on whatever objects were added, and such
    // a call could change the stored list. With duplicate names the first element wins.
    const std::vector<variantC> list = c.self.stored(slot).elements();
    for (const variantC& element : list) {
        if (sameName(textOf(testctl::call(element, u"GetName")), c.textArg(0))) {
            return element;
        }
    }
    return {};
}

objectRefC makeParameter(const std::u16string& name, const variantC& value) {
    objectRefC parameter = makeObject(nextLabel(u"placementparameter[" + name + u"]"));
    parameter->value(u"Value", value);
    // The type is settled when the parameter is made and does not follow SetValue: one made with
    // an I4 value still answers "integer" after a text is set. Kinds other than the three tested,
    // an empty variant included, count as "string".
    const std::u16string type = value.kind() == kindE::I4     ? u"integer"
                                : value.kind() == kindE::R8   ? u"double"
                                : value.kind() == kindE::Bool ? u"boolean"
                                                              : u"string";
    parameter->method(
        u"GetName", [name](callS&) { return variantC(name); }, 0);
    parameter->method(
        u"GetType", [type](callS&) { return variantC(type); }, 0);
    parameter->method(
        u"GetValue", [](callS& c) { return c.self.stored(u"Value"); }, 0);
    parameter->method(
        u"SetValue",
        [](callS& c) {
            c.self.stored(u"Value") = c.args[0];
            return one();
        },
        1);
    return parameter;
}

testctl::callResultS deliver(const char16_t* what, const variantC& connection, const variantC& item,
                             const char16_t* handlerProperty) {
    testctl::callResultS result;
    const variantC owner = testctl::get(connection, u"Owner").result;
    // This fixed name is used when handlerProperty is null. Otherwise the connection's property of
    // that name tells which method of the owner to call, so a changed handler name takes effect
    // with the next delivery.
    std::u16string handler = u"UpdateHandler";
    if (handlerProperty != nullptr) {
        handler = textOf(testctl::get(connection, handlerProperty));
    }
    // A connection without an owner object or with an empty handler name gives a failed result,
    // which is journaled like a delivery.
    if (owner.object() == nullptr || handler.empty()) {
        result = failed(u"the connection has no owner or handler");
    } else {
        result = testctl::call(owner, handler, {item});
    }
    journalCall(what, {connection, item}, result);
    return result;
}

} // namespace

void openPlacement(namedValuesT placedDocument, namedValuesT targetAssembly) {
    {
        // The three assignments are made under one lock, so code that takes it never sees an open
        // session with the documents of the last one. The block ends before the journal entry is
        // made.
        std::lock_guard guard(internal::lock());
        internal::placeManagerS& m = internal::placeManager();
        m.open = true;
        m.placedDocument = std::move(placedDocument);
        m.targetAssembly = std::move(targetAssembly);
    }
    testctl::callResultS logged;
    logged.status = 0;
    journalCall(u"openPlacement", {}, logged);
}

namespace {

// The tree of a neutral file, or the tree service's error naming the file, line and column.
uint64_t loadDocument(const std::u16string& file, std::u16string* error) {
    std::string serviceError;
    IMetaTreeApi* api = internal::treeApi(&serviceError);
    if (api == nullptr) {
        *error = fromUtf8(serviceError);
        return 0;
    }
    mzStringHandle name = internal::makeText(file);
    metaTreePtrT root = 0;
    // A status of 0 with a null root also counts as a failure, so callers can take 0 as the one
    // sign that nothing was loaded.
    const bool loaded = api->loadFile(name, &root) == 0 && root != 0;
    // The name is freed here, before the paths part, so that both success and failure give it
    // back.
    internal::freeText(&name);
    if (loaded) {
        return root;
    }
    uint32_t line = 0;
    uint32_t column = 0;
    mzStringHandle message = 0;
    (void)api->getLastError(&line, &column, &message);
    *error = file + u":" + fromUtf8(std::to_string(line)) + u":" +
             fromUtf8(std::to_string(column)) + u": " + internal::readText(message);
    internal::freeText(&message);
    return 0;
}

} // namespace

testctl::callResultS openPlacementOnFile(const std::u16string& documentFile,
                                         namedValuesT placedDocument, namedValuesT targetAssembly) {
    std::u16string error;
    const uint64_t tree = loadDocument(documentFile, &error);
    if (tree == 0) {
        testctl::callResultS result = failed(error);
        journalCall(u"openPlacementOnFile", {variantC(documentFile)}, result);
        return result;
    }
    // The tree is handed to placeOwnDocument, while metaDocument binds it with flag 0, so the meta
    // object does not release it as well.
    internal::placeOwnDocument(tree);
    // MetaDocument goes in front of the values the caller gave, which keep their order.
    placedDocument.insert(placedDocument.begin(), {u"MetaDocument", variantC(metaDocument(tree))});
    openPlacement(std::move(placedDocument), std::move(targetAssembly));
    // openPlacement has already journaled the success under its own name, so only a failed load
    // leaves an "openPlacementOnFile" entry.
    testctl::callResultS result;
    result.status = 0;
    return result;
}

// Wraps a node in a meta object that does not own it: flag 0 means the tree is not released with
// the object, so it must be kept alive elsewhere while the node is in use. Without a tree service
// the tag is empty, but the node is bound all the same.
objectRefC metaDocument(uint64_t node) {
    std::string error;
    IMetaTreeApi* api = internal::treeApi(&error);
    objectRefC meta = internal::makeMetaObject(api != nullptr ? internal::tagOf(*api, node) : u"");
    mzComCellS native;
    // The object is known here only as a script object, so the interface that binds the node has
    // to be asked for. Its reference is dropped after the bind, and meta keeps the object alive.
    if (meta->QueryInterface(mzIIDS("prxMetaBaseI"), native) == 0) {
        (void)static_cast<internal::prxMetaBaseI*>(native.pointer)->bindNode(node, 0);
        native.pointer->Release();
    }
    return meta;
}

testctl::callResultS closePlacement() {
    testctl::callResultS result;
    result.status = 0;
    // placeClose reports a failure by answering an error, which is turned into status 1 so that
    // the journal shows the call as failed.
    if (std::optional<errorS> error = internal::placeClose()) {
        result.status = 1;
        result.error = std::move(error);
    }
    journalCall(u"closePlacement", {}, result);
    return result;
}

std::vector<strategyInfoS> strategies() {
    // The list is copied under the lock and the strategies are called without it, because
    // GetInternalName and GetName run their code and other threads should not wait for that.
    std::vector<variantC> registered;
    {
        std::lock_guard guard(internal::lock());
        registered = internal::placeManager().strategies;
    }
    std::vector<strategyInfoS> infos;
    for (const variantC& strategy : registered) {
        infos.push_back({textOf(testctl::call(strategy, u"GetInternalName")),
                         textOf(testctl::call(strategy, u"GetName")), strategy});
    }
    return infos;
}

strategyRunS runStrategy(int32_t index, const variantC& placement) {
    strategyRunS run;
    const variantC strategy = internal::placeStrategy(index);
    // Keeps only the first failure of the run. A failed call that carries no error is noted with
    // the member's name as the description.
    const auto note = [&run](const testctl::callResultS& call, const char16_t* member) {
        if (call.status != 0 && !run.error) {
            run.error = call.error.value_or(errorS{1, u"driver", std::u16string(member)});
        }
    };
    if (strategy.object() == nullptr) {
        run.execute = failed(u"no strategy at that index");
        run.error = run.execute.error;
    } else {
        const testctl::callResultS supports = testctl::call(strategy, u"Supports", {placement});
        note(supports, u"Supports");
        // Only a boolean true counts as support: an integer 1 leaves supported false, and the
        // strategy is then not executed.
        run.supported = supports.status == 0 && supports.result.kind() == kindE::Bool &&
                        supports.result.boolean();
        if (run.supported) {
            // The three calls follow in this order whatever each answers, so EndExecute still
            // comes after a failed PrepareExecute or Execute, and run.error shows the earliest
            // failure.
            note(testctl::call(strategy, u"PrepareExecute"), u"PrepareExecute");
            run.execute = testctl::call(strategy, u"Execute", {placement});
            note(run.execute, u"Execute");
            note(testctl::call(strategy, u"EndExecute"), u"EndExecute");
        }
    }
    journalCall(u"runStrategy", {variantC(index), placement}, run.execute);
    return run;
}

objectRefC makePlacement(std::u16string name, std::u16string type, namedValuesT parameters) {
    objectRefC placement = makeObject(nextLabel(u"placement[" + name + u"]"));
    placement->method(
        u"GetName", [name](callS&) { return variantC(name); }, 0);
    placement->method(
        u"GetType", [type](callS&) { return variantC(type); }, 0);
    placement->value(u"PreviewPath", variantC(u""));
    placement->method(
        u"GetPreviewPath", [](callS& c) { return c.self.stored(u"PreviewPath"); }, 0);
    addList(*placement.get(), u"GetCountParameters", u"GetParameter", u"AddParameter",
            u"Parameters");
    placement->method(
        u"GetParameterByName", [](callS& c) { return byName(c, u"Parameters"); }, 1);
    addList(*placement.get(), u"GetCountComponentPathEntries", u"GetComponentPathEntry",
            u"AddComponentPathEntry", u"ComponentPath");
    // These go straight into the list that AddParameter appends to, so the first pair answers
    // GetParameter(0). The addList call for this slot has to come first, since it sets the slot to
    // an empty list.
    for (const auto& [parameterName, value] : parameters) {
        placement->stored(u"Parameters")
            .elements()
            .emplace_back(makeParameter(parameterName, value));
    }
    return placement;
}

// The name is captured by value and stays fixed, while the placements live in the object's stored
// list, which the handlers for adding, finding and clearing share.
objectRefC makePlacementCollection(std::u16string name) {
    objectRefC collection = makeObject(nextLabel(u"placementcollection[" + name + u"]"));
    collection->method(
        u"GetName", [name](callS&) { return variantC(name); }, 0);
    addList(*collection.get(), u"GetCountPlacements", u"GetPlacement", u"AddPlacement",
            u"Placements");
    collection->method(
        u"GetPlacementbyName", [](callS& c) { return byName(c, u"Placements"); }, 1);
    collection->method(
        u"ClearPlacements",
        [](callS& c) {
            // Only the elements go and the slot stays, so the count is 0 afterwards and
            // AddPlacement works as before.
            c.self.stored(u"Placements").elements().clear();
            return one();
        },
        0);
    return collection;
}

testctl::callResultS notifyDialog(const variantC& callback, const variantC& a, const variantC& b) {
    testctl::callResultS result = testctl::call(callback, u"OnNotify", {a, b});
    journalCall(u"notifyDialog", {callback, a, b}, result);
    return result;
}

testctl::callResultS remoteInsert(const variantC& connection, const variantC& item) {
    return deliver(u"remoteInsert", connection, item, u"insertHandler");
}

testctl::callResultS remoteCancel(const variantC& connection, const variantC& item) {
    return deliver(u"remoteCancel", connection, item, u"cancelHandler");
}

// No property names the handler for updates, so the null makes deliver call UpdateHandler on the
// owner.
testctl::callResultS remoteUpdate(const variantC& connection, const variantC& item) {
    return deliver(u"remoteUpdate", connection, item, nullptr);
}

objectRefC makeRemoteItem() {
    objectRefC item = makeObject(nextLabel(u"remoteitem"));
    // One handler answers 1 for both forms of Export, with three arguments and with two, and reads
    // none of them.
    const handlerT exported = [](callS&) { return one(); };
    item->method(u"Export", exported, 3);
    item->method(u"Export", exported, 2);
    return item;
}

} // namespace kivocat::driver
