// The PART command's shared helpers and its first steps: the names and folders of the part, and
// the part opened instead of built when it exists.
#include "geomcore/part/partRunS.h"

#include "geomcore/creationOptionTable.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include "link/resourceText.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_ugmgr.h"

#include <algorithm>
#include <filesystem>

namespace partSteps {

partRunS::partRunS(ugReader3dC& reader3d, metaTreePtrT partNode)
    : reader(reader3d), ctrl(*reader3d.ctrl), document(partNode, 0),
      options(readCreationOptions(document.object())), settings(options.getSettings()) {}

mzComStringC optionText(partRunS& run, const char* key) {
    return readCreationOptionText(run.settings, key);
}

int32_t optionInt(partRunS& run, const char* key) {
    return readCreationOptionInt(run.settings, key);
}

void stop(const mzComStringC& message, const char* sourceFile, uint32_t line) {
    throw makeErrorLocationText(message, sourceFile, line);
}

mzComStringC workPartPath() {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    return work != nullptr ? trimRight(NXStr2Str(work->FullPath())) : mzComStringC();
}

mzComStringC workPartLeaf() {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    return work != nullptr ? NXStr2Str(work->Leaf()) : mzComStringC();
}

namespace {

void openLogLine(const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               text);
}

// Whether the name climbs above where it starts, each ".." taken against the folder before it:
// "../x.prt" and "a/../../x.prt" do, "sub/../x.prt" names x.prt where it starts.
bool climbsAboveStart(const std::string& name) {
    std::string text = name;
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::filesystem::path normal = std::filesystem::path(text).lexically_normal();
    return !normal.empty() && *normal.begin() == "..";
}

// The file name comes from the model: a name that means to climb out of the pool ("../x.prt"),
// or whose file in the pool is a link to somewhere else, stops the part before anything is
// written.
void refuseNameOutsidePool(partRunS& run, const mzComStringC& modelName) {
    const std::string pool = run.pool.toUtf8();
    if (climbsAboveStart(modelName.toUtf8()) ||
        !joinInsideFolder(pool, run.fileName.toUtf8(), modelPathDepthE::fileInFolder)) {
        stop(utf8ToString(
                 leavesFolderMessage("file name", modelName.toUtf8(), "target", pool).c_str()),
             __FILE__, __LINE__);
    }
}

// Step 4: the pool folder made when it is missing; the file name placed in it.
void placePartInPool(partRunS& run) {
    if (!run.pool.isEmpty()) {
        const mzComPathC pool(run.pool);
        if (!pool.isDirectory() && !pool.createDirectory() && !pool.isDirectory()) {
            stop("Unable to create pool folder at '" + run.pool + "'. Aborting export.", __FILE__,
                 __LINE__);
        }
        refuseNameOutsidePool(run, optionText(run, "FileName"));
        run.fileName = pool.appended(run.fileName).toString();
    }
    run.templateName = normalisedPath(run.templateName);
}

// Steps 1 to 4.
void readPartNames(partRunS& run) {
    run.templateName = optionText(run, "TemplateName");
    run.fileName = optionText(run, "FileName");
    run.pool = optionText(run, "poolpath");
    run.enableMCD = optionInt(run, "EnableMCD") == 1;
    openLogLine("TemplateName: " + run.templateName);
    openLogLine("FileName: " + run.fileName);
    openLogLine("poolPath: " + run.pool);
    run.teamcenter = isTCActive() != 0;
    build3dSteps::refuseUnusableFileName(run.fileName);
    if (!run.teamcenter) {
        build3dSteps::tellChangedFileName(run.fileName, run.document.getNodeHandle());
        run.fileName = build3dSteps::partFileName(run.fileName);
    }
    if (run.fileName.length() <= 1) {
        stop(KivoCadComm::translateResourceText(mzComStringC("Msg_offline_005")), __FILE__,
             __LINE__);
    }
    if (!run.teamcenter) {
        placePartInPool(run);
    }
}

int32_t openPart(partRunS& run, const mzComStringC& name, tag_t& tag) {
    return condOpenPart(name, optionText(run, "DocOnOpen"), run.document.getNodeHandle(), tag);
}

// The alternate representation's name comes from the creation options: it names one
// representation of the item, so a name with a folder part or a ".." ("../../0000101/A") would
// open, and later save over, another item's part; such a name stops the part.
void refuseAltRepNameOutsideItem(const mzComStringC& altRepName, const mzComStringC& folder) {
    const std::string name = altRepName.toUtf8();
    if (climbsOutOfFolder(name) || name.find_first_of("/\\") != std::string::npos) {
        stop(utf8ToString(leavesFolderMessage("alternate representation name", name,
                                              "alternate representation", folder.toUtf8())
                              .c_str()),
             __FILE__, __LINE__);
    }
}

// Step 5: the alternate representation of the item opened when it exists.
void openAlternateRepresentation(partRunS& run) {
    const mzComStringC altRepName = optionText(run, "TC_ItemAltRepName");
    if (!run.teamcenter || optionInt(run, "TC_useItemAltRep") <= 0 || altRepName.isEmpty()) {
        return;
    }
    char* cliName = nullptr;
    (void)UF_CALL_CARE(UF_UGMGR_convert_file_name_to_cli(run.fileName.toUtf8().c_str(), &cliName));
    const mzComStringC altRepFolder = utf8ToString(cliName) + "/altrep";
    UF_free(cliName);
    refuseAltRepNameOutsideItem(altRepName, altRepFolder);
    const mzComStringC name = altRepFolder + "/" + altRepName;
    tag_t tag = NULL_TAG;
    const int32_t result = openPart(run, name, tag);
    if (result > 0) {
        run.loadResult = result;
        run.masterPart = tag;
        run.fileName = name;
        return;
    }
    run.altRepPending = true;
}

} // namespace

bool openExistingPart(partRunS& run) {
    readPartNames(run);
    if (optionInt(run, "simplifyAssemblies") != 0) {
        // Built into NX's work part, the part has no file of its own: a file of its name is
        // another part, and taking it would leave the work part without this one.
        return false;
    }
    openAlternateRepresentation(run);
    tag_t tag = NULL_TAG;
    const int32_t result = openPart(run, run.fileName, tag);
    if (result < 0) {
        stop(KivoCadComm::translateResourceText(mzComStringC("Msg_offline_003")) + " '" +
                 run.fileName + "'",
             __FILE__, __LINE__);
    }
    if (result > 0 && run.teamcenter && run.altRepPending) {
        run.loadResult = result;
        run.masterPart = tag;
        return false;
    }
    return result > 0;
}

} // namespace partSteps
