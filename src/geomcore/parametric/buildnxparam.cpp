// The part-family builder (see buildnxparam.h): the options and the part name, the part found
// or made, the family filled, the save between the document hooks, and the failure handling
// that leaves the display on and no half-built part loaded.
#include "geomcore/parametric/buildnxparam.h"

#include "geomcore/parametric/buildparametricfeatures.h"
#include "geomcore/parametric/nxParametricFamily.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugpaths.h"
#include "vormlib/ugtemplates.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "proxies/cadExceptionC.h"
#include "proxies/getActiveScriptingRoot.h"

#include "link/creationHooks.h"
#include "link/linkState.h"
#include "link/resourceText.h"
#include "link/scriptModules.h"
#include "link/typedCalls.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_fam.h"
#include "uf_part.h"

namespace {

// UF_PART_close: the part with its components (1), also when modified (1).
constexpr int kCloseWholeTree = 1;
constexpr int kCloseModified = 1;

// One call of Create after the options were set up: the document, its options and names, and
// the part this call made (the caller's, so its failure handling finds it).
struct familyBuildS {
    familyBuildS(nxCreation3dS& state, metaObjectC& node, tag_t& made)
        : ctrl(state), document(node.getNodeHandle(), 0), options(readCreationOptions(node)),
          madePart(made) {}

    nxCreation3dS& ctrl;
    m3dParamDocumentC document;
    mDocumentCreationOptionsC options;
    mzComStringC partName;
    mzComStringC templatePath;
    tag_t& madePart;
};

void traceText(const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               text);
}

// A creation setting's value, "" when absent; a missing setting is not made.
mzComStringC settingText(familyBuildS& build, const char* key) {
    return build.options.getSettings().getSetting(mzComStringC(key), 0).getValue();
}

mzComStringC nxFailMessage(int32_t code) {
    char message[133] = {};
    (void)UF_get_fail_message(code, message);
    return utf8ToString(message);
}

// The full path of NX's work part; "" without one.
mzComStringC workPartFullPath() {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    return work != nullptr ? trimRight(NXStr2Str(work->FullPath())) : mzComStringC();
}

[[noreturn]] void refuseAsNX(const mzComStringC& description) {
    throw KivoCadProxies::cadExceptionC(-1, mzComStringC("NX"), description);
}

// Step 2: the template path and the part name. The file name comes from the document: one that
// climbs out of the pool, or whose file there links elsewhere, is refused before anything is
// opened or written.
void readPartName(familyBuildS& build) {
    const mzComStringC pool = KivoCadSystem::resolveEnvironment(settingText(build, "poolpath"));
    const mzComStringC fileName = settingText(build, "FileName");
    build.templatePath =
        mzComPathC(KivoCadSystem::resolveEnvironment(settingText(build, "TemplateName")))
            .toString();
    if (isTCActive() != 0) {
        build.partName = fileName;
        return;
    }
    if (!pool.isEmpty() &&
        (climbsOutOfFolder(fileName.toUtf8()) ||
         !joinInsideFolder(pool.toUtf8(), fileName.toUtf8(), modelPathDepthE::fileInFolder))) {
        throw errorC(utf8ToString(
            leavesFolderMessage("file name", fileName.toUtf8(), "pool", pool.toUtf8()).c_str()));
    }
    build.partName = mzComPathC(pool).appended(fileName).toString();
}

void storeResult(familyBuildS& build) {
    traceText("Add part to collection: " + build.partName);
    build.ctrl.out.lastPartFileName = build.partName;
}

// Step 4: true when a part of the name is loaded or opened; it must be a family template, which
// is then the result as it is.
bool takeExistingPart(familyBuildS& build) {
    tag_t existing = NULL_TAG;
    const int32_t opened = condOpenPart(build.partName, settingText(build, "DocOnOpen"),
                                        build.document.getNodeHandle(), existing);
    if (opened < 0) {
        refuseAsNX(KivoCadComm::translateResourceText(mzComStringC("Msg_offline_003"),
                                                      KivoCadComm::currentApplicationName()) +
                   " '" + build.templatePath + "'");
    }
    if (opened == 0) {
        return false;
    }
    traceText(build.partName + " already exists");
    logical isTemplate = false;
    (void)UF_CALL_CARE(UF_PART_is_family_template(existing, &isTemplate));
    if (!isTemplate) {
        refuseAsNX("Cannot create parametric part '" + build.partName +
                   "': a non-parametric part with this name already exists!");
    }
    storeResult(build);
    return true;
}

// Step 7: the part from the template; it is this call's from now on.
NXOpen::Part* makePart(familyBuildS& build) {
    mzComStringC errorText;
    build.madePart = createPartFromTemplate(m3dDocumentC(build.document.getNodeHandle(), 0),
                                            build.templatePath, build.partName, errorText);
    auto* part = build.madePart != NULL_TAG
                     ? dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(build.madePart))
                     : nullptr;
    if (part == nullptr) {
        refuseAsNX(errorText);
    }
    return part;
}

// The document object the save hooks are handed: the active scripting root's document of the
// part; none without a root.
mzIDispatchC documentObject(const mzComStringC& partName) {
    const ProxyPtrT<KivoCadProxies::cadScriptingRootC> active = getActiveScriptingRoot();
    const mzIDispatchC root = active ? active->getScriptObject() : mzIDispatchC();
    mzIDispatchC document;
    if (root.isValid()) {
        (void)KivoCadComm::invokeReturningObject(root, mzComStringC("GetDocumentByName"),
                                                 kDispatchMethod, &document, partName);
    }
    return document;
}

