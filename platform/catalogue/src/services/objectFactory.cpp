// "iface.cadobjectfactory": objects made by builder name. Built in are the store of a scripting
// command ("iface.cadcommandbase": declared parameter and result names in declaration order,
// compared without case, whose Clear keeps the names and whose notifications reach the
// observer a test attached), the event ("iface.cadeventbase": its
// subscribers' named methods called with the event's dictionary while enabled) and the event
// manager ("iface.cadeventmanagerbase"), and the option manager, selection manager and native
// check-in of builders.h. Further builders are registered objects whose "Build" is called.

#include "internal/builders.h"
#include "internal/coreBridge.h"
#include "internal/services.h"

namespace kivocat::internal {

namespace {

// Names in declaration order with their values; names compare without case.
struct namedValuesS {
    // A vector keeps the declaration order that names() reports. Additions go through declare,
    // which keeps the names unique without regard to case.
    std::vector<std::pair<std::u16string, variantC>> m_entries;

    // The pointer refers into the vector, so it must not be kept across a declare that may grow
    // it.
    std::pair<std::u16string, variantC>* find(std::u16string_view name) {
        for (auto& entry : m_entries) {
            if (sameName(entry.first, name)) {
                return &entry;
            }
        }
        return nullptr;
    }
    // A known name keeps its value and its first spelling: declaring "Width" and then "WIDTH"
    // leaves one entry, "Width".
    void declare(const std::u16string& name) {
        if (find(name) == nullptr) {
            m_entries.emplace_back(name, variantC());
        }
    }
    variantC names() const {
        std::vector<variantC> out;
        for (const auto& entry : m_entries) {
            out.emplace_back(entry.first);
        }
        return variantC(std::move(out));
    }
    // Only the values are emptied. The names stay declared, so Has still answers true and the
    // order is unchanged.
    void clearValues() {
        for (auto& entry : m_entries) {
            entry.second = variantC();
        }
    }
};

struct commandS {
    std::u16string m_name;
    namedValuesS m_parameters;
    namedValuesS m_results;
};

// The state belongs to the called object, so commands made separately share neither names nor
// values. The result is a reference, and writes through it change the command itself.
commandS& command(callS& c) {
    return c.self.state<commandS>();
}

// Registers one family of members for the values that field points to. With kind "Parameter" the
// names are GetParameterNames, AddParameterName, HasParameter, GetParameter and SetParameter; with
// "Result" the same bodies work on m_results.
void addNamedMembers(scriptObjectC& o, const std::u16string& kind, namedValuesS commandS::*field) {
    o.method(
        u"Get" + kind + u"Names", [field](callS& c) { return (command(c).*field).names(); }, 0);
    o.method(
        u"Add" + kind + u"Name",
        [field](callS& c) {
            (command(c).*field).declare(c.textArg(0));
            return variantC(int32_t(1));
        },
        1);
    o.method(
        u"Has" + kind,
        [field](callS& c) {
            return variantC::ofBool((command(c).*field).find(c.textArg(0)) != nullptr);
        },
        1);
    o.method(
        u"Get" + kind,
        [field](callS& c) {
            auto* entry = (command(c).*field).find(c.textArg(0));
            // An undeclared name and a declared one without a value both answer empty; the Has
            // member tells them apart.
            return entry != nullptr ? entry->second : variantC();
        },
        1);
    o.method(
        u"Set" + kind,
        [field](callS& c) {
            namedValuesS& values = command(c).*field;
            const std::u16string name = c.textArg(0);
            // Declaring first guarantees that the find on the next line does not return null, so
            // setting a value also declares an unknown name. It is then listed last.
            values.declare(name);
            values.find(name)->second = c.args[1];
            return variantC(int32_t(1));
        },
        2);
}

} // namespace

// One handler for the whole process, shared by all command objects and empty until assigned
// through this reference. It is never deleted, so it stays usable during shutdown.
handlerT& commandObserver() {
    static handlerT* const observer = new handlerT;
    return *observer;
}

objectRefC makeCommandBase() {
    objectRefC o = makeObject(nextLabel(u"iface.cadcommandbase"));
    o->method(
        u"Reset",
        [](callS& c) {
            // Goes further than the two Clear members: the declared names are dropped as well, and
            // only the command's own name survives. That name is copied into the new state before
            // the old one is overwritten.
            command(c) = commandS{command(c).m_name, {}, {}};
            return variantC(int32_t(1));
        },
        0);
    o->method(
        u"GetName", [](callS& c) { return variantC(command(c).m_name); }, 0);
    o->method(
        u"SetName",
        [](callS& c) {
            command(c).m_name = c.textArg(0);
            return variantC(int32_t(1));
        },
        1);
    addNamedMembers(*o.get(), u"Parameter", &commandS::m_parameters);
    addNamedMembers(*o.get(), u"Result", &commandS::m_results);
    o->method(
        u"ClearResults",
        [](callS& c) {
            command(c).m_results.clearValues();
            return variantC(int32_t(1));
        },
        0);
    o->method(
        u"ClearParameters",
        [](callS& c) {
            command(c).m_parameters.clearValues();
            return variantC(int32_t(1));
        },
        0);
    o->method(
        u"MergeOptions", [](callS&) { return variantC(int32_t(1)); }, 1);
    // Journaled, and forwarded to the observer a test attached (which may fail the call).
    o->method(
        u"NotifyObserver",
        [](callS& c) {
            // Works on a copy, so an observer may replace or detach the handler while it runs. Its
            // answer is discarded; only a failure it raises reaches the caller.
            if (const handlerT observer = commandObserver()) {
                (void)observer(c);
            }
            return variantC(int32_t(1));
        },
        2);
    return o;
}

namespace {

// Each subscription pairs the subscriber object with the name of the method to call on it. An
// event starts out enabled.
struct eventS {
    bool m_enabled = true;
    std::vector<std::pair<variantC, std::u16string>> m_subscriptions;
};

objectRefC makeEventBase() {
    objectRefC o = makeObject(nextLabel(u"iface.cadeventbase"));
    o->method(
        u"IsEnabled", [](callS& c) { return variantC::ofBool(c.self.state<eventS>().m_enabled); },
        0);
    o->method(
        u"Enable",
        [](callS& c) {
            c.self.state<eventS>().m_enabled = true;
            return variantC(int32_t(1));
        },
        0);
    o->method(
        u"Disable",
        [](callS& c) {
            c.self.state<eventS>().m_enabled = false;
            return variantC(int32_t(1));
        },
        0);
    o->method(
        u"GetCountSubscriptions",
        [](callS& c) { return variantC(int32_t(c.self.state<eventS>().m_subscriptions.size())); },
        0);
    o->method(
        u"AddSubscription",
        [](callS& c) {
            // NotifySubscribers later calls the stored object without testing it, so anything but
            // a non-null object is refused here.
            if (c.args[0].kind() != kindE::Obj || c.args[0].object() == nullptr) {
                c.fail(u"AddSubscription takes a subscriber object");
            }
            auto& subscriptions = c.self.state<eventS>().m_subscriptions;
            subscriptions.emplace_back(c.args[0], c.textArg(1));
            // Answers the index of the new subscription, 0 for the first. The same subscriber can
            // be added repeatedly and is then called once per subscription.
            return variantC(int32_t(subscriptions.size() - 1));
        },
        2);
    o->method(
        u"RemoveSubscription",
        [](callS& c) {
            auto& subscriptions = c.self.state<eventS>().m_subscriptions;
            const int32_t index = c.intArg(0);
            if (index < 0 || size_t(index) >= subscriptions.size()) {
                return variantC(int32_t(0));
            }
            // The subscriptions behind the removed one move down. After removing index 0 of three,
            // the former index 1 is reached as 0, so indexes answered earlier by AddSubscription
            // no longer fit.
            subscriptions.erase(subscriptions.begin() + index);
            return variantC(int32_t(1));
        },
        1);
    o->method(
        u"NotifySubscribers",
        [](callS& c) {
            const eventS event = c.self.state<eventS>(); // a subscriber may change the list
            // The flag is read once from the copy. A disabled event answers 0 and calls nobody,
            // while a subscriber that disables the event during the pass does not stop the
            // remaining calls.
            if (!event.m_enabled) {
                return variantC(int32_t(0));
            }
            for (const auto& [subscriber, method] : event.m_subscriptions) {
                variantC ignored;
                std::optional<errorS> error;
                // Calls run in subscription order, and the first failure ends the pass: later
                // subscribers are not called. Their answers are ignored.
                if (invokeObject(subscriber.object(), method, kDispatchMethod, {c.args[0]},
                                 &ignored, &error) != 0) {
                    // The subscriber's own error is passed on when there is one; otherwise a
                    // general error naming the method takes its place.
                    throw callFailureS{
                        error.value_or(errorS{1, u"catalogue", u"subscriber failed: " + method})};
                }
            }
            return variantC(int32_t(1));
        },
        1);
    return o;
}

struct eventManagerS {
    // Kept in the order of registration, which GetEventNames reports and the lookups by name
    // follow.
    std::vector<std::pair<std::u16string, variantC>> m_events;
    variantC m_options;
};

eventManagerS& events(callS& c) {
    return c.self.state<eventManagerS>();
}

// Calls a member without arguments on the event object and turns a non-zero result into a thrown
// failure. The event's answer is dropped, and success is reported as 1.
variantC callEvent(callS& c, const variantC& event, const char16_t* member) {
    variantC answer;
    std::optional<errorS> error;
    if (invokeObject(event.object(), member, kDispatchMethod, {}, &answer, &error) != 0) {
        throw callFailureS{error.value_or(errorS{1, u"catalogue", u"event call failed"})};
    }
    (void)c;
    return variantC(int32_t(1));
}

objectRefC makeEventManagerBase() {
    objectRefC o = makeObject(nextLabel(u"iface.cadeventmanagerbase"));
    o->method(
        u"GetCountEvents", [](callS& c) { return variantC(int32_t(events(c).m_events.size())); },
        0);
    o->method(
        u"GetEventNames",
        [](callS& c) {
            std::vector<variantC> names;
            for (const auto& entry : events(c).m_events) {
                names.emplace_back(entry.first);
            }
            return variantC(std::move(names));
        },
        0);
    o->method(
        u"GetEvent",
        [](callS& c) {
            // The first event with a matching name wins, and an unknown name answers an empty
            // value.
            for (const auto& [name, event] : events(c).m_events) {
                if (sameName(name, c.textArg(0))) {
                    return event;
                }
            }
            return variantC();
        },
        1);
    o->method(
        u"RegisterEvent",
        [](callS& c) {
            // Names are not checked for duplicates. If "Save" is registered twice, lookups by name
            // find the earlier one until UnregisterEvent removes it; after that they find the
            // second.
            events(c).m_events.emplace_back(c.textArg(0), c.args[1]);
            return variantC(int32_t(1));
        },
        2);
    o->method(
        u"UnregisterEvent",
        [](callS& c) {
            auto& list = events(c).m_events;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (sameName(it->first, c.textArg(0))) {
                    // Erasing invalidates the iterator, so the handler must return at once. One
                    // call removes one registration.
                    list.erase(it);
                    return variantC(int32_t(1));
                }
            }
            return variantC(int32_t(0));
        },
        1);
    // Both members share one body; the pair links the manager's member to the member called on the
    // event. An unknown event name answers 0.
    for (const auto& [member, call] :
         {std::pair{u"DisableEvent", u"Disable"}, std::pair{u"EnableEvent", u"Enable"}}) {
        const std::u16string target = call;
        o->method(
            member,
            [target](callS& c) {
                for (const auto& [name, event] : events(c).m_events) {
                    if (sameName(name, c.textArg(0))) {
                        return callEvent(c, event, target.c_str());
                    }
                }
                return variantC(int32_t(0));
            },
            1);
    }
    for (const auto& [member, call] :
         {std::pair{u"DisableAllEvents", u"Disable"}, std::pair{u"EnableAllEvents", u"Enable"}}) {
        const std::u16string target = call;
        o->method(
            member,
            [target](callS& c) {
                // Iterates over a copy because a called event may come back and register or
                // unregister events. If one event fails, those after it keep their state.
                const std::vector<std::pair<std::u16string, variantC>> list = events(c).m_events;
                for (const auto& entry : list) {
                    (void)callEvent(c, entry.second, target.c_str());
                }
                return variantC(int32_t(1));
            },
            0);
    }
    o->method(
        u"RegisterCadOptions",
        [](callS& c) {
            events(c).m_options = c.args[0];
            return variantC(int32_t(1));
        },
        1);
    o->method(
        u"UnregisterCadOptions",
        [](callS& c) {
            events(c).m_options = variantC();
            return variantC(int32_t(1));
        },
        0);
    return o;
}

struct builderS {
    const char16_t* name;
    objectRefC (*make)();
};

// The order here is the order in GetBuilderNames. This table is searched before the registered
// builders, so a builder registered under one of these names is listed but not reached by build.
const builderS kBuiltIn[] = {
    {u"iface.cadcommandbase", &makeCommandBase},
    {u"iface.cadoptionmanagerbase", &makeOptionManagerBase},
    {u"iface.cadeventbase", &makeEventBase},
    {u"iface.cadeventmanagerbase", &makeEventManagerBase},
    {u"iface.cadselectionmanagerbase", &makeSelectionManagerBase},
    {u"iface.cadnativecheckin", &makeNativeCheckin},
};

struct factoryS {
    // Names are not made unique here; build and UnregisterBuilder take the first match in
    // registration order.
    std::vector<std::pair<std::u16string, variantC>> m_registered;
    std::map<std::u16string, variantC> m_lastMade; // by folded name
};

// Shared by Build and createInProcesObject. A built-in builder makes a new object at each call,
// while a registered one decides itself what its "Build" answers.
variantC build(callS& c, const std::u16string& name) {
    for (const builderS& builder : kBuiltIn) {
        if (sameName(builder.name, name)) {
            return variantC(builder.make());
        }
    }
    for (const auto& [registered, builder] : c.self.state<factoryS>().m_registered) {
        if (sameName(registered, name)) {
            variantC made;
            std::optional<errorS> error;
            // The registered builder gets no arguments, so it is not told under which name it was
            // asked. Its answer is passed on as it is.
            if (invokeObject(builder.object(), u"Build", kDispatchMethod, {}, &made, &error) != 0) {
                throw callFailureS{error.value_or(errorS{1, u"catalogue", u"builder failed"})};
            }
            return made;
        }
    }
    // This call does not return, which is why no value follows it for an unknown name.
    c.fail(u"unknown builder '" + name + u"'");
}

} // namespace

