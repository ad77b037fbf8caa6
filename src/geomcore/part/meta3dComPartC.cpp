// The PART command: one NX part from a PART node of the neutral model. The steps run in the
// order below; the part switch restores NX's work and display parts on every way out.
#include "geomcore/meta3dCommands.h"

#include "geomcore/part/partRunS.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugpart.h"

#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_part.h"

namespace {

using namespace partSteps;

ugReader3dC& partReader3d(metaReaderC& reader) {
    auto* reader3d = dynamic_cast<ugReader3dC*>(&reader);
    if (reader3d == nullptr || reader3d->ctrl == nullptr) {
        stop(mzComStringC("PART: the reader carries no build data"), __FILE__, __LINE__);
    }
    return *reader3d;
}

// Step 31: the part's tag in the document, its name for the caller.
void recordPartResult(partRunS& run) {
    try {
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->FindObject(Str2NXStr(run.fileName));
        run.document.setPartTag(part != nullptr ? part->Tag() : NULL_TAG);
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Geometry engine",
                            "'" + run.fileName + "':" + utf8ToString(error.Message()));
    }
    run.ctrl.options.out.lastPartFileName = run.fileName;
}

uint64_t featureCount(tag_t part) {
    pageMemC<unsigned int> features;
    cycleObjectsInPart(part, UF_feature_type, features);
    return features.count();
}

// A part whose content built no body and no feature (ITEMS missing or misspelt, or none of its
// items a feature) is saved all the same, and the user told where.
void warnEmptyPart(partRunS& run, uint64_t featuresBefore) {
    const tag_t part = run.ugPart->ugActivePart;
    if (optionInt(run, "simplifyAssemblies") != 0 || getSolidBody(part) != NULL_TAG ||
        featureCount(part) > featuresBefore) {
        return;
    }
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelNotMade,
        "Geometry engine; part '" + static_cast<mDocumentC&>(run.document).getName(-1) + "'",
        "the part holds no body and no feature: nothing of it was built (its features belong in "
        "ITEMS(...))\n" +
            build3dSteps::modelLocationText(ugReader3dC::describe(run.document.getNodeHandle()),
                                            run.ctrl.options.input.modelFile));
}

// Steps 13 to 30: the content built in the new part as NX's work and display part.
void buildInPart(partRunS& run) {
    const workPartSwitchC partSwitch(run.ugPart->ugActivePart);
    const uint64_t featuresBefore = featureCount(run.ugPart->ugActivePart);
    buildContent(run);
    warnEmptyPart(run, featuresBefore);
    showPart(run);
    if (optionInt(run, "simplifyAssemblies") == 0) {
        savePartWithHooks(run);
    }
    run.ugPart.reset();
}

// A run that fails after NX made its part leaves nothing of that part loaded: the half-built,
// unsaved part would otherwise be taken as existing by the next build of the document in the
// session, which would then build nothing. The failure itself leaves unchanged; a part that
// cannot be closed is only logged.
void closeMadeParts(partRunS& run) noexcept {
    try {
        run.ugPart.reset();
        for (const tag_t part : run.madeParts) {
            // The part alone: its components are not this run's.
            closePartAloneIfLoaded(part);
        }
        run.madeParts.clear();
    } catch (...) {
        try {
            MZ_LOG_ERROR("PART: the part made before the failure could not be closed");
        } catch (...) {
            // Not even the line could be written; the original failure still leaves.
        }
    }
}

void buildNewPart(partRunS& run) {
    try {
        createPart(run);
        buildInPart(run);
    } catch (...) {
        closeMadeParts(run);
        throw;
    }
}

void executePartBody(metaReaderC& reader, metaTreePtrT node) {
    if (node == 0) {
        stop(mzComStringC("PART: the node has no content"), __FILE__, __LINE__);
    }
    partRunS run(partReader3d(reader), metaApi::getParent(node));
    const mzComStringC digest = build3dSteps::documentTextDigest(run.document.getNodeHandle());
    const bool built = !openExistingPart(run);
    if (!built) {
        // The part was built before: the model is not read, and nothing of it is told.
        nodeReads::markTold(metaApi::getParent(node));
    } else {
        buildNewPart(run);
    }
    recordPartResult(run);
    build3dSteps::traceDocumentPartFile(run.document.getNodeHandle(), run.fileName, digest, built);
}

} // namespace

void meta3dComPartC::execute(metaReaderC& reader, metaTreePtrT node, void*) {
    UG_PUBLIC_FUNCTION("execute(reader,node,data)", executePartBody(reader, node));
}
