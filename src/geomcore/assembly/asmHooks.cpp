// The ASSEMBLY command's document hooks: run on the assembly node; a stop ends the build with
// the hook's own error, or with its stop text naming NX's work part.
#include "geomcore/assembly/asmRunS.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/nxText.h"
#include "buildercommon/runCreationHook.h"

#include "link/scriptModules.h"

#include <cstring>

namespace asmSteps {

namespace {

// DocAfterSave's stop text is translated in the static domain, the others in the builders'.
mzComStringC stopText(const char* key) {
    const creationHookS* hook = findCreationHook(key);
    const char* text = hook != nullptr ? hook->stopText : key;
    return std::strcmp(key, "DocAfterSave") == 0 ? KivoCadComm::translateStaticResourceText(text)
                                                 : zTR(text);
}

} // namespace

void runDocumentHook(asmRunS& run, const char* key) {
    mzComPtrT<mzIException> exception;
    // The hook's system object is the assembly part's tag; DocBeforeCreate gets none (0).
    const tag_t part = std::strcmp(key, "DocBeforeCreate") == 0 ? NULL_TAG : run.ugActiveAsm;
    if (runCreationHook(optionText(run, key), run.document.getNodeHandle(), exception,
                        mzComVariantC(static_cast<int32_t>(part)))) {
        return;
    }
    traceLine(mzComStringC(key) + " failed", __PRETTY_FUNCTION__, __LINE__);
    if (exception.isValid()) {
        throw exception;
    }
    stop(stopText(key).arg(workPartPath()), __FILE__, __LINE__);
}

} // namespace asmSteps
