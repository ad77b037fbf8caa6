// The 3D build driver: the entry functions with the busy indicator, and the steps of a build
// from the set-up of the creation options to the finished part.
#include "geomcore/build3d.h"

#include "geomcore/internal/build3dSteps.h"
#include "geomcore/internal/stoplightScopeC.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"
#include "geomcore/unreadNodes.h"

#include "buildercommon/errorC.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "link/creationHooks.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/mUGDocumentC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"

#include "uf_ui.h"

#include <optional>
#include <set>

namespace {

using namespace build3dSteps;

void buildLogLine(const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               text);
}

// Steps 6 and 7: the commands build the document; under Teamcenter the result is checked in.
void buildDocument(metaTreePtrT node, ugReader3dC& reader,
                   mDocumentCreationOptionSettingsC& settings, nxCreation3dS& options) {
    const bool teamcenter = isTCActive() != 0;
    const mzComStringC fileName = buildFileName(settings, teamcenter);
    int32_t existsInVault = 0;
    if (teamcenter) {
        existsInVault = ugFileExists(fileName, 1);
    }
    refuseUnreadableUnits(node, options.input.modelFile);
    checkCreationOptionValues(node);
    registerBuild3dCommands(reader);
    warnUnreadableMatrices(node, options.input.modelFile);
    reader.execute(node, nullptr);
    if (teamcenter) {
        finishInTeamcenter(settings, options, fileName, existsInVault);
    }
}

// A FileName no part file can have stops the build before a command runs, so the refusal
// names the document itself and its line, as a command's failure names its node.
void refuseDocumentFileName(metaTreePtrT node, mDocumentCreationOptionSettingsC& settings,
                            const nxCreation3dS& options) {
    try {
        refuseUnusableFileName(optionText(settings, "FileName"));
    } catch (const errorC& refused) {
        throw errorC(refused.userText() + "\n" +
                     modelLocationText(ugReader3dC::describe(node), options.input.modelFile));
    }
}

// The member documents' FileNames too, before the first member is built: a refused name of a
// later member leaves no part of an earlier one written.
void refuseMemberFileNames(metaTreePtrT node, const nxCreation3dS& options) {
    if (!metaApi::isNameNode(node) || metaApi::getTag(node) != mzComStringC("ASSEMBLY")) {
        return;
    }
    const pageMemC<metaTreePtrT> documents = m3dDocumentC(node, 0).collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        if (documents.at(i) == node) {
            continue;
        }
        metaObjectC document(documents.at(i), 0);
        mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
        refuseDocumentFileName(documents.at(i), settings, options);
    }
}

// Steps 3 to 11 below the handlers; 0 when the catalogue did not set up the options. Once they
// are set up (a refused set-up leaves NX untouched), loadedBefore holds the parts NX had loaded.
int32_t runBuild(metaTreePtrT node, mUGDocumentC& metaDoc, ugReader3dC& reader,
                 nxCreation3dS& options, std::optional<std::set<tag_t>>& loadedBefore) {
    if (!KivoCadXchg::setupMetaCreationOptions(node)) {
        options.out.errorText =
            "SetupMetaCreationOptions failed. Please check KIVO input and configuration data.";
        return 0;
    }
    loadedBefore = loadedPartTags();
    mDocumentCreationOptionsC creationOptions = readCreationOptions(metaDoc.object());
    mDocumentCreationOptionSettingsC settings = creationOptions.getSettings();
    runApplicationHook(settings, node, "AppBeforeCreate");
    refuseDocumentFileName(node, settings, options);
    refuseMemberFileNames(node, options);
    const bool builds = !showExistingPart(settings, metaDoc, options);
    if (builds) {
        buildDocument(node, reader, settings, options);
    }
    runAfterCreate(metaDoc, settings, options, isTCActive() != 0);
    // Told once every step has read what it reads: the check-in and the after-create hook read
    // their creation options after the commands.
    if (builds) {
        tellUnreadNodesBelow(node, options.input.modelFile);
    }
    buildLogLine(mzComStringC("-------------3D creation finished-----------"));
    return 1;
}

// What a failed build had read of the feature it failed in, which led to the failure: the
// nodes below it that nothing read, beside a keyword its builder looked for and did not find,
// are told before the failure; then those of the rest of the model (a sketch's misspelt CENTER
// fails the revolution that uses it, a misspelt KEY the part). Only such near misses: the nodes
// after the failing one were never reached. Never throws: the failure leaves in any case.
void tellUnreadNodesOfFailure(const ugReader3dC::failedNodeS& failed, metaTreePtrT document,
                              const mzComStringC& modelFile) noexcept {
    try {
        if (failed.failed && failed.node != 0) {
            tellUnreadNodesBelow(failed.node, modelFile, true);
        }
        tellUnreadNodesBelow(document, modelFile, true);
    } catch (...) {
        buildLogLine(mzComStringC("build3d: the unread nodes of a failed build were not told"));
    }
}

int32_t build3dBody(metaTreePtrT node, localData3dC& ctrl) {
    mUGDocumentC metaDoc(node, 0);
    // Taken before anything reads the model: the creation options are read first.
    const nodeReadRecordC reads;
    const modelFileScopeC fileScope(ctrl.options.input.modelFile);
    ugReader3dC reader;
    reader.ctrl = &ctrl;
    (void)pingCatalogue(ctrl.options);
    std::optional<std::set<tag_t>> loadedBefore;
    try {
        return runBuild(node, metaDoc, reader, ctrl.options, loadedBefore);
    } catch (...) {
        if (loadedBefore) {
            closePartsLoadedSince(*loadedBefore);
        }
        tellUnreadNodesOfFailure(reader.failedNode(), node, ctrl.options.input.modelFile);
        rethrowAsBuildFailure(ctrl.options,
                              modelLocationText(reader.failedNode(), ctrl.options.input.modelFile));
    }
}

int32_t startCreation3DBody(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                            nxCreation3dS& options) {
    options = nxCreation3dS::createForLocal();
    localData3dC ctrl(options);
    if (build3d(metaDoc.getNodeHandle(), &ctrl) == 0) {
        return 0;
    }
    resultFile = options.out.lastPartFileName;
    return 1;
}

int32_t createInternal3DBody(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                             nxCreation3dS& options) {
    const stoplightScopeC busy;
    return startCreation3D(metaDoc, resultFile, options);
}

} // namespace

int32_t createInternal3D(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                         nxCreation3dS& options) {
    return UG_PUBLIC_FUNCTION("createInternal3D(metaDoc,resultFile,options)",
                              createInternal3DBody(metaDoc, resultFile, options));
}

int32_t startCreation3D(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                        nxCreation3dS& options) {
    return UG_PUBLIC_FUNCTION("startCreation3D(metaDoc,resultFile, options)",
                              startCreation3DBody(metaDoc, resultFile, options));
}

int32_t build3d(metaTreePtrT node, localData3dC* ctrl) {
    return UG_PUBLIC_FUNCTION("build3d(node,readerLocalData)", build3dBody(node, *ctrl));
}
