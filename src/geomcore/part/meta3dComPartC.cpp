// The PART command: one NX part from a PART node of the neutral model. The steps run in the
// order below; the part switch restores NX's work and display parts on every way out.
#include "geomcore/meta3dCommands.h"

#include "geomcore/part/partRunS.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaTreeApi.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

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

// Steps 13 to 30: the content built in the new part as NX's work and display part.
void buildInPart(partRunS& run) {
    const workPartSwitchC partSwitch(run.ugPart->ugActivePart);
    buildContent(run);
    showPart(run);
    if (optionInt(run, "simplifyAssemblies") == 0) {
        savePartWithHooks(run);
    }
    run.ugPart.reset();
}

void executePartBody(metaReaderC& reader, metaTreePtrT node) {
    if (node == 0) {
        stop(mzComStringC("PART: the node has no content"), __FILE__, __LINE__);
    }
    partRunS run(partReader3d(reader), metaApi::getParent(node));
    if (!openExistingPart(run)) {
        createPart(run);
        buildInPart(run);
    }
    recordPartResult(run);
}

} // namespace

void meta3dComPartC::execute(metaReaderC& reader, metaTreePtrT node, void*) {
    UG_PUBLIC_FUNCTION("execute(reader,node,data)", executePartBody(reader, node));
}
