// The catalogue's menu entries as the NX menu scripts use them: read once from a catalogue menu
// list, with every text cleaned of line breaks and other control characters (a label holding a
// line break would start a new script line), and the checks that keep names written into file
// and folder names inside the menu folder.
#pragma once

#include "link/cadIfaceUIC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <string>
#include <vector>

namespace menuScripts {

/// The highest entry number with a registered menu action ("callback_0" to "callback_22").
inline constexpr int32_t kLastMenuAction = 22;

/// One catalogue entry of a list, its texts cleaned.
struct menuEntryS {
    int32_t position = 0; // in the catalogue's list
    int32_t key = 0;
    std::u16string displayText;
    std::u16string helpText;
    std::u16string icon;   // "ExtraLargeIcon"
    std::u16string parent; // empty: a top-level entry
};

/// The entries of a list, with the number of entries the catalogue listed. Entries whose key has
/// no menu action are left out, each with a log line.
struct menuListS {
    int32_t count = 0;
    std::vector<menuEntryS> entries;
};

menuListS readMenuList(const KivoCadComm::cadIfaceUIEntriesC& list);

/// The text without CR, LF and the other control characters (below U+0020 and U+007F).
std::u16string cleanScriptText(const mzComStringC& text);

/// Whether the text may stand in a file or folder name of the menu folder: no "/", "\" or ":"
/// and not "." or "..".
bool isSafeNamePart(const std::u16string& text);

/// The application list of the configuration split at ",": each item upper-cased, then trimmed.
/// Two commas in a row give an empty item; a comma at the end adds none.
std::vector<std::u16string> splitApplicationList(const std::u16string& list);

} // namespace menuScripts
