// Reading and cleaning the catalogue's menu entries (see menuEntries.h).

#include "host/menus/menuEntries.h"

#include "runtime/com/mzLogChannel.h"

namespace menuScripts {

namespace {

// Turns a catalogue menu list into plain records for the script texts and checks or splits the
// names that go with them. readMenuList walks the list once and passes each text through
// cleanScriptText, so the records it returns hold no control characters. The functions share no
// state and can be called in any order.
mzComStringC toText(const std::u16string& units) {
    return mzComStringC(units.data(), static_cast<int32_t>(units.size()));
}

} // namespace

// Works on single UTF-16 units: "A\r\nB" becomes "AB", and both halves of a surrogate pair lie
// above the limit and stay.
std::u16string cleanScriptText(const mzComStringC& text) {
    std::u16string clean;
    for (const char16_t unit : text.toStdWString()) {
        if (unit >= u' ' && unit != u'\x7f') {
            clean.push_back(unit);
        }
    }
    return clean;
}

// Dots are refused only as the whole text, so "a..b" passes, as does an empty text.
bool isSafeNamePart(const std::u16string& text) {
    if (text == u"." || text == u"..") {
        return false;
    }
    return text.find_first_of(u"/\\:") == std::u16string::npos;
}

menuListS readMenuList(const KivoCadComm::cadIfaceUIEntriesC& list) {
    menuListS read;
    read.count = KivoCadComm::getMenuListCount(list);
    for (int32_t i = 0; i < read.count; ++i) {
        const KivoCadComm::cadIfaceUIEntryC item = KivoCadComm::getMenuListItem(list, i);
        menuEntryS entry;
        // The index in the catalogue's list, counted before entries are left out, so positions can
        // have gaps but stay unique within a list. The count likewise includes the entries left
        // out.
        entry.position = i;
        entry.key = KivoCadComm::getMenuItemKey(item);
        if (entry.key < 0 || entry.key > kLastMenuAction) {
            MZ_LOG_ERROR(mzComStringC("Menu entry ") + mzComStringC::number(entry.key) +
                         " has no menu action (0 to 22): not written into the menu files");
            continue;
        }
        entry.displayText = cleanScriptText(KivoCadComm::getMenuItemDisplayText(item));
        entry.helpText = cleanScriptText(KivoCadComm::getMenuItemHelpText(item));
        entry.icon = cleanScriptText(KivoCadComm::getMenuItemExtraLargeIcon(item));
        entry.parent = cleanScriptText(KivoCadComm::getMenuItemParent(item));
        read.entries.push_back(std::move(entry));
    }
    return read;
}

std::vector<std::u16string> splitApplicationList(const std::u16string& list) {
    std::vector<std::u16string> items;
    std::u16string rest = list;
    while (!rest.empty()) {
        // For "modeling,,drafting," the items are "MODELING", "" and "DRAFTING"; the rest after
        // the last comma is empty and ends the loop.
        const size_t comma = rest.find(u',');
        const std::u16string item = comma == std::u16string::npos ? rest : rest.substr(0, comma);
        rest = comma == std::u16string::npos ? std::u16string() : rest.substr(comma + 1);
        items.push_back(toText(item).toUpper().trimmed().toStdWString());
    }
    return items;
}

} // namespace menuScripts
