// The STL export through NX's own STL creator: the visible solid and sheet bodies of a part,
// written inside the part's work-part scope and rolled back to an undo mark afterwards.
#include "vormlib/ugexports.h"

#include "vormlib/internal/undoRollbackScopeC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"
#include "vormlib/workPartSwitchC.h"

#include "buildercommon/nxText.h"

#include "link/messageDisplay.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Session.h"

#include <memory>

namespace {

mzComStringC failedText(const mzComStringC& fileName) {
    return mzComStringC("Failed to create STL file '") + fileName + "': ";
}

// Commits and destroys the creator; true when the commit succeeded. What NX throws is shown.
bool writeWithCreator(const mzComStringC& fileName, const std::vector<NXOpen::Body*>& bodies) {
    NXOpen::StlCreator* creator = NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
    creator->SetAutoNormalGen(true);
    creator->SetHeaderInfo("Created by NXOpen");
    creator->SetOutputFile(Str2NXStr(fileName));
    creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
    creator->ExportSelectionBlock()->Add(bodies);
    bool written = false;
    try {
        (void)creator->Commit();
        written = true;
        creator->Destroy();
    } catch (const NXOpen::NXException& error) {
        (void)KivoCadComm::displayMessage(failedText(fileName) + utf8ToString(error.Message()));
        if (!written) {
            // The commit failed: the creator is still NX's to free.
            try {
                creator->Destroy();
            } catch (const NXOpen::NXException&) {
                MZ_LOG_ERROR("savePartAsSTL: the STL creator could not be destroyed");
            }
        }
    }
    return written;
}

int32_t savePartAsSTLBody(tag_t partTag, const mzComStringC& fileName) {
    workPartSwitchC workPart(partTag);
    undoRollbackScopeC mark;
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(partTag));
    const std::vector<NXOpen::Body*> bodies = getAllBodiesInModel(part, true, false);
    if (bodies.empty()) {
        const mzComStringC message =
            failedText(fileName) + "Found no valid bodies in the model to create facets from.";
        MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, message);
        (void)KivoCadComm::displayMessage(message);
        return 0;
    }
    const bool written = writeWithCreator(fileName, bodies);
    mark.rollBack();
    return written ? 1 : 0;
}

} // namespace

int32_t savePartAsSTL(const unsigned int& partTag, mzComStringC fileName, int32_t /*units*/) {
    return UG_PUBLIC_FUNCTION("savePartAsSTL(partTag, fileName, units)",
                              savePartAsSTLBody(partTag, fileName));
}
