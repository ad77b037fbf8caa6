// The PART command's step 25: what the part carries besides its features — material, physical
// properties and mechatronics objects, reference sets, levels of detail, attributes,
// description, the section marker and the catalogue identity.
#include "geomcore/internal/buildSupport.h"
#include "geomcore/part/mapAttributes.h"
#include "geomcore/part/partExtras.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/modelPlace.h"
#include "buildercommon/nxText.h"
#include "buildercommon/ugPartAttrC.h"

#include "vormlib/ugattributes.h"
#include "vormlib/ugrefset.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaObjStrC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/TaggedObject.h"
#include "uf_part.h"

namespace partSteps {

namespace {

// Step 25.1; answers whether the material was assigned.
bool assignMaterial(partRunS& run) {
    const mzComStringC material = optionText(run, "material");
    const bool assigned = run.ugPart->setMaterial(material) != 0;
    if (!assigned && !material.isEmpty()) {
        mzComStringC name;
        (void)static_cast<m3dGeomOpBaseC&>(run.document).getName(name);
        const metaTreePtrT option = run.settings.getSetting("material", 0).getNodeHandle();
        MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, "Geometry engine; part '" + name + "'",
                         mzComStringC("Could not auto-select material \"%1\" for part \"%2\". "
                                      "Please assign the material manually.")
                                 .arg(material)
                                 .arg(name) +
                             "\n" + modelPlace::placeInText(option, run.document.getNodeHandle()));
    }
    return assigned;
}

// Steps 25.3 and 25.4.
void createSets(partRunS& run) {
    auto* part =
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(run.ugPart->ugActivePart));
    nxRefSetC(part).createRefSets(run.settings);
    if (optionInt(run, "createLOD") != 0 && optionInt(run, "removeParameters") == 0) {
        run.ugPart->createDetailLevels(optionText(run, "LOD_REFSET_HI"),
                                       optionText(run, "LOD_REFSET_MED"),
                                       optionText(run, "LOD_REFSET_LO"));
    }
}

// Steps 25.7 to 25.9.
void describePart(partRunS& run) {
    const ugPartC& ugPart = *run.ugPart;
    const tag_t part = ugPart.ugActivePart;
    const mzComStringC fileDescription = optionText(run, "FileDescription");
    // The call is written as its trace and failure report show it.
    // clang-format off
    const int32_t described = UF_CALL_CARE(UF_PART_set_description(ugPart.ugActivePart, Str2NXStr(fileDescription).GetUTF8Text()));
    // clang-format on
    tellDescriptionRefused(described, fileDescription, run.settings, run.document.getNodeHandle());
    setSectionComponentAttr(optionInt(run, "nosection") == 1, part);
    ugPartAttrC identity(1);
    mzComStringC ident;
    (void)getMIdent(run.document.object(), &ident, nullptr);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(ident);
    setKivoAttr(part, identity);
}

} // namespace

void finishPart(partRunS& run) {
    const bool materialAssigned = assignMaterial(run);
    applyClassificationExtras(*run.ugPart, run.document, run.enableMCD, materialAssigned,
                              run.settings);
    createSets(run);
    (void)pingCatalogue(run.ctrl.options);
    uint32_t part = run.ugPart->ugActivePart;
    (void)mapAttributes(run.options.getAttributeList(), part);
    describePart(run);
}

} // namespace partSteps