// One save hook: the document object, the context value the three share and a fresh second
// value. A hook that reports an error shows it and answers false.
bool runSaveHook(familyBuildS& build, const char* key, const mzIDispatchC& document,
                 mzComVariantC& context) {
    const mzComVariantC second;
    return KivoCadXchg::executeCallback(settingText(build, key), build.document.getNodeHandle(),
                                        document, context, second);
}

void suppressDisplay() {
    (void)UF_CALL_CARE(UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY));
}

// Step 13.5 to 13.7: the display on for the save, the work view fitted, then off again.
void saveShown(familyBuildS& build, NXOpen::Part* part) {
    (void)UF_CALL_CARE(UF_DISP_set_display(UF_DISP_UNSUPPRESS_DISPLAY));
    (void)UF_DISP_regenerate_display();
    part->ModelingViews()->WorkView()->Fit();
    const int32_t status = savePart(build.options);
    if (status != 0) {
        throw makeErrorLocationText(
            zTR("Fehler beim Speichern der Datei: %1").arg(workPartFullPath(), 0, u' ') + ": " +
                nxFailMessage(status),
            __FILE__, __LINE__);
    }
    suppressDisplay();
    traceText("Checkpoint");
}

// Step 13: the save between the hooks. Skipped only when the file exists and the part holds no
// change that it lacks, so a built family is never left unwritten.
void saveWithHooks(familyBuildS& build, NXOpen::Part* part) {
    if (KivoCadSystem::fileExists(build.partName) && !part->IsModified()) {
        return;
    }
    const mzIDispatchC document = documentObject(build.partName);
    mzComVariantC context;
    traceText("Save document");
    if (!runSaveHook(build, "DocBeforeSave", document, context)) {
        throw errorC(mzComStringC("Stop in DocBeforeSave"));
    }
    traceText("Save part" + build.partName);
    if (!runSaveHook(build, "DocOnSave", document, context)) {
        throw errorC(mzComStringC("Stop in DocOnSave"));
    }
    saveShown(build, part);
    if (!runSaveHook(build, "DocAfterSave", document, context)) {
        traceText("DocAfterSave failed");
        throw makeErrorLocationText(
            KivoCadComm::translateStaticResourceText("Stop in DocAfterSave. Datei: %1")
                .arg(workPartFullPath(), 0, u' '),
            __FILE__, __LINE__);
    }
}

void buildFamily(nxCreation3dS& ctrl, metaObjectC& obj, tag_t& madePart) {
    if (!KivoCadXchg::setupMetaCreationOptions(obj.getNodeHandle())) {
        throw errorC(mzComStringC("Couldn't setup creation options"));
    }
    familyBuildS build(ctrl, obj, madePart);
    readPartName(build);
    traceText("Use part template: " + build.templatePath);
    if (takeExistingPart(build)) {
        return;
    }
    traceText("Checkpoint");
    checkParametricDocument(build.document);
    (void)applyDesignUnitBase(build.document);
    suppressDisplay();
    NXOpen::Part* part = makePart(build);
    // savePart saves the work part, and not every road of the template makes the new part
    // the work part: it is made so here and stays so after the build.
    workPartSwitchC workPart(build.madePart);
    fillParametricPartFamily(build.document, part);
    saveWithHooks(build, part);
    workPart.keepSwitchedPart();
    storeResult(build);
}

// A failure leaves nothing of this call loaded: the part it made is closed and unloaded. Before
// the save nothing was written, so a retry builds the family again instead of finding a
// half-built template; a stop in DocAfterSave comes after the whole family was saved, so its
// file stays and a retry takes it as a template built before (no hook runs again). The display
// is on and regenerated before the error leaves.
void discardAfterFailure(tag_t madePart) noexcept {
    try {
        if (madePart != NULL_TAG) {
            (void)UF_CALL_CARE(UF_PART_close(madePart, kCloseWholeTree, kCloseModified));
        }
        (void)UF_DISP_set_display(UF_DISP_UNSUPPRESS_DISPLAY);
        (void)UF_DISP_regenerate_display();
    } catch (...) {
        try {
            MZ_LOG_ERROR("Create: the partial part could not be discarded");
        } catch (...) {
            // Not even the line could be written; the original failure still leaves.
        }
    }
}

int32_t createBody(nxCreation3dS& ctrl, metaObjectC& obj) {
    tag_t madePart = NULL_TAG;
    try {
        buildFamily(ctrl, obj, madePart);
        return 0;
    } catch (const errorC&) {
        discardAfterFailure(madePart);
        throw;
    } catch (const KivoCadProxies::cadExceptionC&) {
        discardAfterFailure(madePart);
        throw;
    } catch (const NXOpen::NXException& error) {
        discardAfterFailure(madePart);
        throw KivoCadProxies::cadExceptionC(error.ErrorCode(), mzComStringC("NXOpen"),
                                            utf8ToString(error.Message()));
    } catch (...) {
        discardAfterFailure(madePart);
        throw errorC(mzComStringC("Unexpected exception."));
    }
}

} // namespace

int32_t nxParametricDocument::Create(nxCreation3dS& ctrl, metaObjectC& obj) {
    return UG_PUBLIC_FUNCTION("Create(ctrl, obj)", createBody(ctrl, obj));
}
