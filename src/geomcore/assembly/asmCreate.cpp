// The ASSEMBLY command's step C up to the content (C.1 to C.13) and step E: the unit base, the
// members built, the assembly part made from its template, and inside it as NX's work part the
// components, mechatronics objects, mates and dimensions on their layers.
#include "geomcore/assembly/asmDimensions.h"
#include "geomcore/assembly/asmMechatronics.h"
#include "geomcore/assembly/asmRunS.h"
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/ugReader3dC.h"
#include "geomcore/unreadNodes.h"

#include "geomcore/part/partExtras.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/nxText.h"

#include "vormlib/uglayer.h"
#include "vormlib/ugtemplates.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/meta/metaTreeApi.h"

#include "proxies/getActiveScriptingRoot.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/PDM/PdmSession.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/WCS.h"
#include "uf_disp.h"

namespace asmSteps {

namespace {

// Step C.3.1: under Teamcenter the simplified part goes to the configured folder.
void setTeamcenterFolder(asmRunS& run) {
    const mzComStringC folder = optionText(run, "Tc_TargetFolder");
    if (!run.teamcenter || folder.isEmpty()) {
        return;
    }
    traceLine("Setting the teamcenter target folder to " + folder, __PRETTY_FUNCTION__, __LINE__);
    NXOpen::Session::GetSession()->PdmSession()->SetDefaultFolder(Str2NXStr(folder));
}

// Step C.6: the scripting root learns of the document; its answer is let go at once.
void announceAssemblyDocument(asmRunS& run) {
    const ProxyPtrT<KivoCadProxies::cadScriptingRootC> active = getActiveScriptingRoot();
    const mzIDispatchC root = active ? active->getScriptObject() : mzIDispatchC();
    if (root.isValid()) {
        mzComVariantArrayC arguments;
        appendArgument(arguments, mzComVariantC(run.fileInPool));
        (void)root._invoke(mzComStringC("GetDocumentByName"), arguments);
    }
    traceLine(mzComStringC("in creation context"), __PRETTY_FUNCTION__, __LINE__);
}

NXOpen::BasePart* assemblyPart(asmRunS& run) {
    auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(run.ugActiveAsm));
    if (part == nullptr) {
        stop(mzComStringC("ASSEMBLY: the NX part of the build is no part"), __FILE__, __LINE__);
    }
    return part;
}

// The assembly's MATES, which this build does not make (why), told at its line: its members stay
// where their MAT places them.
void tellMatesNotMade(asmRunS& run, const char* why) {
    const metaTreePtrT mates = run.document.getMates().getNodeHandle();
    if (mates == 0 || metaApi::getFirstChild(mates) == 0) {
        return;
    }
    tellUnreadNode(mates,
                   build3dSteps::modelLocationText(ugReader3dC::describe(mates),
                                                   run.ctrl.options.input.modelFile),
                   mzComStringC("the mates are not made: ") + why +
                       "; the members stay where their MAT places them");
}

// Step C.12.4, the mates: the reader runs the MATES command on the assembly's MATES node.
void runMates(asmRunS& run) {
    if (optionAsInt(run, "UseAsmMates") != 1) {
        tellMatesNotMade(run, "the creation option UseAsmMates is not 1");
        return;
    }
    traceLine(mzComStringC("start mates"), __PRETTY_FUNCTION__, __LINE__);
    const ugSaveLayerC layer(mzComStringC("mates"), run.settings);
    run.reader.exeNode(run.document.getMates().getNodeHandle(), nullptr, 0);
}

// Step C.12.4, mechatronics.
void runMechatronics(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly) {
    if (!run.enableMCD) {
        return;
    }
    traceLine(mzComStringC("start MCD"), __PRETTY_FUNCTION__, __LINE__);
    const ugSaveLayerC layer(mzComStringC("joints"), run.settings);
    (void)createRigidBodiesFromAsmComponents(assembly, run.createMCDContainers);
    createMCDObjectsFromMates(mUGAsmC(run.document));
}

// Step C.12.5.
void runDimensions(asmRunS& run) {
    if (optionInt(run, "CreateDimensions", 0) != 1) {
        return;
    }
    traceLine(mzComStringC("start dimensions"), __PRETTY_FUNCTION__, __LINE__);
    const ugSaveLayerC layer(mzComStringC("dimensions"), run.settings);
    createAssemblyDimensions(run.document);
}

// Step C.12 without simplifyAssemblies.
void buildAssemblyContent(asmRunS& run) {
    NXOpen::BasePart* part = assemblyPart(run);
    part->WCS()->SetOriginAndMatrix(NXOpen::Point3d{0.0, 0.0, 0.0}, NXOpen::Matrix3x3{});
    NXOpen::Assemblies::ComponentAssembly* assembly = part->ComponentAssembly();
    addComponents(run, *assembly);
    if (applyDefaultReferenceSet(run, *assembly)) {
        runMechatronics(run, *assembly);
        runMates(run);
    }
    runDimensions(run);
}

// Steps C.7 to C.13: inside the assembly part as NX's work and display part, on the "default"
// layer.
void buildInAssembly(asmRunS& run) {
    const workPartSwitchC partSwitch(run.ugActiveAsm);
    createLayerCategory(run.settings);
    ugSaveLayerC layer(mzComStringC("default"), run.settings);
    runDocumentHook(run, "DocBeforeCreate");
    (void)UF_CALL_CARE(UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY));
    if (run.simplify) {
        tellMatesNotMade(run, "a simplified assembly (simplifyAssemblies 1) has no components");
        (void)partSteps::createFeatureGroups(run.ugActiveAsm, run.settings, NULL_TAG);
    } else {
        buildAssemblyContent(run);
    }
    (void)layer.cleanUp();
}

} // namespace

void createAssemblyPart(asmRunS& run) {
    mzComStringC errorText;
    const tag_t part =
        createPartFromTemplate(mUGAsmC(run.document), run.templateName, run.fileInPool, errorText);
    if (part == NULL_TAG) {
        stop(errorText, __FILE__, __LINE__);
    }
    run.document.setPartTag(part);
    run.ugActiveAsm = part;
}

void createAssembly(asmRunS& run) {
    const assemblyFilesScopeC files(run);
    {
        const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "createAssembly",
                                kLogLevelTrace);
        build3dSteps::warnUnitBaseWithoutDesignUnit(
            run.document.getNodeHandle(), "ASMPREFS",
            "Geometry engine; document '" + static_cast<mDocumentC&>(run.document).getName(-1) +
                "'",
            run.ctrl.options.input.modelFile);
        run.document.setUnitBase(getDesignUnitBase(run.document.getAsmPreferences()), true);
        run.ugActiveAsm = NULL_TAG;
        refuseDeepNesting(run);
        refuseMemberOfAssemblyFile(run);
        refuseMemberBuiltIntoWorkPart(run);
        (void)UF_DISP_set_display(UF_DISP_SUPPRESS_DISPLAY);
        if (run.simplify) {
            passSimplifyToMembers(run);
            setTeamcenterFolder(run);
            createAssemblyPart(run);
        }
        buildMembers(run);
        if (run.ugActiveAsm == NULL_TAG) {
            createAssemblyPart(run);
        }
        announceAssemblyDocument(run);
        buildInAssembly(run);
    }
    finishAssembly(run);
}

} // namespace asmSteps
