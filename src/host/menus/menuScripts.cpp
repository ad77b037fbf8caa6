// The menu-script texts (see menuScripts.h).

#include "host/menus/menuScripts.h"

#include <algorithm>

namespace menuScripts {

namespace {

// Builds the script texts in memory from the records of readMenuList; nothing here touches a file.
// Entries without a parent text become direct buttons, the others are gathered by groupsOf into
// one submenu, group or toolbar per parent text. Only the menu files give a button its ACTIONS
// line, and they also record which number each display text got. The toolbar texts look their
// numbers up in that record, so the menu texts have to be built first.
const char16_t* const kLine = u"\r\n";
const char16_t* const kLineGap = u"\r\n\r\n";
const char16_t* const kRibbonGap = u"\r\n\n";

std::u16string number(int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The four lines of one button.
void appendButton(std::u16string& text, int32_t buttonNumber, const menuEntryS& entry) {
    text += u"BUTTON QTR_BTN" + number(buttonNumber) + kLine;
    text += u"LABEL " + entry.displayText + kLine;
    text += u"MESSAGE " + entry.helpText + kLine;
    text += u"BITMAP " + entry.icon + kLine;
}

void appendMenuButton(std::u16string& text, const menuEntryS& entry, buttonNumbersT& numbers) {
    // With two entries labelled "Search" of keys 3 and 7, the record keeps 3, while each menu
    // button is still written with its own key.
    numbers.emplace(entry.displayText, entry.key); // the first file's number stays
    appendButton(text, entry.key, entry);
    text += u"ACTIONS callback_" + number(entry.key) + kLine;
}

// The entries of one submenu text, in list order.
struct groupS {
    std::u16string name;
    // Points into the entries of the list the groups were made from, so that list must outlive
    // them unchanged. A group is created together with its first entry, and the calls of front()
    // rely on its never being empty.
    std::vector<const menuEntryS*> entries;
};

// The submenus in the order of their first entry.
std::vector<groupS> groupsOf(const menuListS& list) {
    std::vector<groupS> groups;
    for (const menuEntryS& entry : list.entries) {
        if (entry.parent.empty()) {
            continue;
        }
        // A linear search over a vector keeps the groups in order of appearance, which a map
        // sorted by name would lose: parents B, A, B give the groups B (two entries), then A.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const groupS& group) { return group.name == entry.parent; });
        if (found == groups.end()) {
            groups.push_back({entry.parent, {}});
            // The push_back may have moved the vector's storage, so the iterator is taken anew.
            found = groups.end() - 1;
        }
        found->entries.push_back(&entry);
    }
    return groups;
}

void appendSubmenu(std::u16string& text, const groupS& group, buttonNumbersT& numbers) {
    // The cascade is named after the list position of its first entry, which differs for each
    // submenu of a list. The CASCADE_BUTTON and AFTER lines in menuFileText build the name the
    // same way and must stay in step with it.
    text += u"MENU CASCADE" + number(group.entries.front()->position) + kLine;
    for (const menuEntryS* entry : group.entries) {
        appendMenuButton(text, *entry, numbers);
    }
    text += u"SEPARATOR";
    text += kLine;
    text += u"END_OF_MENU";
    text += kLine;
}

// The first lines of every menu file: its version and the menu bar it edits.
std::u16string menuScriptHeader() {
    std::u16string text = u"VERSION 120";
    text += kLine;
    text += u"EDIT UG_GATEWAY_MAIN_MENUBAR";
    text += kLineGap;
    return text;
}

} // namespace

std::u16string startupHookText(const std::u16string& menuId,
                               const std::vector<std::u16string>& applications) {
    std::u16string text = menuScriptHeader();
    text += u"MODIFY";
    text += kLine;
    for (const std::u16string& application : applications) {
        text += u"APPLICATION_BUTTON UG_APP_" + application + kLine;
        // The names written here have to match the menu files that writeMenuFiles creates from the
        // same identifier, with and without "NoPart".
        text += u"MENU_FILES " + menuId + u".men" + kLine;
    }
    text += u"APPLICATION_BUTTON UG_APP_NOPART";
    text += kLine;
    text += u"MENU_FILES " + menuId + u"NoPart.men" + kLineGap;
    text += u"END_OF_MODIFY";
    return text;
}

std::u16string menuFileText(const menuListS& list, const std::u16string& label,
                            buttonNumbersT& numbers) {
    std::u16string text = menuScriptHeader();
    text += u"AFTER UG_APPLICATION";
    text += kLine;
    text += u"CASCADE_BUTTON QUENTAR_POOL";
    text += kLine;
    text += u"LABEL " + label + kLine;
    text += u"END_OF_AFTER";
    text += kLineGap;
    text += u"MENU QUENTAR_POOL";
    text += kLine;
    const menuEntryS* lastTopLevel = nullptr;
    for (const menuEntryS& entry : list.entries) {
        if (!entry.parent.empty()) {
            continue;
        }
        appendMenuButton(text, entry, numbers);
        // Compares the place in the catalogue's full list, not among the top-level entries. With
        // five listed entries and top-level ones at 0, 1 and 3, a separator follows all three;
        // only a button at position 4 would go without.
        if (entry.position != list.count - 1) {
            text += u"SEPARATOR";
            text += kLine;
        }
        // Remembered as the anchor after which the first submenu is placed; it stays null when the
        // list has no top-level entry.
        lastTopLevel = &entry;
    }
    std::vector<groupS> submenus = groupsOf(list);
    // Orders the submenus by the key of their first entry, not by their smallest key; equal keys
    // keep list order. The ribbon and toolbar texts do not sort and keep the order of appearance.
    std::stable_sort(submenus.begin(), submenus.end(), [](const groupS& a, const groupS& b) {
        return a.entries.front()->key < b.entries.front()->key;
    });
    // Without a top-level button to follow, the first cascade stands inside the pool menu.
    if (lastTopLevel == nullptr && !submenus.empty()) {
        text +=
            u"CASCADE_BUTTON CASCADE" + number(submenus.front().entries.front()->position) + kLine;
        text += u"LABEL " + submenus.front().name + kLine;
    }
    text += u"END_OF_MENU";
    text += kLine;
    for (size_t i = 0; i < submenus.size(); ++i) {
        const groupS& submenu = submenus[i];
        // The cascade button of this submenu already stands inside the pool menu, so only its menu
        // body is written here.
        if (i == 0 && lastTopLevel == nullptr) {
            appendSubmenu(text, submenu, numbers);
            continue;
        }
        // The submenus form a chain: the first follows the last top-level button, each later one
        // the cascade before it. With last top-level key 4 and submenus whose first entries stand
        // at positions 2 and 6, the anchors are "QTR_BTN4" and "CASCADE2". Without a top-level
        // button the chain starts at the cascade inside the pool menu.
        text += i == 0 ? u"AFTER QTR_BTN" + number(lastTopLevel->key)
                       : u"AFTER CASCADE" + number(submenus[i - 1].entries.front()->position);
        text += kLine;
        text += u"CASCADE_BUTTON CASCADE" + number(submenu.entries.front()->position) + kLine;
        text += u"LABEL " + submenu.name + kLine;
        text += u"END_OF_AFTER";
        text += kLine;
        appendSubmenu(text, submenu, numbers);
    }
    return text;
}

std::u16string ribbonFileText(const menuListS& list, const std::u16string& title) {
    std::u16string text = u"TITLE " + title + kLine;
    text += u"VERSION 170";
    text += kRibbonGap;
    text += u"BEGIN_GROUP NX_RBN_KIVO_MAIN";
    text += kLine;
    text += u"LABEL " + title + kLine;
    for (const menuEntryS& entry : list.entries) {
        if (entry.parent.empty()) {
            appendButton(text, entry.key, entry);
        }
    }
    text += u"END_GROUP";
    text += kRibbonGap;
    const std::vector<groupS> groups = groupsOf(list);
    for (size_t i = 0; i < groups.size(); ++i) {
        // A group is closed when the next one opens; the lines after the loop close the last.
        if (i > 0) {
            text += u"END_GROUP";
            text += kRibbonGap;
        }
        text += u"BEGIN_GROUP " + groups[i].name + kLine;
        text += u"LABEL " + groups[i].name + kLine;
        for (const menuEntryS* entry : groups[i].entries) {
            appendButton(text, entry->key, *entry);
        }
    }
    text += u"END_GROUP";
    text += kRibbonGap;
    return text;
}

std::vector<toolbarFileS> toolbarFileTexts(const menuListS& list, const std::u16string& toolbar,
                                           const buttonNumbersT& numbers) {
    const auto buttonNumber = [&](const menuEntryS& entry) {
        // The match is on the cleaned display text, exactly and with case. A toolbar entry
        // labelled like a recorded menu entry thus gets that button's number, even if its own key
        // differs.
        const auto found = numbers.find(entry.displayText);
        return found != numbers.end() ? found->second : entry.key;
    };
    std::vector<toolbarFileS> files;
    std::u16string first = u"TITLE " + toolbar + kLine;
    first += u"VERSION 170";
    first += kRibbonGap;
    for (const menuEntryS& entry : list.entries) {
        if (entry.parent.empty()) {
            appendButton(first, buttonNumber(entry), entry);
        }
    }
    // Added even when the list has no top-level entry; the file then holds only its title and
    // version lines.
    files.push_back({u"", first});
    const std::vector<groupS> groups = groupsOf(list);
    for (size_t i = 0; i < groups.size(); ++i) {
        std::u16string text = u"TITLE " + toolbar + u" " + groups[i].name + kLine;
        text += u"VERSION 170";
        text += kLine;
        for (const menuEntryS* entry : groups[i].entries) {
            appendButton(text, buttonNumber(*entry), *entry);
        }
        // The file without suffix counts as the first, so the first submenu (i = 0) gets "2".
        files.push_back({number(static_cast<int32_t>(i) + 2), text});
    }
    return files;
}

} // namespace menuScripts
