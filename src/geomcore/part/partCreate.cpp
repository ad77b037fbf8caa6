// The PART command's steps 7 to 12: the build object over the node, the unit rescale, and the NX
// part created from the template (or NX's work part taken with simplifyAssemblies).
#include "geomcore/part/partRunS.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/nxText.h"

#include "model/m3d/m3dPartDocPrefsC.h"

#include "vormlib/ugtemplates.h"
#include "vormlib/ugtools.h"

#include "proxies/getActiveScriptingRoot.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_part.h"

#include <string>

namespace partSteps {

namespace {

void createCheckpoint() {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC("Checkpoint"));
}

// Step 9: the content goes into NX's work part. Without one there is nothing to build into.
tag_t takeWorkPart(partRunS& run) {
    createCheckpoint();
    const tag_t actPart = UF_ASSEM_ask_work_part();
    if (actPart == NULL_TAG) {
        stop(mzComStringC("simplifyAssemblies: NX has no work part to build the part into"),
             __FILE__, __LINE__);
    }
    char ugFileName[3469] = {};
    // The calls are written as their traces show them.
    // clang-format off
    (void)UF_CALL_CARE(UF_PART_ask_part_name( actPart, ugFileName ));
    // clang-format on
    run.ctrl.options.out.lastPartFileName = trimRight(mzComStringC::fromLocal8Bit(ugFileName));
    const std::string lastPartFileName = run.ctrl.options.out.lastPartFileName.toUtf8();
    return static_cast<tag_t>(
        MZ_TRACED("UF_PART_ask_part_tag( ( char* )Str2NXStr( ctrl->options.out.lastPartFileName )"
                  ".GetUTF8Text() )",
                  static_cast<int32_t>(UF_PART_ask_part_tag(lastPartFileName.c_str()))));
}

tag_t partFromTemplate(partRunS& run) {
    mzComStringC errorText;
    const tag_t part =
        createPartFromTemplate(run.document, run.templateName, run.fileName, errorText);
    if (part == NULL_TAG) {
        stop(errorText, __FILE__, __LINE__);
    }
    run.madeParts.push_back(part);
    return part;
}

// Step 10.
tag_t newPart(partRunS& run) {
    (void)UF_CALL_CARE_TEXTS("UF_DISP_set_display((0))",
                             "UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY)",
                             UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY));
    tag_t part = partFromTemplate(run);
    if (run.loadResult == 0) {
        run.masterPart = part;
    }
    if (run.teamcenter && run.altRepPending &&
        optionInt(run, "TC_CreateGeometryInAltRepMasterPart") == 0 && run.loadResult == 0) {
        part = partFromTemplate(run);
    }
    return part;
}

// Step 12: the scripting root learns of the document; its answer is let go at once.
void announcePartDocument(const mzComStringC& fileName) {
    const ProxyPtrT<KivoCadProxies::cadScriptingRootC> active = getActiveScriptingRoot();
    const mzIDispatchC root = active ? active->getScriptObject() : mzIDispatchC();
    if (!root.isValid()) {
        return;
    }
    mzComVariantArrayC arguments;
    appendArgument(arguments, mzComVariantC(fileName));
    (void)root._invoke(mzComStringC("GetDocumentByName"), arguments);
}

} // namespace

void createPart(partRunS& run) {
    createCheckpoint();
    (void)UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY);
    run.ugPart.emplace(run.document, -1);
    run.ugPart->templateName = run.templateName;
    run.ugPart->globalSketchCount = 0;
    build3dSteps::warnUnitBaseWithoutDesignUnit(
        run.document.getNodeHandle(), "PARTPREFS",
        "Geometry engine; part '" + static_cast<mDocumentC&>(run.document).getName(-1) + "'",
        run.ctrl.options.input.modelFile);
    run.document.setUnitBase(getDesignUnitBase(run.document.getPartPreferences()), true);
    run.ugPart->ugActivePart =
        optionInt(run, "simplifyAssemblies") != 0 ? takeWorkPart(run) : newPart(run);
    auto* part =
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(run.ugPart->ugActivePart));
    if (part == nullptr) {
        stop(mzComStringC("PART: the NX part of the build is no part"), __FILE__, __LINE__);
    }
    run.fileName = trimRight(NXStr2Str(part->FullPath()));
    announcePartDocument(run.fileName);
}

} // namespace partSteps
