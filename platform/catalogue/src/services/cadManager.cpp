// "iface.cadmanager": the catalogue's CAD-instance manager as far as it hands out proxy
// information and start information objects (GetProxyInfo, GetProxyInfos, CreateCadStartInfo,
// CreateCadStartInfoFromTemplate, GetDefaultCadStartInfo), and the stores those objects are:
// a proxy information object ("cadproxyinfo#n") keeps its names, packages, extensions, formats
// and start configurations; a start information object ("cadstartinfo#n") keeps its eight
// values. Also the options provider store ("cadoptionsprovider#n") that tests register with the
// option manager. Every call is journaled with its calling thread; every answer is scriptable.

#include "internal/periphery.h"
#include "internal/tools.h"

#include <map>

namespace kivocat::internal {

namespace {

// A value "<name>" with its getter "Get<name>" and setter "Set<name>" (answering 1).
void addProperty(scriptObjectC& o, const std::u16string& name, variantC initial) {
    // The value and its two methods share one key. The lambdas capture the name by copy because
    // they are called long after this function has returned.
    o.value(name, std::move(initial));
    o.method(
        u"Get" + name, [name](callS& c) { return c.self.stored(name); }, 0);
    o.method(
        u"Set" + name,
        [name](callS& c) {
            c.self.stored(name) = c.args[0];
            return answeredOne();
        },
        1);
}

// The five text values of a start information object; makeStartInfo() adds the other three itself,
// since they start as numbers or empty.
constexpr const char16_t* kStartTexts[] = {u"ProxyName", u"ConfigurationName", u"CadStartupCommand",
                                           u"CadStartupParameters", u"CadWorkingDirectory"};

// A list "<name>s" with "GetCount<name>s", "Get<name>s" and "Get<name>"(index) ("" outside).
void addList(scriptObjectC& o, const std::u16string& name, std::vector<variantC> initial) {
    // The plural is the storage key as well as part of the method names: "Extension" gives
    // "GetCountExtensions", "GetExtensions" and "GetExtension", all reading the value
    // "Extensions". They read it at call time, so a replaced list shows in all three.
    const std::u16string plural = name + u"s";
    o.value(plural, variantC(std::move(initial)));
    o.method(
        u"GetCount" + plural,
        [plural](callS& c) {
            return variantC(static_cast<int32_t>(c.self.stored(plural).elements().size()));
        },
        0);
    o.method(
        u"Get" + plural, [plural](callS& c) { return c.self.stored(plural); }, 0);
    o.method(
        u"Get" + name,
        [plural](callS& c) {
            int32_t index = -1;
            const std::vector<variantC>& elements = c.self.stored(plural).elements();
            // An argument that is no integer, a negative index and one past the end all answer "".
            // With the single extension "prt", index 0 gives "prt" and 1 gives "".
            if (!c.args[0].toInt(&index) || index < 0 ||
                static_cast<size_t>(index) >= elements.size()) {
                return variantC(u"");
            }
            return elements[static_cast<size_t>(index)];
        },
        1);
}

// Each call builds a separate object under its own label, so setting a value on one start
// information object leaves the others as they were.
objectRefC makeStartInfo(const std::u16string& proxyName, const std::u16string& configuration) {
    objectRefC o = makeObject(nextLabel(u"cadstartinfo"));
    for (const char16_t* text : kStartTexts) {
        addProperty(*o.get(), text, variantC(u""));
    }
    // The loop has just set every text to "", so the two given names must be stored after it.
    o->stored(u"ProxyName") = variantC(proxyName);
    o->stored(u"ConfigurationName") = variantC(configuration);
    addProperty(*o.get(), u"RequestLevel", variantC(int32_t(0)));
    addProperty(*o.get(), u"CadTimeout", variantC(int32_t(0)));
    addProperty(*o.get(), u"EnhancedProperties", variantC());
    return o;
}

// The start configuration named name (names compared without case), or nothing.
variantC startConfiguration(callS& c, const std::u16string& name) {
    for (const variantC& info : c.self.stored(u"StartConfigurations").elements()) {
        // The cast is unchecked, so whoever replaces this list must fill it with script objects
        // only. An element without an object is skipped by the null test below.
        auto* object = static_cast<scriptObjectC*>(info.object());
        std::u16string configuration;
        if (object != nullptr && object->stored(u"ConfigurationName").toText(&configuration) &&
            sameName(configuration, name)) {
            return info;
        }
    }
    return {};
}

// The list starts with one configuration, "Default", which carries the proxy's name. The lookups
// hand out the stored object itself rather than building a new one, unlike the manager's
// GetDefaultCadStartInfo.
void addStartConfigurations(scriptObjectC& o, const std::u16string& proxyName) {
    o.value(u"StartConfigurations",
            variantC(std::vector<variantC>{variantC(makeStartInfo(proxyName, u"Default"))}));
    o.method(
        u"GetCountStartConfigurations",
        [](callS& c) {
            return variantC(
                static_cast<int32_t>(c.self.stored(u"StartConfigurations").elements().size()));
        },
        0);
    o.method(
        u"GetStartConfigurations", [](callS& c) { return c.self.stored(u"StartConfigurations"); },
        0);
    o.method(
        u"GetDefaultStartConfiguration",
        [](callS& c) {
            const std::vector<variantC>& all = c.self.stored(u"StartConfigurations").elements();
            // The default is the first entry, whatever its name; an empty list gives an empty
            // value.
            return all.empty() ? variantC() : all.front();
        },
        0);
    o.method(
        u"HasStartConfiguration",
        [](callS& c) {
            // Uses the same lookup as GetStartConfiguration, so the two cannot disagree about a
            // name.
            return variantC::ofBool(startConfiguration(c, c.textArg(0)).object() != nullptr);
        },
        1);
    o.method(
        u"GetStartConfiguration", [](callS& c) { return startConfiguration(c, c.textArg(0)); }, 1);
}

// No name is refused: any proxyName gives a full object with the same CAD name, package, extension
// and formats. Only the proxy name and the one in its start configuration vary.
objectRefC makeProxyInfo(const std::u16string& proxyName) {
    objectRefC o = makeObject(nextLabel(u"cadproxyinfo"));
    o->value(u"ProxyName", variantC(proxyName));
    o->value(u"CadName", variantC(u"ugnx"));
    o->method(
        u"GetProxyName", [](callS& c) { return c.self.stored(u"ProxyName"); }, 0);
    o->method(
        u"GetCadName", [](callS& c) { return c.self.stored(u"CadName"); }, 0);
    addList(*o.get(), u"ProxyPackage", {variantC(u"package.cadproxy.core")});
    o->method(
        u"LoadProxyPackages", [](callS&) { return answeredOne(); }, 0);
    addList(*o.get(), u"Extension", {variantC(u"prt")});
    addList(*o.get(), u"ExportFormat", {variantC(u"STEP")});
    addList(*o.get(), u"ImportFormat", {variantC(u"STEP")});
    // The option texts are empty and the import is visible for whatever argument is sent; the
    // argument is not read.
    o->method(
        u"GetExportOptions", [](callS&) { return variantC(u""); }, 1);
    o->method(
        u"GetImportOptions", [](callS&) { return variantC(u""); }, 1);
    o->method(
        u"GetImportVisible", [](callS&) { return answeredOne(); }, 1);
    addStartConfigurations(*o.get(), proxyName);
    return o;
}

constexpr const char16_t* kProviderKinds[] = {u"String", u"Integer", u"Double", u"Boolean"};

// Both members change together in setProviderOption(): each folded key in the map has exactly one
// entry in the name list, kept in the spelling first used.
struct providerS {
    std::vector<std::u16string> m_names;         // in the order they were first set
    std::map<std::u16string, variantC> m_values; // by folded name
};

providerS& provider(callS& c) {
    // The store belongs to the called object, so two providers do not see each other's options.
    return c.self.state<providerS>();
}

void setProviderOption(callS& c, const std::u16string& key, const variantC& value) {
    providerS& p = provider(c);
    // emplace inserts only when the folded key is new, and its second result tells which case it
    // was. A name is therefore listed once, even when it is set again in another spelling that
    // folds alike.
    if (p.m_values.emplace(foldName(key), value).second) {
        p.m_names.push_back(key);
        return;
    }
    // emplace left the existing entry untouched, so the new value is assigned here; the option
    // keeps its place and first spelling.
    p.m_values[foldName(key)] = value;
}

// A boolean option is kept as a boolean, whatever number its setter was sent (0 or 1), so its
// getter answers a boolean as the provider's typed options do.
variantC booleanValue(const variantC& sent) {
    int32_t number = 0;
    // Any non-zero number becomes true, so 2 is stored as true; a value that does not convert to
    // an integer is kept as sent.
    return sent.toInt(&number) ? variantC::ofBool(number != 0) : sent;
}

// All four kinds share one store and the getters convert nothing: after SetIntegerOption with 5,
// GetStringOption for that name answers the integer 5. An unknown name answers an empty value,
// which HasOption tells apart from an option set to empty.
void addProviderOptions(scriptObjectC& o) {
    o.method(
        u"HasOption",
        [](callS& c) {
            return variantC::ofBool(provider(c).m_values.count(foldName(c.textArg(0))));
        },
        1);
    for (const char16_t* kind : kProviderKinds) {
        const std::u16string name = kind;
        o.method(
            u"Get" + name + u"Option",
            [](callS& c) {
                const auto it = provider(c).m_values.find(foldName(c.textArg(0)));
                return it != provider(c).m_values.end() ? it->second : variantC();
            },
            1);
        // Worked out while the kind is at hand and captured by value, so only the Boolean setter
        // passes its value through booleanValue().
        const bool flag = name == u"Boolean";
        o.method(
            u"Set" + name + u"Option",
            [flag](callS& c) {
                setProviderOption(c, c.textArg(0), flag ? booleanValue(c.args[1]) : c.args[1]);
                return answeredOne();
            },
            2);
    }
}

} // namespace

objectRefC makeOptionsProvider(const std::u16string& sectionKey) {
    objectRefC o = makeObject(nextLabel(u"cadoptionsprovider"));
    o->value(u"SectionKey", variantC(sectionKey));
    o->method(
        u"GetSectionKey", [](callS& c) { return c.self.stored(u"SectionKey"); }, 0);
    o->method(
        u"SetSectionKey",
        [](callS& c) {
            c.self.stored(u"SectionKey") = c.args[0];
            return answeredOne();
        },
        1);
    // Takes five arguments but uses only the name and the value. It writes to the same store as
    // the setters, so adding an existing option overwrites its value.
    o->method(
        u"AddBooleanOption",
        [](callS& c) {
            setProviderOption(c, c.textArg(0), booleanValue(c.args[1]));
            return answeredOne();
        },
        5);
    // Names come in the order they were first set, not in the map's sorted order, and in their
    // original rather than folded spelling.
    o->method(
        u"GetOptionNames",
        [](callS& c) {
            std::vector<variantC> names;
            for (const std::u16string& name : provider(c).m_names) {
                names.emplace_back(name);
            }
            return variantC(std::move(names));
        },
        0);
    o->method(
        u"GetOptionMetaData", [](callS&) { return variantC(makeDictionary()); }, 1);
    addProviderOptions(*o.get());
    return o;
}

// The manager keeps no proxies or start information of its own: each call builds its answer anew.
// Asking twice for the same proxy gives two objects with different labels, and a change made to
// one does not show in the other.
objectRefC makeCadManager() {
    objectRefC m = makeObject(u"iface.cadmanager");
    m->method(
        u"GetProxyInfo", [](callS& c) { return variantC(makeProxyInfo(c.textArg(0))); }, 1);
    // The list holds a single proxy, "UGNX", although GetProxyInfo answers for other names too.
    m->method(
        u"GetProxyInfos",
        [](callS&) { return variantC(std::vector<variantC>{variantC(makeProxyInfo(u"UGNX"))}); },
        0);
    m->method(
        u"CreateCadStartInfo", [](callS&) { return variantC(makeStartInfo(u"", u"")); }, 0);
    // The first argument becomes the proxy name and the second the configuration name; no stored
    // template is looked up, so the remaining values keep their initial state.
    m->method(
        u"CreateCadStartInfoFromTemplate",
        [](callS& c) { return variantC(makeStartInfo(c.textArg(0), c.textArg(1))); }, 2);
    m->method(
        u"GetDefaultCadStartInfo",
        [](callS& c) { return variantC(makeStartInfo(c.textArg(0), u"Default")); }, 1);
    return m;
}

} // namespace kivocat::internal
