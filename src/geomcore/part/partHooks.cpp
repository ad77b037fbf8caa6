// The PART command's document hooks: run on the document node; a stop ends the build with the
// hook's own error, or with its stop text naming NX's work part.
#include "geomcore/creationOptionTable.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/nxText.h"
#include "buildercommon/runCreationHook.h"

#include "runtime/com/mzLogChannel.h"

namespace partSteps {

void runDocumentHook(partRunS& run, const char* key) {
    mzComPtrT<mzIException> exception;
    if (runCreationHook(optionText(run, key), run.document.getNodeHandle(), exception)) {
        return;
    }
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC(key) + " failed");
    if (exception.isValid()) {
        throw exception;
    }
    const creationHookS* hook = findCreationHook(key);
    stop(zTR(hook != nullptr ? hook->stopText : key).arg(workPartPath()), __FILE__, __LINE__);
}

} // namespace partSteps
