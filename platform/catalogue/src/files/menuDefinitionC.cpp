// The menu definition's reader: one MENU node whose children are the menu's properties and its
// ENTRY nodes. Keys are integers and unique; Lists, Allow and Missing hold texts; Separator is a
// boolean token or 0/1; every other property is a text.

#include "internal/menuDefinitionC.h"

#include "internal/coreBridge.h"
#include "internal/treeApi.h"

namespace kivocat::internal {

namespace {

// Reads entries for one load call. The first failure goes into m_error with file and line, and
// false travels up through each caller.
struct readerS {
    IMetaTreeApi& m_api;
    std::string m_file;
    std::string m_error;

    // Always answers false, so a caller can record the error and give up in one return statement.
    bool failAt(metaTreePtrT node, const std::string& message) {
        m_error = m_file + ":" + std::to_string(lineOf(m_api, node)) + ": " + message;
        return false;
    }
    // Children that tokenValue does not accept are left out, so the size counts values, not child
    // nodes.
    std::vector<variantC> values(metaTreePtrT node) {
        std::vector<variantC> out;
        for (metaTreePtrT child : childrenOf(m_api, node)) {
            variantC value;
            if (tokenValue(m_api, child, &value)) {
                out.push_back(std::move(value));
            }
        }
        return out;
    }
    // May leave *out partly filled on failure; load then drops the whole entry.
    bool texts(metaTreePtrT node, std::vector<std::u16string>* out) {
        for (const variantC& value : values(node)) {
            if (value.kind() != kindE::Str) {
                return failAt(node, toUtf8(tagOf(m_api, node)) + " holds texts only");
            }
            out->push_back(value.text());
        }
        return true;
    }
    bool entryProperty(metaTreePtrT node, menuEntryS* entry);
    bool entry(metaTreePtrT node, menuEntryS* out);
};

bool readerS::entryProperty(metaTreePtrT node, menuEntryS* entry) {
    const std::u16string tag = tagOf(m_api, node);
    const std::vector<variantC> given = values(node);
    // Several Lists nodes add up in one list.
    if (sameName(tag, u"Lists")) {
        return texts(node, &entry->lists);
    }
    if (sameName(tag, u"Allow")) {
        // The emplace makes an Allow node without values an empty list, which differs from no
        // Allow at all. A second Allow starts the list again.
        entry->allow.emplace();
        return texts(node, &*entry->allow);
    }
    if (sameName(tag, u"Missing")) {
        std::vector<std::u16string> names;
        if (!texts(node, &names)) {
            return false;
        }
        for (const std::u16string& name : names) {
            // Names are stored folded, so a lookup has to fold its name with foldName as well.
            entry->missing.insert(foldName(name));
        }
        return true;
    }
    // The list properties above take any number of texts; from here on given[0] is relied on, so
    // exactly one value is required.
    if (given.size() != 1) {
        return failAt(node, toUtf8(tag) + " takes one value");
    }
    if (sameName(tag, u"Key")) {
        if (given[0].kind() != kindE::I4) {
            return failAt(node, "Key must be an integer");
        }
        entry->key = given[0].i4();
        // The key is also kept among the properties, as an integer, where the others hold texts or
        // the Separator boolean.
        entry->properties[foldName(tag)] = given[0];
        return true;
    }
    if (sameName(tag, u"Separator")) {
        const variantC& v = given[0];
        const bool isBool = v.kind() == kindE::Bool;
        // Both notations end up as a boolean: <i4 1> is stored as true, <i4 0> as false, and <i4
        // 2> is an error.
        const bool isFlag = v.kind() == kindE::I4 && (v.i4() == 0 || v.i4() == 1);
        if (!isBool && !isFlag) {
            return failAt(node, "Separator must be a boolean or 0/1");
        }
        entry->properties[foldName(tag)] = variantC::ofBool(isBool ? v.boolean() : v.i4() == 1);
        return true;
    }
    if (given[0].kind() != kindE::Str) {
        return failAt(node, toUtf8(tag) + " must be a text");
    }
    entry->properties[foldName(tag)] = given[0];
    return true;
}

bool readerS::entry(metaTreePtrT node, menuEntryS* out) {
    bool hasKey = false;
    for (metaTreePtrT child : childrenOf(m_api, node)) {
        if (!entryProperty(child, out)) {
            return false;
        }
        hasKey = hasKey || sameName(tagOf(m_api, child), u"Key");
    }
    // failAt runs only when no Key was seen, and its false becomes the answer.
    return hasKey || failAt(node, "an entry without Key");
}

} // namespace

// Fills a local menu and moves it to *out only on success, so a failed load leaves *out as it was.
bool menuDefinitionC::load(const std::filesystem::path& path, menuDefinitionC* out,
                           std::string* error) {
    IMetaTreeApi* api = treeApi(error);
    if (api == nullptr) {
        return false;
    }
    const std::string file = path.filename().string();
    mzStringHandle name = makeText(fromUtf8(path.string()));
    metaTreePtrT root = 0;
    const bool loaded = api->loadFile(name, &root) == 0 && root != 0;
    // Freed before the result is looked at, so that both outcomes release the name.
    freeText(&name);
    if (!loaded) {
        uint32_t line = 0;
        uint32_t column = 0;
        mzStringHandle message = 0;
        (void)api->getLastError(&line, &column, &message);
        *error = file + ":" + std::to_string(line) + ": " + toUtf8(readText(message));
        freeText(&message);
        return false;
    }
    readerS reader{*api, file, {}};
    menuDefinitionC menu;
    bool ok = true;
    bool hasMenu = false;
    const std::vector<metaTreePtrT> top = chainOf(*api, root);
    for (metaTreePtrT node : top) {
        // After a failure the remaining nodes are skipped rather than returned from, because the
        // tree must still be released below. Entries of several MENU nodes would land in the same
        // menu and share one set of keys.
        if (!ok || !sameName(tagOf(*api, node), u"MENU")) {
            continue;
        }
        hasMenu = true;
        for (metaTreePtrT child : childrenOf(*api, node)) {
            const std::u16string tag = tagOf(*api, child);
            if (!sameName(tag, u"ENTRY")) {
                const std::vector<variantC> given = reader.values(child);
                // Properties of the menu itself are read leniently: anything but a single text is
                // stored as the empty text, with no error.
                menu.m_properties[foldName(tag)] =
                    given.size() == 1 && given[0].kind() == kindE::Str ? given[0].text() : u"";
                continue;
            }
            menuEntryS entry;
            if (!(ok = reader.entry(child, &entry))) {
                break;
            }
            // Checked before the entry is added, so it cannot find itself and the error names the
            // line of the second one.
            if (menu.entry(entry.key) != nullptr) {
                ok = reader.failAt(child, "two entries of Key " + std::to_string(entry.key));
                break;
            }
            menu.m_entries.push_back(std::move(entry));
        }
    }
    if (ok && !hasMenu) {
        // Has to come before releaseNode, since failAt reads the line from the node.
        ok = reader.failAt(root, "no MENU");
    }
    (void)api->releaseNode(root); // the chain's head: the whole chain goes
    if (!ok) {
        *error = reader.m_error;
        return false;
    }
    *out = std::move(menu);
    return true;
}

// A missing property and one stored as empty text give the same answer.
std::u16string menuDefinitionC::property(std::u16string_view name) const {
    const auto it = m_properties.find(foldName(name));
    return it != m_properties.end() ? it->second : u"";
}

// Null when no entry has the key. Since load refuses a repeated key, the first match is the only
// one in a loaded menu.
const menuEntryS* menuDefinitionC::entry(int32_t key) const {
    for (const menuEntryS& e : m_entries) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

// The entry can be changed in place through this pointer; giving it a key already in use would
// hide one of the two from this lookup.
menuEntryS* menuDefinitionC::entry(int32_t key) {
    for (menuEntryS& e : m_entries) {
        if (e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace kivocat::internal
