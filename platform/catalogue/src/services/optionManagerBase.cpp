// "iface.cadoptionmanagerbase": the option manager of a configuration key. It reads the same
// option store as "iface.configservice" (the store of the key's application); an option the
// store lacks is asked of the CAD callback (HasOption(key), then Get<Kind>Option(key)) when one
// is set, else it answers the kind's empty value. Set<Kind>Option writes an overlay in memory,
// seen by later reads and never written to the file. The creation-option getters read the
// CREAOPTS / CREAOPTSETS / CREAOPTSET KEY and VAL of the meta object's node.

#include "internal/builders.h"
#include "internal/coreBridge.h"
#include "internal/metaObjects.h"
#include "internal/services.h"
#include "internal/treeApi.h"

#include <map>

namespace kivocat::internal {

namespace {

enum class optionKindE { Text, Integer, Double, Boolean };

struct kindNameS {
    optionKindE kind;
    const char16_t* name;
};

// The names become parts of member names: "Integer" yields GetIntegerOption, SetIntegerOption and
// GetIntegerCreationOption, and also the GetIntegerOption asked of the callback.
constexpr kindNameS kKinds[] = {{optionKindE::Text, u"String"},
                                {optionKindE::Integer, u"Integer"},
                                {optionKindE::Double, u"Double"},
                                {optionKindE::Boolean, u"Boolean"}};

struct optionManagerS {
    std::u16string m_configKey;
    variantC m_callback;
    // Keyed by section and key, not by kind, so all the typed getters see the same overlaid value.
    std::map<std::pair<std::u16string, std::u16string>, variantC> m_overlay; // folded names
    std::vector<variantC> m_providers;
};

optionManagerS& optionsOf(callS& c) {
    return c.self.state<optionManagerS>();
}

// The value converted to the kind; the kind's empty value when it does not convert.
variantC asKind(const variantC& value, optionKindE kind) {
    switch (kind) {
    case optionKindE::Text: {
        std::u16string text;
        return variantC(value.toText(&text) ? text : std::u16string());
    }
    case optionKindE::Integer: {
        int32_t number = 0;
        return variantC(value.toInt(&number) ? number : int32_t(0));
    }
    case optionKindE::Double: {
        double number = 0.0;
        return variantC(value.toDouble(&number) ? number : 0.0);
    }
    case optionKindE::Boolean: {
        if (value.kind() == kindE::Bool) {
            return value;
        }
        int32_t number = 0;
        return variantC::ofBool(value.toInt(&number) && number != 0);
    }
    }
    return {};
}

// Calls a member of a script object and answers its result. A non-zero result becomes a thrown
// failure, with the object's own error when it gave one, so callers need not test for errors.
variantC callOn(const variantC& object, const std::u16string& member,
                const std::vector<variantC>& args) {
    variantC answer;
    std::optional<errorS> error;
    if (invokeObject(object.object(), member, kDispatchMethod, args, &answer, &error) != 0) {
        throw callFailureS{error.value_or(errorS{1, u"catalogue", member + u" failed"})};
    }
    return answer;
}

variantC readOption(callS& c, optionKindE kind, const std::u16string& kindName) {
    const std::u16string section = c.textArg(0);
    const std::u16string key = c.textArg(1);
    optionManagerS& m = optionsOf(c);
    // The overlay is consulted before the store is opened, so an option set in memory is answered
    // even when the store cannot be loaded.
    if (const auto it = m.m_overlay.find({foldName(section), foldName(key)});
        it != m.m_overlay.end()) {
        return asKind(it->second, kind);
    }
    std::string error;
    // Without a configuration key the installation's application decides which store is read.
    const std::u16string application =
        m.m_configKey.empty() ? installation().m_application : m.m_configKey;
    iniFileC* store = optionStore(application, &error);
    if (store == nullptr) {
        c.fail(fromUtf8(error));
    }
    if (const iniEntryS* entry = store->find(section, key)) {
        // A typed getter answers one value, so an array contributes its first element: {3, 7}
        // reads as 3. GetOptionCollection gives all of them.
        return asKind(
            entry->isArray && !entry->elements.empty() ? entry->elements[0] : entry->value, kind);
    }
    if (m.m_callback.object() != nullptr) {
        // The copy keeps the callback object alive and unchanged if it calls SetCadCallback on
        // this manager while it is being asked.
        const variantC callback = m.m_callback; // the callback may come back in
        const variantC has = callOn(callback, u"HasOption", {variantC(key)});
        // Only a real Boolean true counts as a yes; an integer 1 does not. The callback is given
        // the key but not the section.
        if (has.kind() == kindE::Bool && has.boolean()) {
            return asKind(callOn(callback, u"Get" + kindName + u"Option", {variantC(key)}), kind);
        }
    }
    // Converting an empty value gives the fallback of the kind: an empty text, 0, 0.0 or false.
    return asKind(variantC(), kind);
}

// The VAL of the CREAOPTSET whose KEY is key (names compared without case), nothing when none.
variantC creationOption(callS& c, const variantC& metaObject, const std::u16string& key) {
    std::string error;
    IMetaTreeApi* api = treeApi(&error);
    const metaTreePtrT node = metaNodeOf(metaObject.object());
    // The search needs both the tree interface and a node of the object, so the call fails when
    // either is absent. A merely unknown option answers empty instead.
    if (api == nullptr || node == 0) {
        c.fail(u"a creation option needs a meta object with a node");
    }
    // Finds the first direct child with the tag, without regard to case, and 0 when there is none.
    const auto child = [api](metaTreePtrT parent, const char16_t* tag) -> metaTreePtrT {
        for (metaTreePtrT candidate : childrenOf(*api, parent)) {
            if (sameName(tagOf(*api, candidate), tag)) {
                return candidate;
            }
        }
        return 0;
    };
    // Takes only the first token below the holder. A holder of 0, one without tokens, or an
    // unreadable token gives an empty value.
    const auto firstValue = [api](metaTreePtrT holder) {
        variantC value;
        const std::vector<metaTreePtrT> tokens = childrenOf(*api, holder);
        if (holder == 0 || tokens.empty() || !tokenValue(*api, tokens[0], &value)) {
            return variantC();
        }
        return value;
    };
    // Walks two levels down, from the node to CREAOPTS and on to CREAOPTSETS. When either is
    // absent the result is 0, and the loop below gets an empty list.
    const metaTreePtrT sets = child(child(node, u"CREAOPTS"), u"CREAOPTSETS");
    for (metaTreePtrT set : sets != 0 ? childrenOf(*api, sets) : std::vector<metaTreePtrT>{}) {
        std::u16string name;
        // The order of the conditions matters: toText fills name before it is compared. The first
        // set with a matching KEY answers, even if its VAL is empty.
        if (sameName(tagOf(*api, set), u"CREAOPTSET") &&
            firstValue(child(set, u"KEY")).toText(&name) && sameName(name, key)) {
            return firstValue(child(set, u"VAL"));
        }
    }
    return {};
}

void addOptionKindMembers(scriptObjectC& o, optionKindE kind, const std::u16string& name) {
    o.method(
        u"Get" + name + u"Option", [kind, name](callS& c) { return readOption(c, kind, name); }, 2);
    o.method(
        u"Set" + name + u"Option",
        [](callS& c) {
            // The value is stored as given, whatever the kind in the member's name; conversion
            // happens on reading. After SetIntegerOption with 5, GetBooleanOption on the same
            // section and key answers true.
            optionsOf(c).m_overlay[{foldName(c.textArg(0)), foldName(c.textArg(1))}] = c.args[2];
            return answeredOne();
        },
        3);
    // Argument 0 is the meta object and argument 1 the key. Neither the overlay nor the option
    // store takes part here.
    o.method(
        u"Get" + name + u"CreationOption",
        [kind](callS& c) { return asKind(creationOption(c, c.args[0], c.textArg(1)), kind); }, 2);
}

void addProviderMembers(scriptObjectC& o) {
    o.method(
        u"RegisterOptionsProvider",
        [](callS& c) {
            optionsOf(c).m_providers.push_back(c.args[0]);
            return answeredOne();
        },
        1);
    o.method(
        u"UnregisterOptionsProvider",
        [](callS& c) {
            auto& providers = optionsOf(c).m_providers;
            for (auto it = providers.begin(); it != providers.end(); ++it) {
                // Removes the first provider equal to the argument, so one registered twice must
                // be unregistered twice. Without a match the answer is 0.
                if (*it == c.args[0]) {
                    providers.erase(it);
                    return answeredOne();
                }
            }
            return variantC(int32_t(0));
        },
        1);
    o.method(
        u"GetOptionsProviders", [](callS& c) { return variantC(optionsOf(c).m_providers); }, 0);
    o.method(
        u"GetOptionsProvider",
        [](callS& c) {
            // Asking a provider runs its code, which may register or unregister providers, so the
            // loop works on a copy.
            const std::vector<variantC> providers = optionsOf(c).m_providers;
            for (const variantC& provider : providers) {
                std::u16string section;
                // Each provider is asked for its section at every lookup, in registration order,
                // and the first match is returned. A provider that fails ends the search with its
                // error.
                if (callOn(provider, u"GetSectionKey", {}).toText(&section) &&
                    sameName(section, c.textArg(0))) {
                    return provider;
                }
            }
            return variantC();
        },
        1);
}

} // namespace

objectRefC makeOptionManagerBase() {
    objectRefC o = makeObject(nextLabel(u"iface.cadoptionmanagerbase"));
    o->method(
        u"GetConfigKey", [](callS& c) { return variantC(optionsOf(c).m_configKey); }, 0);
    o->method(
        u"SetConfigKey",
        [](callS& c) {
            optionsOf(c).m_configKey = c.textArg(0);
            return answeredOne();
        },
        1);
    o->method(
        u"SetCadCallback",
        [](callS& c) {
            optionsOf(c).m_callback = c.args[0];
            return answeredOne();
        },
        1);
    for (const kindNameS& kind : kKinds) {
        addOptionKindMembers(*o.get(), kind.kind, kind.name);
    }
    o->method(
        u"GetOptionCollection",
        [](callS& c) {
            std::string error;
            const std::u16string key = optionsOf(c).m_configKey;
            // Chooses the store as readOption does, but reads it directly: values set in the
            // overlay and the CAD callback are not considered.
            iniFileC* store = optionStore(key.empty() ? installation().m_application : key, &error);
            if (store == nullptr) {
                c.fail(fromUtf8(error));
            }
            std::vector<variantC> texts;
            if (const iniEntryS* entry = store->find(c.textArg(0), c.textArg(1))) {
                // A single value is treated as a list of one, so "a" gives {"a"}. An absent option
                // gives an empty list, not an error.
                for (const variantC& element :
                     entry->isArray ? entry->elements : std::vector<variantC>{entry->value}) {
                    texts.push_back(asKind(element, optionKindE::Text));
                }
            }
            return variantC(std::move(texts));
        },
        2);
    o->method(
        u"InitCreationOptions", [](callS&) { return answeredOne(); }, 1);
    addProviderMembers(*o.get());
    return o;
}

} // namespace kivocat::internal
