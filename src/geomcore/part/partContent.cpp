// The PART command's steps 14 to 27: the content of the part between the DocBeforeCreate and
// DocAfterCreate hooks, built on the configured layers inside the "in creation context" frame.
#include "geomcore/meta3dCommands.h"
#include "geomcore/part/partRunS.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugfinish.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "model/features/m3dPartItemsC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dConnectionsC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/WCS.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

namespace partSteps {

namespace {

// The item keywords built as they are; every other item is replaced by its alternate history.
const char* const kItemsBuiltAsTheyAre[] = {"SKETCH", "PLANE",    "BASE",    "CUT",  "FEATPATTERN",
                                            "SWEEP",  "DRILLING", "HISTORY", "BLEND"};
// applyAlternateHistories: the items whose keyword is not in the list.
constexpr int32_t kItemsNotInList = 1;

void contentCheckpoint() {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC("Checkpoint"));
}

NXOpen::BasePart* activePart(partRunS& run) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(run.ugPart->ugActivePart));
}

// Step 16.
void applyAlternateHistories(partRunS& run) {
    pageMemC<mzComStringC> keywords;
    for (const char* keyword : kItemsBuiltAsTheyAre) {
        keywords.append(mzComStringC(keyword));
    }
    (void)run.document.getPartItems().applyAlternateHistories(kItemsNotInList, keywords);
}

// Step 18.
void resetWcs(partRunS& run) {
    activePart(run)->WCS()->SetOriginAndMatrix(NXOpen::Point3d{0.0, 0.0, 0.0}, NXOpen::Matrix3x3{});
}

// Step 20.
void nameFacesAndEdges(partRunS& run) {
    if (optionInt(run, "createNamedFacesAndEdges") != 0) {
        createFaceAndEdgeNames(dynamic_cast<NXOpen::Part*>(activePart(run)));
    } else if (optionInt(run, "createNamedFaces") != 0) {
        tag_t part = run.ugPart->ugActivePart;
        createFaceNames(part);
    }
}

// Step 21.
void removeParameters(partRunS& run) {
    if (optionInt(run, "removeParameters") == 0) {
        return;
    }
    uf_list_p_t bodyList = 0;
    (void)UF_CALL_CARE(UF_MODL_create_list(&bodyList));
    for (const tag_t body : getAllBodiesfromPart(run.ugPart->ugActivePart)) {
        (void)UF_CALL_CARE(UF_MODL_put_list_item(bodyList, body));
    }
    // The call is written as its trace shows it.
    // clang-format off
    (void)UF_CALL_CARE(UF_MODL_delete_body_parms( bodyList ));
    // clang-format on
    (void)UF_CALL_CARE(UF_MODL_delete_list(&bodyList));
    removeParams(run.ugPart->paramsToRemove);
}

// Steps 15 to 25 on the configured layers.
void buildOnLayers(partRunS& run) {
    createLayerCategory(run.settings);
    ugSaveLayerC layer(mzComStringC("default"), run.settings);
    (void)UF_CALL_CARE(
        UF_MODL_ask_current_feature(run.ugPart->ugActivePart, &run.templateLastFeature));
    applyAlternateHistories(run);
    run.reader.exeNode(run.document.getPartItems().getNodeHandle(), &*run.ugPart, 0);
    resetWcs(run);
    m3dConnectionsC connections = run.document.getConnections();
    meta3dComPartC::createConnectionPoints(connections, run.settings);
    (void)meta3dComPartC::createFittingPortsFromConnectionPoints(connections, run.settings,
                                                                 mUGPartC(run.document));
    nameFacesAndEdges(run);
    removeParameters(run);
    colourPart(run);
    run.reader.exeNode(run.document.getAnnotationSets().getNodeHandle(), &*run.ugPart, 0);
    finishPart(run);
    (void)layer.cleanUp();
}

} // namespace

void buildContent(partRunS& run) {
    {
        const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "in creation context",
                                kLogLevelTrace);
        runDocumentHook(run, "DocBeforeCreate");
        buildOnLayers(run);
    }
    setLayerStatus(run.settings);
    contentCheckpoint();
    runDocumentHook(run, "DocAfterCreate");
}

} // namespace partSteps
