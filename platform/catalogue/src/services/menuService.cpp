// "iface.menuservice": the one menu object of the loaded definition (its lists per name in file
// order, entries with properties of exact kinds, TestMenu by the entries' Allow lists,
// ExecuteMenu journaled and run by a test's handler) and the translation of resource texts
// from the text table in the user's language.

#include "internal/menuService.h"

#include "kivocat/Journal.h"

#include "os/osEnvironment.h"

namespace kivocat::internal {

namespace {

// makeEntry turns each name into a getter whose fallback is an empty text. Separator is kept out
// of this table because its fallback is false.
constexpr const char16_t* kTextProperties[] = {
    u"DisplayText",      u"HelpText", u"ExtraLargeIcon", u"Parent",
    u"DisplayShortText", u"Callback", u"LargeIcon",      u"SmallIcon"};

// Pairs of a menu member and the definition property it answers. The two often differ:
// GetToolbarName reads "Toolbar", and GetMenuLargeIcon reads plain "LargeIcon".
constexpr const char16_t* kMenuNames[][2] = {
    {u"GetMenuName", u"Name"},
    {u"GetToolbarName", u"Toolbar"},
    {u"GetMenuExtraLargeIcon", u"ExtraLargeIcon"},
    {u"GetMenuLargeIcon", u"LargeIcon"},
    {u"GetMenuSmallIcon", u"SmallIcon"},
    {u"GetToolbarExtraLargeIcon", u"ToolbarExtraLargeIcon"},
    {u"GetToolbarLargeIcon", u"ToolbarLargeIcon"},
    {u"GetToolbarSmallIcon", u"ToolbarSmallIcon"},
};

// A property of the entry of key, as the entry object answers it (read anew at each call, so
// a test's change shows at once).
variantC entryProperty(callS& c, int32_t key, const std::u16string& name, kindE kind) {
    // The lookup goes by key because entry objects outlive a reload of the definition. A script
    // may still hold one whose key no longer exists, and then the call fails.
    const menuEntryS* entry = menuState().m_menu.entry(key);
    if (entry == nullptr) {
        c.fail(u"menu entry " + fromUtf8(std::to_string(key)) + u" is gone");
    }
    // Checked before the properties, so a name marked as missing fails even when the entry also
    // has a value for it.
    if (entry->missing.count(foldName(name)) != 0) {
        c.fail(u"property '" + name + u"' of menu entry " + fromUtf8(std::to_string(key)) +
               u" is missing");
    }
    const auto it = entry->properties.find(foldName(name));
    if (it != entry->properties.end()) {
        return it->second;
    }
    // A property that is neither marked missing nor set is no error. The kind only picks this
    // fallback; a value found above is returned unconverted.
    return kind == kindE::Bool ? variantC::ofBool(false) : variantC(u"");
}

// Each call builds a new object, so two reads of the same position give distinct objects that
// share only the key. List name and position go into the label alone; all reads go by key.
objectRefC makeEntry(const std::u16string& list, size_t position, int32_t key) {
    objectRefC entry =
        makeObject(u"menu.entry[" + list + u"#" + fromUtf8(std::to_string(position)) + u"]");
    entry->getter(
        u"Key", [key](callS&) { return variantC(key); }, 0);
    for (const char16_t* name : kTextProperties) {
        const std::u16string property = name;
        entry->getter(
            property,
            [key, property](callS& c) { return entryProperty(c, key, property, kindE::Str); }, 0);
    }
    entry->getter(
        u"Separator", [key](callS& c) { return entryProperty(c, key, u"Separator", kindE::Bool); },
        0);
    return entry;
}

// An empty list of names holds nothing. testMenu relies on this to tell an empty Allow list from
// an absent one.
bool holds(const std::vector<std::u16string>& names, std::u16string_view name) {
    for (const std::u16string& n : names) {
        if (sameName(n, name)) {
            return true;
        }
    }
    return false;
}

// The keys are collected once, here, so Count and the positions stay fixed for this list object
// even if the definition changes later. An unknown list name gives a list with Count 0.
objectRefC makeList(const std::u16string& name) {
    std::vector<int32_t> keys;
    for (const menuEntryS& entry : menuState().m_menu.entries()) {
        if (holds(entry.lists, name)) {
            keys.push_back(entry.key);
        }
    }
    objectRefC list = makeObject(u"menu.list[" + name + u"]");
    list->getter(
        u"Count", [keys](callS&) { return variantC(int32_t(keys.size())); }, 0);
    // Positions start at 0. With keys {10, 20, 30}, Item(1) answers the entry of key 20, while
    // Item(3) and Item(-1) answer an empty value instead of failing.
    const handlerT item = [keys, name](callS& c) {
        const int32_t position = c.intArg(0);
        if (position < 0 || size_t(position) >= keys.size()) {
            return variantC();
        }
        return variantC(makeEntry(name, size_t(position), keys[size_t(position)]));
    };
    // Registered both as a method and as a getter with one argument, so either form of access
    // reaches the same handler.
    list->method(u"Item", item, 1);
    list->getter(u"Item", item, 1);
    return list;
}

variantC executeMenu(callS& c) {
    const int32_t key = c.intArg(0);
    if (menuState().m_menu.entry(key) == nullptr) {
        c.fail(u"unknown menu key " + fromUtf8(std::to_string(key)));
    }
    // Recorded before the handler runs, so a key whose handler fails still counts as executed. An
    // unknown key has already failed above and is not recorded.
    menuState().m_executed.push_back(key);
    const auto it = menuState().m_handlers.find(key);
    return it != menuState().m_handlers.end() ? it->second(c) : variantC();
}

variantC testMenu(callS& c) {
    const int32_t key = c.intArg(0);
    const std::u16string environment = c.textArg(1);
    // Recorded before the lookup, so a test also sees queries for unknown keys. Those answer false
    // here, whereas executeMenu fails on them.
    menuState().m_tested.emplace_back(key, environment);
    const menuEntryS* entry = menuState().m_menu.entry(key);
    if (entry == nullptr) {
        return variantC::ofBool(false);
    }
    // Without an Allow list the entry is allowed in every environment; with an empty one it is
    // allowed in none.
    return variantC::ofBool(!entry->allow || holds(*entry->allow, environment));
}

objectRefC makeMenu() {
    objectRefC menu = makeObject(u"menu");
    menu->method(
        u"Open", [](callS&) { return variantC(int32_t(1)); }, 0);
    menu->method(u"ExecuteMenu", &executeMenu, 1);
    menu->method(u"TestMenu", &testMenu, 2);
    menu->method(
        u"GetMenuListForEnvironment", [](callS& c) { return variantC(makeList(c.textArg(0))); }, 1);
    for (const auto& [member, property] : kMenuNames) {
        // The closure needs its own copy of the name, and it asks menuState() at each call, so the
        // menu object follows a reloaded definition.
        const std::u16string name = property;
        menu->method(
            member, [name](callS&) { return variantC(menuState().m_menu.property(name)); }, 0);
    }
    return menu;
}

// The text of key: for a user whose language is not German the application's English section
// ("[vormnx.en]") first, then its own section, which holds the German texts.
const iniEntryS* resourceText(const std::u16string& application, const std::u16string& key) {
    const iniFileC& texts = menuState().m_texts;
    if (osUserLanguage() != "de") {
        if (const iniEntryS* english = texts.find(application + u".en", key)) {
            return english;
        }
    }
    return texts.find(application, key);
}

variantC translate(callS& c) {
    const std::u16string key = c.textArg(0);
    // Without a second argument the application is empty, so a user whose language is not German
    // is served from section ".en" first and then from the unnamed one.
    const std::u16string application = c.args.size() > 1 ? c.textArg(1) : u"";
    const iniEntryS* entry = resourceText(application, key);
    std::u16string text;
    // An array entry, or a value that does not convert to text, is treated like an unknown key.
    if (entry != nullptr && !entry->isArray && entry->value.toText(&text)) {
        return variantC(std::move(text));
    }
    // For the unknown key "OK", Marked answers "[OK]", Key answers "OK" and Error fails the call.
    switch (installation().m_unknownText) {
    case testctl::unknownTextE::Marked:
        return variantC(u"[" + key + u"]");
    case testctl::unknownTextE::Key:
        return variantC(key);
    case testctl::unknownTextE::Error:
        c.fail(u"unknown resource text '" + key + u"'");
    }
    return variantC(u"[" + key + u"]");
}

} // namespace

menuStateS& menuState() {
    // Allocated once and never deleted, so references to the state stay valid while other static
    // objects are destroyed at exit.
    static menuStateS* const instance = new menuStateS;
    return *instance;
}

std::string loadMenuFiles(const std::filesystem::path& folder) {
    std::error_code missing;
    menuDefinitionC menu;
    std::string error;
    const std::filesystem::path menuFile = folder / "menu.kv3";
    // The error_code overload does not throw, and a file that does not exist is skipped: its part
    // of the state is then simply empty.
    if (std::filesystem::exists(menuFile, missing) &&
        !menuDefinitionC::load(menuFile, &menu, &error)) {
        return error;
    }
    iniFileC texts;
    const std::filesystem::path textFile = folder / "texts.ini";
    std::vector<std::string> warnings;
    if (std::filesystem::exists(textFile, missing) &&
        !iniFileC::load(textFile, &texts, &error, &warnings)) {
        return error;
    }
    for (const std::string& warning : warnings) {
        journal().note(u"catalogue", fromUtf8(warning));
    }
    // Reached only when both files loaded, so an error above leaves the previous state untouched.
    // The assignment also drops the recorded calls, the handlers and the cached menu object.
    menuState() = menuStateS{std::move(menu), std::move(texts), {}, {}, {}, {}};
    return {};
}

void clearMenu() {
    // The old contents are moved out and destroyed only at the end of the function, when
    // menuState() already holds the fresh state. Code run by their release therefore finds an
    // empty, valid state.
    menuStateS old = std::move(menuState());
    menuState() = menuStateS{};
}

objectRefC makeMenuService() {
    objectRefC service = makeObject(u"iface.menuservice");
    service->method(
        u"GetMenu",
        [](callS&) {
            // The menu object is cached in the state, so repeated calls answer the same object
            // until loadMenuFiles or clearMenu replaces the state.
            objectRefC& menu = menuState().m_object;
            if (!menu) {
                menu = makeMenu();
            }
            return variantC(menu);
        },
        0);
    service->method(u"TranslateResourceText", &translate, 2);
    return service;
}

} // namespace kivocat::internal