objectRefC makeObjectFactory() {
    objectRefC f = makeObject(u"iface.cadobjectfactory");
    f->method(
        u"Build", [](callS& c) { return build(c, c.textArg(0)); }, 1);
    const handlerT create = [](callS& c) {
        const std::u16string name = c.textArg(0);
        variantC made = build(c, name);
        // Stored only after build succeeded, so a failed attempt keeps the object made before. A
        // second success under the same name, in any case, replaces it.
        c.self.state<factoryS>().m_lastMade[foldName(name)] = made;
        return made;
    };
    f->method(u"createInProcesObject", create, 1);
    f->method(
        u"getInProcessObject",
        [](callS& c) {
            const auto& made = c.self.state<factoryS>().m_lastMade;
            // Only looks up what createInProcesObject stored and never builds. Objects made
            // through plain Build are not found here.
            const auto it = made.find(foldName(c.textArg(0)));
            return it != made.end() ? it->second : variantC();
        },
        1);
    const handlerT registerBuilder = [](callS& c) {
        // With three arguments the first is skipped: the name is argument 1 and the builder
        // argument 2. With two they are arguments 0 and 1.
        const size_t at = c.args.size() == 3 ? 1 : 0;
        c.self.state<factoryS>().m_registered.emplace_back(c.textArg(at), c.args[at + 1]);
        return variantC(int32_t(1));
    };
    f->method(u"RegisterBuilder", registerBuilder, 2);
    f->method(u"RegisterBuilder", registerBuilder, 3);
    const handlerT unregisterBuilder = [](callS& c) {
        // The name is the last argument in both forms, so a leading extra argument is ignored.
        const std::u16string name = c.textArg(c.args.size() - 1);
        auto& list = c.self.state<factoryS>().m_registered;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (sameName(it->first, name)) {
                list.erase(it);
                return variantC(int32_t(1));
            }
        }
        return variantC(int32_t(0));
    };
    f->method(u"UnregisterBuilder", unregisterBuilder, 1);
    f->method(u"UnregisterBuilder", unregisterBuilder, 2);
    // Built-in names come first, then the registered ones in order. The optional argument of the
    // second form is not read.
    const handlerT names = [](callS& c) {
        std::vector<variantC> out;
        for (const builderS& builder : kBuiltIn) {
            out.emplace_back(builder.name);
        }
        for (const auto& entry : c.self.state<factoryS>().m_registered) {
            out.emplace_back(entry.first);
        }
        return variantC(std::move(out));
    };
    f->method(u"GetBuilderNames", names, 0);
    f->method(u"GetBuilderNames", names, 1);
    return f;
}

} // namespace kivocat::internal
