// The builders' creation hooks over the catalogue link.
#include "buildercommon/runCreationHook.h"

#include "buildercommon/errorC.h"

#include "link/creationHooks.h"

#include "runtime/com/mzComVariantC.h"

// Runs a catalogue script hook and turns its outcome into go on or stop. This overload wraps the
// dispatch object in a variant for the one below, which makes the call; runCreationHookOrStop
// builds on this one and turns a false answer into a throw.
bool runCreationHook(const mzComStringC& code, metaTreePtrT document,
                     mzComPtrT<mzIException>& exception, mzIDispatchC systemObject) {
    return runCreationHook(code, document, exception, mzComVariantC(systemObject));
}

bool runCreationHook(const mzComStringC& code, metaTreePtrT document,
                     mzComPtrT<mzIException>& exception, const mzComVariantC& systemObject) {
    mzComVariantC returnValue;
    // The default holds no object; the script's own value is not examined.
    const mzComVariantC defaultValue{mzComPtrT<mzIUnknown>()};
    return KivoCadXchg::executeCallback(code, document, systemObject, returnValue, defaultValue,
                                        exception);
}

void runCreationHookOrStop(const mzComStringC& code, metaTreePtrT document,
                           const mzComStringC& stopText, mzIDispatchC systemObject) {
    mzComPtrT<mzIException> exception;
    if (runCreationHook(code, document, exception, systemObject)) {
        return;
    }
    // A failed call brings its own error, thrown as the smart pointer itself: a handler for errorC
    // alone does not catch it.
    if (exception.isValid()) {
        throw exception;
    }
    throw errorC(stopText);
}
