// "iface.cadselectionmanagerbase": the registry of selection contexts, queries and filters by
// their GetName, the three result texts, and the objects it creates: stores of their
// properties (Get<Property> / Set<Property>) and of their selections; a context also keeps the
// queries added to it and counts a query's selections by the query or its name. Running a
// query or a context (their Execute) is the catalogue's script package and is not offered here.

#include "internal/builders.h"
#include "internal/coreBridge.h"

#include <map>

namespace kivocat::internal {

namespace {

// Builds script objects from a table of three kinds, each row listing property names and initial
// values. makeSelectionManagerBase walks the table and gives the manager its Create, Register,
// Unregister, Has and Get members for each kind; the Create members run makeSelectionStore, which
// turns a row into stored values with a getter and a setter each. The manager's state holds the
// registry, while a created object's state holds its selections. Names and counts are asked by
// invoking GetName and GetCountSelections, so registered objects need not come from a Create
// member.
struct kindS {
    const char16_t* name; // "SelectionContext", ...
    std::vector<std::pair<const char16_t*, variantC>> properties;
};

// The table is allocated once and not freed, because the manager's handlers keep references to its
// rows.
const std::vector<kindS>& kinds() {
    static const std::vector<kindS>* const table = new std::vector<kindS>{
        {u"SelectionContext",
         {{u"Name", variantC(u"")},
          {u"FirstQueryName", variantC(u"")},
          {u"WorkflowCallback", variantC()},
          {u"ContextFinishedCallback", variantC()}}},
        {u"SelectionQuery",
         {{u"Name", variantC(u"")},
          {u"PromptText", variantC(u"")},
          {u"HelpText", variantC(u"")},
          {u"BaseType", variantC(u"")},
          {u"MinimumSelectionsRequired", variantC(int32_t(0))},
          {u"MaximumSelectionsRequired", variantC(int32_t(1))},
          {u"SelectionFilter", variantC()},
          {u"SelectionQueryCallback", variantC()},
          {u"SelectionQueryFinishedCallback", variantC()}}},
        {u"SelectionFilter", {{u"Name", variantC(u"")}, {u"FilterCallback", variantC()}}},
    };
    return *table;
}

// The queries added to a context, in order, kept as a stored array that is no member (the
// object's state slot holds its selections).
std::vector<variantC>& addedQueries(callS& c) {
    variantC& queries = c.self.stored(u"added queries");
    // On first use the stored value is not yet an array and is made an empty one. The reference
    // returned points into the stored value, so a push_back on it changes the context itself.
    if (queries.kind() != kindE::Arr) {
        queries = variantC(std::vector<variantC>());
    }
    return queries.elements();
}

int32_t selectionCountOf(callS& c, const variantC& query) {
    variantC count;
    std::optional<errorS> error;
    int32_t number = 0;
    // The tests run left to right: a value that is no object is never invoked, and the answer is
    // converted only after the call returned 0.
    if (query.object() == nullptr ||
        invokeObject(query.object(), u"GetCountSelections", kDispatchMethod, {}, &count, &error) !=
            0 ||
        !count.toInt(&number)) {
        c.fail(u"a counted selection query needs a GetCountSelections");
    }
    return number;
}

// Declared ahead because countSelectionsByQuery looks queries up by name before the definition
// further down.
std::u16string objectNameOf(callS& c, const variantC& object);

// The count of the query argument 0 names: the query itself, or the added query of that name
// (0 when none has it).
variantC countSelectionsByQuery(callS& c) {
    const variantC& argument = c.args.at(0);
    // A query passed as an object is counted directly, whether or not it was added to this
    // context.
    if (argument.kind() == kindE::Obj) {
        return variantC(selectionCountOf(c, argument));
    }
    const std::u16string name = c.textArg(0);
    // Each query is asked for its name at lookup time, so one renamed after being added is found
    // under its new name. When two share a name, the one added first is counted.
    for (const variantC& query : addedQueries(c)) {
        if (sameName(objectNameOf(c, query), name)) {
            return variantC(selectionCountOf(c, query));
        }
    }
    return variantC(int32_t(0));
}

void addContextMembers(scriptObjectC& o) {
    o.method(
        u"AddSelectionQuery",
        [](callS& c) {
            // Nothing is checked or merged here: a query added twice stands in the list twice, and
            // one without a GetName shows up only when a lookup by name reaches it.
            addedQueries(c).push_back(c.args[0]);
            return answeredOne();
        },
        1);
    o.method(u"GetCountSelectionsByQuery", &countSelectionsByQuery, 1);
    o.method(u"GetCountSelectionsByQueryName", &countSelectionsByQuery, 1);
}

objectRefC makeSelectionStore(const kindS& kind) {
    objectRefC o = makeObject(nextLabel(kind.name));
    for (const auto& [property, initial] : kind.properties) {
        // Each closure below captures its own copy of the name. For the property Name the pair
        // becomes GetName and SetName, and that GetName is what objectNameOf invokes when the
        // object is registered.
        const std::u16string name = property;
        o->value(u"property:" + name, initial);
        o->method(
            u"Get" + name, [name](callS& c) { return c.self.stored(u"property:" + name); }, 0);
        o->method(
            u"Set" + name,
            [name](callS& c) {
                c.self.stored(u"property:" + name) = c.args[0];
                return answeredOne();
            },
            1);
    }
    o->method(
        u"AddSelection",
        [](callS& c) {
            c.self.state<std::vector<variantC>>().push_back(c.args[0]);
            return answeredOne();
        },
        1);
    o->method(
        u"GetSelections", [](callS& c) { return variantC(c.self.state<std::vector<variantC>>()); },
        0);
    o->method(
        u"GetCountSelections",
        [](callS& c) { return variantC(int32_t(c.self.state<std::vector<variantC>>().size())); },
        0);
    o->method(
        u"GetSelectionByIndex",
        [](callS& c) {
            const auto& selections = c.self.state<std::vector<variantC>>();
            const int32_t index = c.intArg(0);
            // An index outside the list answers the empty variant instead of failing: with two
            // selections, 0 and 1 answer a selection, -1 and 2 answer empty. The sign is tested
            // before the cast, since -1 as size_t would be a huge number.
            return index >= 0 && size_t(index) < selections.size() ? selections[size_t(index)]
                                                                   : variantC();
        },
        1);
    o->method(
        u"ClearSelections",
        [](callS& c) {
            c.self.state<std::vector<variantC>>().clear();
            return answeredOne();
        },
        0);
    if (std::u16string_view(kind.name) == u"SelectionContext") {
        addContextMembers(*o.get());
    }
    return o;
}

// The registered objects of each kind, by name, in registration order.
struct registryS {
    // The outer key is the kind's name. The text in each pair is the object's name at the time it
    // was registered, so a later SetName does not change how the registry finds it.
    std::map<std::u16string, std::vector<std::pair<std::u16string, variantC>>> m_byKind;
};

std::vector<std::pair<std::u16string, variantC>>& registered(callS& c, const kindS& kind) {
    // operator[] creates an empty list for a kind not seen yet, so Has, Get and Unregister work
    // before the first Register.
    return c.self.state<registryS>().m_byKind[kind.name];
}

std::u16string objectNameOf(callS& c, const variantC& object) {
    variantC name;
    std::optional<errorS> error;
    std::u16string text;
    if (object.object() == nullptr ||
        invokeObject(object.object(), u"GetName", kDispatchMethod, {}, &name, &error) != 0 ||
        !name.toText(&text)) {
        c.fail(u"a registered selection object needs a GetName");
    }
    return text;
}

// The handlers capture kind by reference, so the row passed in must outlive the manager object;
// the rows of kinds() do.
void addSelectionKindMembers(scriptObjectC& o, const kindS& kind) {
    const std::u16string name = kind.name;
    o.method(
        u"Create" + name, [&kind](callS&) { return variantC(makeSelectionStore(kind)); }, 0);
    o.method(
        u"Register" + name,
        [&kind](callS& c) {
            const std::u16string key = objectNameOf(c, c.args[0]);
            auto& list = registered(c, kind);
            for (auto& entry : list) {
                // A second object of the same name replaces the first in place: registering X, Y
                // and then another X leaves two entries, with the new X still in front.
                if (sameName(entry.first, key)) {
                    entry.second = c.args[0];
                    return answeredOne();
                }
            }
            list.emplace_back(key, c.args[0]);
            return answeredOne();
        },
        1);
    o.method(
        u"Unregister" + name,
        [&kind](callS& c) {
            auto& list = registered(c, kind);
            for (auto it = list.begin(); it != list.end(); ++it) {
                // Matching is on the registered value, not on its name, so an object renamed since
                // registration can still be removed. The erase invalidates the iterator, which is
                // why the handler returns at once.
                if (it->second == c.args[0]) {
                    list.erase(it);
                    return answeredOne();
                }
            }
            return variantC(int32_t(0));
        },
        1);
    o.method(
        u"Has" + name,
        [&kind](callS& c) {
            for (const auto& entry : registered(c, kind)) {
                if (sameName(entry.first, c.textArg(0))) {
                    return variantC::ofBool(true);
                }
            }
            return variantC::ofBool(false);
        },
        1);
    o.method(
        u"Get" + name,
        [&kind](callS& c) {
            for (const auto& entry : registered(c, kind)) {
                if (sameName(entry.first, c.textArg(0))) {
                    return entry.second;
                }
            }
            return variantC();
        },
        1);
}

} // namespace

objectRefC makeSelectionManagerBase() {
    objectRefC o = makeObject(nextLabel(u"iface.cadselectionmanagerbase"));
    o->method(
        u"Reset",
        [](callS& c) {
            // The lists of all three kinds are dropped together.
            c.self.state<registryS>() = {};
            return answeredOne();
        },
        0);
    for (const kindS& kind : kinds()) {
        addSelectionKindMembers(*o.get(), kind);
    }
    for (const auto& [member, text] :
         {std::pair{u"resultSucceeded", u"succeeded"}, std::pair{u"resultAborted", u"aborted"},
          std::pair{u"resultFailed", u"failed"}}) {
        const std::u16string answer = text;
        o->method(
            member, [answer](callS&) { return variantC(answer); }, 0);
    }
    return o;
}

} // namespace kivocat::internal
