// The component pass of the ASSEMBLY command: every member that is not negative added to the
// assembly part at its placement with the next file of the build pass, and NX's identities of
// the component written back into the tree (IT, OH, OT on the member, PT on its document).
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/asmRunS.h"
#include "geomcore/internal/build3dSteps.h"

#include "geomcore/part/mapAttributes.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/uglayer.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dMembersC.h"
#include "model/m3d/mUGDocumentC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_tag.h"

namespace asmSteps {

namespace {

// The layer NX puts a component on when asked for none: the child's own.
constexpr int kChildLayer = -1;

mzComStringC displayNameIn(mDocumentCreationOptionsC options) {
    return options.getSettings().getSetting(mzComStringC("DisplayName"), 0).getValue().trimmed();
}

// Step 3: the member's own DisplayName, else its document's, else the member's NAME.
mzComStringC componentName(mUGMemberC& member) {
    mzComStringC name;
    if (hasMemberCreationOptions(member)) {
        name = displayNameIn(getMemberCreationOptions(member));
    } else {
        metaObjectC document(member.getDocument().getNodeHandle(), 0);
        name = displayNameIn(readCreationOptions(document));
    }
    if (name.isEmpty()) {
        mzComStringC memberName;
        name = member.getName(memberName).trimmed();
    }
    return name;
}

// Step 5: the placement's origin (row 3) and axes (rows 0 to 2) as NX takes them.
void memberPlacementOf(mUGMemberC& member, NXOpen::Point3d& origin,
                       NXOpen::Matrix3x3& orientation) {
    const matrixC4x4<double> m = getTransformMatrix(member);
    origin = NXOpen::Point3d{m.m[3][0], m.m[3][1], m.m[3][2]};
    orientation = NXOpen::Matrix3x3{m.m[0][0], m.m[0][1], m.m[0][2], m.m[1][0], m.m[1][1],
                                    m.m[1][2], m.m[2][0], m.m[2][1], m.m[2][2]};
}

void writeInt(metaObjectC& node, const char* key, tag_t tag) {
    // NX tags are unsigned; the tree keeps them as 32-bit integers.
    metaObjIntC(node.childByKey(mzComStringC(key)), 0).setInt(static_cast<int32_t>(tag));
}

// Step 7.1: IT, then PT, then OH, then OT.
void writeIdentities(mUGMemberC& member, tag_t component) {
    const tag_t instance = UF_ASSEM_ask_inst_of_part_occ(component);
    writeInt(member, "IT", instance);
    metaObjectC document(member.getDocument().getNodeHandle(), 0);
    setPartTag(document, UF_ASSEM_ask_prototype_of_occ(component));
    char* handle = UF_TAG_ask_handle_of_tag(instance);
    metaObjStrC(member.childByKey(mzComStringC("OH")), 0)
        .setString(handle != nullptr ? mzComStringC::fromLocal8Bit(handle) : mzComStringC());
    UF_free(handle);
    writeInt(member, "OT", component);
}

// Step 7.2: the member's own attribute map onto the instance.
void writeMemberAttributes(mUGMemberC& member, tag_t component) {
    if (!hasMemberCreationOptions(member)) {
        return;
    }
    mDocumentCreationOptionsC options = getMemberCreationOptions(member);
    if (options.hasChildNamed(mzComStringC("CREAOPTATTRMAP")) == 0) {
        return;
    }
    uint32_t instance = UF_ASSEM_ask_inst_of_part_occ(component);
    (void)mapAttributes(options.getAttributeList(), instance);
}

// Whether NX gave the member its component.
bool addComponent(NXOpen::Assemblies::ComponentAssembly& assembly, mUGMemberC& member,
                  const mzComStringC& file) {
    const mzComStringC name = componentName(member);
    traceLine("Comp: " + name, __PRETTY_FUNCTION__, __LINE__);
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 orientation;
    memberPlacementOf(member, origin, orientation);
    NXOpen::PartLoadStatus* loadStatus = nullptr;
    NXOpen::Assemblies::Component* component =
        assembly.AddComponent(Str2NXStr(file), Str2NXStr(mzComStringC()), Str2NXStr(name), origin,
                              orientation, kChildLayer, &loadStatus);
    delete loadStatus;
    if (component == nullptr) {
        // Without a component the member has no identity the mates could resolve.
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelSubstituted, "Geometry engine; document '" + workPartPath() + "'",
            "Member '" + name + "' was not added: NX gave no component for '" + file + "'\n" +
                build3dSteps::currentModelPlace(member.getNodeHandle()));
        return false;
    }
    writeIdentities(member, component->Tag());
    writeMemberAttributes(member, component->Tag());
    return true;
}

// An assembly without a single component (no MEMBER, a misspelt one, only negative members) is
// saved all the same, and the user told where.
void warnAssemblyWithoutComponents(asmRunS& run) {
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelNotMade, "Geometry engine; document '" + workPartPath() + "'",
        "the assembly holds no component: none of its MEMBERs was added (its members belong in "
        "MEMBER(...) nodes of the ASSEMBLY)\n" +
            build3dSteps::modelLocationText(ugReader3dC::describe(run.document.getNodeHandle()),
                                            run.ctrl.options.input.modelFile));
}

} // namespace

void addComponents(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly) {
    uint64_t k = 0;
    uint64_t added = 0;
    const pageMemC<metaTreePtrT> members = run.document.getMembers().memberNodes();
    for (uint64_t j = 0; j < members.count(); ++j) {
        const ugSaveLayerC layer(mzComStringC("component"), run.settings);
        mUGMemberC member(members.at(j), 0);
        if (isNegativeMember(member)) {
            continue;
        }
        const mzComStringC file =
            k < run.memberFiles.count() ? run.memberFiles.at(k) : mzComStringC();
        added += addComponent(assembly, member, file) ? 1 : 0;
        ++k;
    }
    if (added == 0) {
        warnAssemblyWithoutComponents(run);
    }
}

} // namespace asmSteps
