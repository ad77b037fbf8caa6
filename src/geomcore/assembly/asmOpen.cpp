// The ASSEMBLY command's shared helpers and its first steps: the options, the file name placed
// in the pool folder, and the part opened instead of built when it exists.
#include "geomcore/assembly/asmRunS.h"

#include "geomcore/creationOptionTable.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "link/resourceText.h"
#include "link/scriptModules.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

namespace asmSteps {

asmRunS::asmRunS(ugReader3dC& reader3d, metaTreePtrT asmNode)
    : reader(reader3d), ctrl(*reader3d.ctrl), document(asmNode, 0),
      options(readCreationOptions(document.object())), settings(options.getSettings()) {}

mzComStringC optionText(asmRunS& run, const char* key) {
    return readCreationOptionText(run.settings, key);
}

int32_t optionAsInt(asmRunS& run, const char* key) {
    return getValueAsInt(run.settings.getSetting(mzComStringC(key), 0));
}

int32_t optionInt(asmRunS& run, const char* key, int32_t defaultValue) {
    return run.settings.getSetting(mzComStringC(key), 0).getValueInt(defaultValue);
}

void stop(const mzComStringC& message, const char* sourceFile, uint32_t line) {
    throw makeErrorLocationText(message, sourceFile, line);
}

mzComStringC workPartPath() {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    return work != nullptr ? trimRight(NXStr2Str(work->FullPath())) : mzComStringC();
}

void traceLine(const mzComStringC& text, const char* function, uint32_t line) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, function, line, text);
}

namespace {

mzComStringC expandedTrimmed(const mzComStringC& text) {
    return KivoCadSystem::resolveEnvironment(text).trimmed();
}

// Step A.9: the pool folder made when it is missing (a folder that can be neither made nor
// found stops the run, as the PART command does); the file name placed in it.
void placeAssemblyInPool(asmRunS& run) {
    if (!run.pool.isEmpty()) {
        const mzComPathC pool(run.pool);
        if (!pool.isDirectory() && !pool.createDirectory() && !pool.isDirectory()) {
            stop("Unable to create pool folder at '" + run.pool + "'. Aborting export.", __FILE__,
                 __LINE__);
        }
        run.fileInPool = pool.appended(run.fileInPool).toString();
    }
}

// Step A.
void readAssemblyNames(asmRunS& run) {
    run.enableMCD = optionAsInt(run, "EnableMCD") == 1;
    run.createMCDContainers = optionAsInt(run, "CreateMCDContainers") == 1;
    run.simplify = optionAsInt(run, "simplifyAssemblies") == 1;
    run.templateName = expandedTrimmed(optionText(run, "TemplateName"));
    const mzComStringC fileName = run.settings.getSetting(mzComStringC("FileName"), 0).getValue();
    run.fileInPool = fileName;
    run.pool = expandedTrimmed(run.settings.getSetting(mzComStringC("poolpath"), 0).getValue());
    run.teamcenter = isTCActive() != 0;
    build3dSteps::refuseUnusableFileName(fileName);
    if (!run.teamcenter) {
        build3dSteps::tellChangedFileName(fileName, run.document.getNodeHandle());
        run.fileInPool = build3dSteps::partFileName(run.fileInPool);
        run.templateName = normalisedPath(run.templateName);
    }
    traceLine("TemplateName: " + run.templateName, __PRETTY_FUNCTION__, __LINE__);
    traceLine("FileName: " + run.fileInPool, __PRETTY_FUNCTION__, __LINE__);
    traceLine("poolPath: " + run.pool, __PRETTY_FUNCTION__, __LINE__);
    // The name as given counts too: completing "a" gives "a.", which would pass for a name.
    if (fileName.length() < 2 || run.fileInPool.length() < 2) {
        stop(KivoCadComm::translateStaticResourceText("Dateiname ist leer"), __FILE__, __LINE__);
    }
    if (!run.teamcenter) {
        placeAssemblyInPool(run);
    }
}

} // namespace

bool openExistingAssembly(asmRunS& run) {
    readAssemblyNames(run);
    tag_t tag = NULL_TAG;
    const int32_t result = condOpenPart(run.fileInPool, optionText(run, "DocOnOpen"),
                                        run.document.getNodeHandle(), tag);
    if (result < 0) {
        stop(KivoCadComm::translateResourceText(mzComStringC("Msg_offline_003")) + " '" +
                 run.fileInPool + "'",
             __FILE__, __LINE__);
    }
    run.ugActiveAsm = tag;
    return result > 0;
}

} // namespace asmSteps
