// The menu-script writer: where each file goes and how it is written (see processMenuC.h).

#include "host/menus/processMenuC.h"

#include "buildercommon/nxText.h"

#include "link/globalOptionsC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComFileC.h"
#include "runtime/com/mzLogChannel.h"

#include "uf.h"
#include "uf_ui.h"

#include <fstream>
#include <iterator>
#include <string>

using menuScripts::unitsText;
using menuScripts::writeListingLine;

namespace {

// Decides whether and where a menu script is written, and writes it only when its content differs.
// writeScript asks initStream for the path, compares the file there with the new bytes and
// replaces it if needed. m_changed collects over all files of one writer whether anything was
// written, and start-up's menu step reads it at the end. Problems with folders or files go to NX's
// listing window and do not throw from here by intention of the return values.
const char* const kApplication = "vormnx";

mzComStringC menuOptionText(const char* key) {
    mzComStringC text;
    (void)KivoCadComm::getGlobalOptions(mzComStringC(kApplication))
        .getOption(mzComStringC("UI"), mzComStringC(key), mzComVariantC(mzComStringC("")))
        .toString(&text);
    return text;
}

bool menusAreOn() {
    bool on = false;
    const mzComVariantC value =
        KivoCadComm::getGlobalOptions(mzComStringC(kApplication))
            .getOption(mzComStringC("UI"), mzComStringC("PrepareMenu"), mzComVariantC(false));
    // A value that cannot be converted to a bool counts as off, just as a false one does.
    return value.toBool(&on) == 0 && on;
}

} // namespace

namespace menuScripts {

void writeListingLine(const mzComStringC& text) {
    // When the window cannot be opened the line is dropped without further notice.
    if (UF_UI_open_listing_window() == 0) {
        const std::string line = text.toUtf8() + "\n";
        (void)UF_UI_write_listing_window(line.c_str());
    }
}

mzComStringC unitsText(const std::u16string& units) {
    return mzComStringC(units.data(), static_cast<int32_t>(units.size()));
}

} // namespace menuScripts

namespace {

// Makes the folder with the folders above it that are missing; true when it is a folder then.
bool makeFolders(const mzComPathC& folder) {
    if (folder.exists()) {
        return folder.isFolder();
    }
    const mzComPathC parent = folder.parentPath();
    // The recursion climbs until a folder exists; an empty parent or one equal to the folder
    // itself marks the top and ends it.
    if (!parent.toString().isEmpty() && parent.toString() != folder.toString() &&
        !makeFolders(parent)) {
        return false;
    }
    (void)folder.createDirectory();
    // The result is judged by what lies on disk, not by the answer of createDirectory, so a folder
    // that something else made in the meantime counts as success.
    return folder.isFolder();
}

bool holdsText(const mzComPathC& path, const std::string& bytes) {
    // Binary mode keeps CR LF as it is, so the comparison is byte for byte. A file that is missing
    // or cannot be opened counts as different and gets written.
    std::ifstream file(path.toString().toUtf8(), std::ios::binary);
    if (!file) {
        return false;
    }
    const std::string held{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return held == bytes;
}

} // namespace

processMenuC::processMenuC(mzComPathC pluginFolder) : m_pluginFolder(std::move(pluginFolder)) {}

mzComPathC processMenuC::initStream(const mzComStringC& relativePath) {
    const mzComPathC relative(relativePath);
    // The relative path is looked up below the plug-in's folder with its subfolders, so
    // "startup/x.men" is skipped only if that same path exists there.
    if (!menusAreOn() || m_pluginFolder.appended(relativePath).exists()) {
        return mzComPathC();
    }
    const mzComPathC menuFolder(
        KivoCadSystem::resolveEnvironment(menuOptionText("PrepareMenuPath")));
    MZ_LOG_TRACE(mzComStringC("Prepare MENU in PATH: ") + menuFolder.toString());
    const mzComPathC folder = menuFolder.appended(relative.parentPath().toString());
    if (!folder.toString().isEmpty() && !makeFolders(folder)) {
        writeListingLine(zTR("Fehler beim Erstellen von Menüdateien unter '%1'! Bitte "
                             "überprüfen Sie die Zielpfadangabe in der Konfiguration.")
                             .arg(folder.toString()));
        return mzComPathC();
    }
    return folder.appended(relative.fileName());
}

int32_t processMenuC::writeScript(const mzComStringC& relativePath, const std::u16string& text) {
    const mzComPathC path = initStream(relativePath);
    if (path.toString().isEmpty()) {
        return 0;
    }
    const std::string bytes = unitsText(text).toUtf8();
    // An up-to-date file counts as written but leaves m_changed alone, so a start-up without new
    // content asks for no restart.
    if (holdsText(path, bytes)) {
        return 1;
    }
    // The codeset is only logged; the file is written as UTF-8 whatever it is.
    int32_t codeset = 0;
    (void)UF_ask_codeset(&codeset);
    MZ_LOG_TRACE(mzComStringC("codeset is ") + mzComStringC::number(codeset));
    mzComFileC file(path.toString());
    bool written = file.open(2);
    if (written) {
        mzComTextStreamC stream(file);
        written = stream.setCodec(mzComStringC("UTF-8")) && stream.writeText(unitsText(text));
        stream.close();
    }
    // close() stands first so that it runs even after a failed write; the other way round, &&
    // would skip it and leave the file open.
    written = file.close() && written;
    if (!written) {
        writeListingLine(
            zTR("Die Menüdatei '%1' konnte nicht geschrieben werden.").arg(path.toString()));
        return 0;
    }
    m_changed = true;
    return 1;
}
