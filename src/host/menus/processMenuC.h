// processMenuC, the writer of NX's menu-script files for the catalogue's entries at start-up:
// the start-up hook, the two menu files, the ribbon files and the toolbar files, below the
// folder the configuration names (option UI/PrepareMenuPath, written only while UI/PrepareMenu
// is on). A file shipped beside the plug-in is never written or duplicated.
#pragma once

#include "host/menus/menuScripts.h"

#include "link/cadIfaceUIC.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One start-up's writer. The toolbar files must be written after the menu files, whose
/// buttons they number. NX's thread only.
class processMenuC {
public:
    /// pluginFolder: the folder of the plug-in's own library, whose files are not rewritten.
    explicit processMenuC(mzComPathC pluginFolder);

    /// The full path to write for a path relative to the menu folder ("startup/x.men"); an
    /// empty path when the file is not to be written: menus are off, the file lies beside the
    /// plug-in, or its folder cannot be made (said in NX's listing window). Reads the options
    /// at each call.
    mzComPathC initStream(const mzComStringC& relativePath);

    // Each writer answers 1 when its file (or files) was written, 0 when one was not to be
    // written or could not be written (said in NX's listing window) or a name from the
    // catalogue or configuration would leave the menu folder (said there too).
    int32_t writeMenuStartupHookFile(const mzComStringC& menuId, const mzComStringC& applications);
    int32_t writeMenuFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                          const mzComStringC& relativePath, const mzComStringC& label);
    int32_t writeRibbonFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                            const mzComStringC& relativePath, const mzComStringC& title);
    int32_t writeToolbarFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                             const mzComStringC& toolbarName);

    /// Whether a file was made or its content changed; NX must then be restarted to see them.
    bool changedFiles() const { return m_changed; }

private:
    // Writes the text as UTF-8 to the path initStream gives, unless the file holds it already.
    int32_t writeScript(const mzComStringC& relativePath, const std::u16string& text);

    mzComPathC m_pluginFolder;
    menuScripts::buttonNumbersT m_buttonNumbers;
    bool m_changed = false;
};

/// Start-up's menu step: the lists "menu", "toolbar" and "app" of the catalogue's menu
/// interface written as NX's menu, ribbon and toolbar files; then, when a file was made or
/// changed, NX's listing window asks for a restart. No outcome stops the start-up. The files
/// lying in pluginFolder (the folder of the plug-in's library) are not written.
void writeMenuFiles(const mzComPathC& pluginFolder);

/// Refuses a name that would leave the menu folder: false, with a line in NX's listing window.
bool acceptMenuFileName(const std::u16string& name);

namespace menuScripts {
/// Writes the text as one line of NX's listing window, opening the window when it is closed.
void writeListingLine(const mzComStringC& text);
/// The UTF-16 units as a text.
mzComStringC unitsText(const std::u16string& units);
} // namespace menuScripts
