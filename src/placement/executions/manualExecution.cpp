// The manual strategy's execution (see manualExecution.h).

#include "placement/executions/manualExecution.h"

#include "placement/executions/strategyExecutions.h"
#include "placement/nxPlacementManager.h"

#include "placement/native/nativePlacement.h"

#include "vormlib/ugpart.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

namespace PlacementStrategies {

// Works out which part file a manual placement uses and hands it to the native placement.
// executeManual reads the document and representation names from the manager, lets
// manualPlacementPartFile choose the path, stores it on the manager and returns nativePlacement's
// result as its own. Strategy and placement are not used.
mzComStringC manualPlacementPartFile(const mzComStringC& documentFile,
                                     const mzComStringC& representation, bool teamcenter) {
    if (teamcenter || representation.isEmpty() || representation == documentFile) {
        return documentFile;
    }
    // Only the folder of the document file is kept: parts/bolt.prt with the representation bolt_m8
    // gives parts/bolt_m8.prt.
    return mzComPathC(documentFile).parentPath().appended(representation + ".prt").toString();
}

uint32_t executeManual(tableStrategyC& /*strategy*/, KivoCadXchg::cadPlacementC& /*placement*/,
                       mzComStringC& errors) {
    MZ_TRACE_FRAME("executeManual(strategy,placement,errors)");
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    if (!manager) {
        MZ_LOG_ERROR("The manual placement has no placement manager.");
        errors += "No placement manager runs.";
        return 1;
    }
    const mzComStringC documentFile = manager->GetCadPlacedDocumentFileName();
    const mzComStringC representation = manager->GetCadPlacedModelRepresentationName();
    const mzComStringC partFile =
        manualPlacementPartFile(documentFile, representation, isTCActive() != 0);
    // Stored before the hand-over, so the manager already knows the file while nativePlacement
    // runs.
    manager->m_placedPartFileName = partFile;
    return nativePlacement(manager->GetM3dDocument(), partFile, errors);
}

} // namespace PlacementStrategies
