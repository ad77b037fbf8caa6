// The four menu-script writers and start-up's menu step (see processMenuC.h).

#include "host/menus/processMenuC.h"

#include "host/hostHolders.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugtools.h"

#include "link/globalOptionsC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Session.h"
#include "uf_ui.h"

#include <vector>

using menuScripts::unitsText;
using menuScripts::writeListingLine;

namespace {

// Fetches the catalogue's menu lists and names, turns them into script texts and passes each to
// writeScript with its path below the menu folder. writeMenuFiles fixes the order: start-up hook,
// the two menu files, ribbon files, toolbar files. The menu files fill the writer's button numbers
// and the toolbar files read them, so a single writer object has to serve the whole step. Names
// that become part of a path are checked by acceptMenuFileName or turned into an identifier first.
std::u16string cleanOption(const char* key) {
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("UI"), mzComStringC(key), mzComVariantC(mzComStringC("")))
        .toString(&text);
    return menuScripts::cleanScriptText(KivoCadSystem::resolveEnvironment(text));
}

} // namespace

bool acceptMenuFileName(const std::u16string& name) {
    if (menuScripts::isSafeNamePart(name)) {
        return true;
    }
    writeListingLine(zTR("Der Name '%1' enthält einen Pfadtrenner, '..' oder einen "
                         "Laufwerksdoppelpunkt: die Menüdatei wird nicht geschrieben.")
                         .arg(unitsText(name)));
    return false;
}

int32_t processMenuC::writeMenuStartupHookFile(const mzComStringC& menuId,
                                               const mzComStringC& applications) {
    MZ_TRACE_FRAME("writeMenuStartupHookFile(list, menuId, appList)");
    const std::u16string id = menuScripts::cleanScriptText(menuId);
    // The cleaned identifier serves both as the file's name and inside its text, where it names
    // the menu files to load.
    return writeScript(
        mzComStringC("startup/") + unitsText(id) + ".men",
        menuScripts::startupHookText(
            id, menuScripts::splitApplicationList(menuScripts::cleanScriptText(applications))));
}

int32_t processMenuC::writeMenuFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                                    const mzComStringC& relativePath, const mzComStringC& label) {
    MZ_TRACE_FRAME("writeMenuFile(list, file, label)");
    // The text is built before writeScript decides about the file, so the button numbers are
    // recorded even when the file is skipped or already up to date.
    return writeScript(relativePath, menuScripts::menuFileText(menuScripts::readMenuList(list),
                                                               menuScripts::cleanScriptText(label),
                                                               m_buttonNumbers));
}

int32_t processMenuC::writeRibbonFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                                      const mzComStringC& relativePath, const mzComStringC& title) {
    MZ_TRACE_FRAME("writeRibbonFile(list, file, title)");
    return writeScript(relativePath,
                       menuScripts::ribbonFileText(menuScripts::readMenuList(list),
                                                   menuScripts::cleanScriptText(title)));
}

int32_t processMenuC::writeToolbarFile(const KivoCadComm::cadIfaceUIEntriesC& list,
                                       const mzComStringC& toolbarName) {
    MZ_TRACE_FRAME("writeToolbarFile(list, toolbarName)");
    const std::u16string toolbar = menuScripts::cleanScriptText(toolbarName);
    // Checked once for all files, since the suffixes added later are empty or plain numbers.
    if (!acceptMenuFileName(toolbar)) {
        return 0;
    }
    // For a toolbar "Pool" with two submenus the files are Pool.tbr, Pool2.tbr and Pool3.tbr. The
    // texts returned own their characters, so the temporary menu list may end before the loop
    // runs.
    for (const menuScripts::toolbarFileS& file :
         menuScripts::toolbarFileTexts(menuScripts::readMenuList(list), toolbar, m_buttonNumbers)) {
        const mzComStringC name = unitsText(toolbar + file.nameSuffix) + ".tbr";
        // The first file not written ends the loop; those before it stay on disk.
        if (writeScript(mzComStringC("startup/") + name, file.text) == 0) {
            return 0;
        }
    }
    return 1;
}

void writeMenuFiles(const mzComPathC& pluginFolder) {
    MZ_TRACE_FRAME("writeMenuFiles");
    const mzComStringC applications = unitsText(cleanOption("PrepareMenuAppList"));
    const KivoCadComm::cadIfaceUIC menu(hostMenuInterface());
    const KivoCadComm::cadIfaceUIEntriesC menuList =
        menu.getMenuListForEnvironment(mzComStringC("menu"));
    const KivoCadComm::cadIfaceUIEntriesC toolbarList =
        menu.getMenuListForEnvironment(mzComStringC("toolbar"));
    const KivoCadComm::cadIfaceUIEntriesC appList =
        menu.getMenuListForEnvironment(mzComStringC("app"));
    const std::u16string menuName = menuScripts::cleanScriptText(menu.getMenuName());
    const mzComStringC toolbarName = menu.getToolbarName();
    (void)NXOpen::Session::GetSession();
    processMenuC writer(pluginFolder);
    // The menu files are named by the identifier made from the menu name, while the ribbon files
    // carry the menu name itself. That is why the name has to pass acceptMenuFileName before any
    // ribbon file is written.
    const mzComStringC menuId = makeNXIdentifier(unitsText(menuName));
    const mzComStringC label = unitsText(menuName);
    (void)writer.writeMenuStartupHookFile(menuId, applications);
    // A 0 here also means that menus are off or the file lies beside the plug-in; the ribbon and
    // toolbar files are then not tried. The outcome of the start-up hook plays no part. This list
    // is also recorded before the one for NX without part, so its numbers win for display texts
    // found in both.
    if (writer.writeMenuFile(menuList, "application/" + menuId + ".men", label) != 0 &&
        acceptMenuFileName(menuName)) {
        // Only the ribbon for NX without part depends on this file; the ribbons of the
        // applications and the toolbars are written either way.
        if (writer.writeMenuFile(appList, "application/" + menuId + "NoPart.men", label) != 0) {
            (void)writer.writeRibbonFile(
                appList, mzComStringC("application/profiles/UG_APP_NOPART/") + label + "NoPart.rtb",
                label);
        }
        for (const std::u16string& application :
             menuScripts::splitApplicationList(applications.toStdWString())) {
            // A refused application is reported and skipped while the others go on. "modeling" in
            // the option leads to the folder "application/profiles/UG_APP_MODELING/".
            if (acceptMenuFileName(application)) {
                (void)writer.writeRibbonFile(menuList,
                                             mzComStringC("application/profiles/UG_APP_") +
                                                 unitsText(application) + "/" + label + ".rtb",
                                             label);
            }
        }
        (void)writer.writeToolbarFile(toolbarList, toolbarName);
    }
    logical open = false;
    // The message goes out only when a file was written and the listing window is found closed; a
    // window already open, for instance through an earlier line of this step, leaves it out.
    if (writer.changedFiles() && UF_UI_is_listing_window_open(&open) == 0 && !open) {
        writeListingLine(zTR("Die Spracheinstellungen wurden angepasst, bitte starten Sie "
                             "NX neu, um Zugriff auf die Menüs zu erhalten"));
    }
}
