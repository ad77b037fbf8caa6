// The reference-set step of the ASSEMBLY command: every child of the root component shows the
// default reference set of the creation options; the sets NX cannot give are warnings.
#include "geomcore/assembly/asmRunS.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugrefset.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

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

// Step 5: a leaf component or no object: a level-50 warning; a sub-assembly: none.
void warnFailure(const NXOpen::ErrorInfo& error, const mzComStringC& name) {
    const mzComStringC message = NXStr2Str(error.Description());
    auto* component = dynamic_cast<Component*>(error.ErrorObject());
    if (component == nullptr) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                            "Geometry engine; Unable to set default Reference Set '" + name + "'",
                            message);
    } else if (component->GetChildren().empty()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                            "Geometry engine; Component '" + NXStr2Str(component->DisplayName()) +
                                "'; Unable to set default Reference Set '" + name + "'",
                            message);
    }
}

} // namespace

bool applyDefaultReferenceSet(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly) {
    const mzComStringC name = getDefaultRefSet(run.settings).trimmed();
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
    for (int i = 0; errors != nullptr && i < errors->Length(); ++i) {
        warnFailure(*errors->GetErrorInfo(i), name);
    }
    return true;
}

} // namespace asmSteps
