// The reference-set step of the ASSEMBLY command: every child of the root component shows the
// default reference set of the creation options; a set the options name that NX cannot give a
// member is a warning at the member's place (an assembly naming none asks for none).
#include "geomcore/assembly/asmRunS.h"

#include "buildercommon/nxText.h"
#include "geomcore/internal/build3dSteps.h"

#include "vormlib/ugrefset.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaObjStrC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/ErrorList.h"

#include <memory>
#include <vector>

namespace asmSteps {

namespace {

using NXOpen::Assemblies::Component;

struct errorListDeleterS {
    void operator()(NXOpen::ErrorList* list) const { list->Dispose(); }
};

// The name NX is handed: its own name of the empty or entire part when the set is one of them.
NXOpen::NXString setNameFor(const mzComStringC& name, const Component& root) {
    const NXOpen::NXString empty = root.EmptyPartRefsetName();
    const NXOpen::NXString entire = root.EntirePartRefsetName();
    if (name == NXStr2Str(empty)) {
        return empty;
    }
    if (name == NXStr2Str(entire)) {
        return entire;
    }
    return Str2NXStr(name);
}

// The place in the model of the member whose component this is (its OT records the component
// tag); "" when no member records it.
mzComStringC memberPlace(asmRunS& run, const Component& component) {
    for (int32_t j = 0; j < run.document.getMembers().getMemberCount(); ++j) {
        mUGMemberC member(run.document.getMembers().getMember(j));
        int32_t found = 0;
        const int32_t recorded =
            metaObjIntC(member.childNamedAt(mzComStringC("OT")), 0).getInt(&found);
        if (found != 0 && static_cast<tag_t>(recorded) == component.Tag()) {
            return "\n" + build3dSteps::currentModelPlace(member.getNodeHandle());
        }
    }
    return mzComStringC();
}

// Step 5: a leaf component or no object: a level-50 warning, with the member's place and what
// makes the set; a sub-assembly: none.
void warnFailure(asmRunS& run, const NXOpen::ErrorInfo& error, const mzComStringC& name) {
    const mzComStringC message = NXStr2Str(error.Description());
    auto* component = dynamic_cast<Component*>(error.ErrorObject());
    if (component == nullptr) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                            "Geometry engine; Unable to set default Reference Set '" + name + "'",
                            message);
    } else if (component->GetChildren().empty()) {
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelSubstituted,
            "Geometry engine; Component '" + NXStr2Str(component->DisplayName()) +
                "'; Unable to set default Reference Set '" + name + "'",
            message + "; the member shows its whole part (a REFSET option 'solid:" + name +
                "' of the member's PART makes the set)" + memberPlace(run, *component));
    }
}

} // namespace

bool applyDefaultReferenceSet(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly) {
    // An assembly that names no default set asks for none: its members show "MODEL" where
    // their parts have it, else their whole part, and nothing is lost to be told.
    mzComStringC named;
    const bool asked = findDefaultRefSet(run.settings, &named);
    const mzComStringC name = asked ? named.trimmed() : mzComStringC("MODEL");
    Component* root = assembly.RootComponent();
    if (root == nullptr) {
        return false;
    }
    if (name.isEmpty()) {
        return true;
    }
    const std::vector<Component*> children = root->GetChildren();
    const std::unique_ptr<NXOpen::ErrorList, errorListDeleterS> errors(
        assembly.ReplaceReferenceSetInOwners(setNameFor(name, *root), children));
    for (int i = 0; asked && errors != nullptr && i < errors->Length(); ++i) {
        warnFailure(run, *errors->GetErrorInfo(i), name);
    }
    return true;
}

} // namespace asmSteps
