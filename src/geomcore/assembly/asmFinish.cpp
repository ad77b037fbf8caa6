// The ASSEMBLY command's steps C.14 to C.23: what the assembly part carries besides its
// components (attributes, description, identity, physical properties), the display, and the save
// between the save hooks when NX reports the part modified.
#include "geomcore/assembly/asmRunS.h"

#include "geomcore/part/mapAttributes.h"

#include "geomcore/internal/physicalPropertiesWarning.h"

#include "buildercommon/nxText.h"
#include "buildercommon/ugPartAttrC.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugattributes.h"
#include "vormlib/ugfinish.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dAsmAttrC.h"
#include "model/m3d/m3dPartC.h"
#include "model/meta/metaObjStrC.h"

#include "uf.h"
#include "uf_disp.h"
#include "uf_part.h"
#include "uf_view.h"

namespace asmSteps {

namespace {

void assemblyCheckpoint() {
    traceLine(mzComStringC("Checkpoint"), __PRETTY_FUNCTION__, __LINE__);
}

// Steps C.15 and C.16.
void describeAssembly(asmRunS& run) {
    const tag_t ugActiveAsm = run.ugActiveAsm;
    const mzComStringC fileDescription =
        optionText(run, "FileDescription").left(kDescriptionLength);
    // The call is written as its failure report shows it.
    // clang-format off
    const int32_t described = UF_CALL_CARE(UF_PART_set_description(ugActiveAsm, Str2NXStr(fileDescription).GetUTF8Text()));
    // clang-format on
    tellDescriptionRefused(described, fileDescription, run.settings, run.document.getNodeHandle());
    ugPartAttrC identity(1);
    mzComStringC ident;
    (void)getMIdent(run.document.object(), &ident, nullptr);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(ident);
    setKivoAttr(ugActiveAsm, identity);
}

// Step C.17.
void assertAssemblyProperties(asmRunS& run) {
    const int32_t mode = optionInt(run, "PhysicalPropertiesMode", 0);
    if ((mode & kPhysicalAssertBit) == 0) {
        return;
    }
    m3dAsmAttrC attributes = run.document.getAsmAttributes();
    if (assertPhysicalProperties(run.ugActiveAsm, attributes) != -1) {
        return;
    }
    warnPhysicalPropertiesNotAsserted(mode, mzComStringC("Attribute creation"));
}

// Step C.20.
void showAssembly(asmRunS& run) {
    // The calls are written as their failure reports show them.
    // clang-format off
    (void)UF_CALL_CARE(UF_DISP_set_display( UF_DISP_UNSUPPRESS_DISPLAY ));
    (void)UF_CALL_CARE(UF_DISP_regenerate_display());
    m3dPartC displayed(run.document.getNodeHandle(), 0);
    (void)applyDisplayOrientation(displayed);
    (void)UF_CALL_CARE(UF_VIEW_fit_view( NULL_TAG, 1.0 ));
    // clang-format on
    assemblyCheckpoint();
}

// Step C.22.
void saveWhenModified(asmRunS& run) {
    if (UF_PART_is_modified(run.ugActiveAsm) != 1) {
        return;
    }
    tag_t workView = NULL_TAG;
    (void)UF_VIEW_ask_work_view(&workView);
    (void)UF_CALL_CARE(UF_DISP_regenerate_view(workView));
    const int32_t status = savePart(run.options);
    if (status != 0) {
        stop(zTR("Fehler beim Speichern der Datei: %1").arg(workPartPath()) + ": " +
                 failMessage(status),
             __FILE__, __LINE__);
    }
    (void)closeAllChildren(run.ugActiveAsm);
}

} // namespace

void finishAssembly(asmRunS& run) {
    uint32_t part = run.ugActiveAsm;
    (void)mapAttributes(run.options.getAttributeList(), part);
    describeAssembly(run);
    assertAssemblyProperties(run);
    setLayerStatus(run.settings);
    assemblyCheckpoint();
    runDocumentHook(run, "DocAfterCreate");
    showAssembly(run);
    runDocumentHook(run, "DocBeforeSave");
    runDocumentHook(run, "DocOnSave");
    saveWhenModified(run);
    assemblyCheckpoint();
    runDocumentHook(run, "DocAfterSave");
}

} // namespace asmSteps
