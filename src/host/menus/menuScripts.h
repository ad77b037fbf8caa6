// The texts of NX's menu-script files for the catalogue's entries: the start-up hook, the menu
// files with their submenus, the ribbon files and the toolbar files. Every catalogue entry is a
// button "QTR_BTN<key>" whose action is "callback_<key>". Line ends are written as NX's scripts
// have them (CR LF, at places CR LF LF or CR LF CR LF).
#pragma once

#include "host/menus/menuEntries.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace menuScripts {

/// The button numbers of display texts, filled by the menu files and read by the toolbar files:
/// the first file that records a display text fixes its number.
using buttonNumbersT = std::map<std::u16string, int32_t>;

/// The start-up hook: the menu file of each application and the file for NX without part.
std::u16string startupHookText(const std::u16string& menuId,
                               const std::vector<std::u16string>& applications);

/// A menu file: the cascade "QUENTAR_POOL" with the label, its top-level buttons, then one
/// cascade per submenu in ascending key of its first entry. Records the display texts in
/// numbers. Submenus of a list without top-level entry are anchored inside "QUENTAR_POOL".
std::u16string menuFileText(const menuListS& list, const std::u16string& label,
                            buttonNumbersT& numbers);

/// A ribbon file: the group "NX_RBN_KIVO_MAIN" with the top-level buttons, then one group per
/// submenu text in the order of its first entry.
std::u16string ribbonFileText(const menuListS& list, const std::u16string& title);

/// The toolbar files: the first with the top-level buttons, then one per submenu text. Button
/// numbers come from numbers; an entry no menu file recorded uses its own key.
struct toolbarFileS {
    std::u16string nameSuffix; // "" for the first file, then "2", "3" ...
    std::u16string text;
};
std::vector<toolbarFileS> toolbarFileTexts(const menuListS& list, const std::u16string& toolbar,
                                           const buttonNumbersT& numbers);

} // namespace menuScripts
