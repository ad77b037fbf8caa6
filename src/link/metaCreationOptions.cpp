// Creation options completed by the catalogue's meta option service.

#include "link/creationHooks.h"

#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/metaObjectDispatch.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

// The set-up call with the method and its arguments after the meta object (none or the
// application name).
bool runSetup(metaTreePtrT node, const mzComStringC* appName, mzComPtrT<mzIException>& exp) {
    MZ_LOG_APICTXENTRY();
    const KivoCadComm::contextC scope;
    // Cleared first so that an error left by an earlier call cannot be taken for this one's. The
    // two early returns below leave it empty, and the overloads without exp then display nothing.
    exp.reset();
    const mzIDispatchC metaObject = getDispatchFromMetaObject(node, 0);
    if (!metaObject.isValid()) {
        return false;
    }
    const mzIDispatchC service = mzIDispatchC::getObject("iface.metaoptionservice", 0);
    if (!service.isValid()) {
        return false;
    }
    MZ_LOG_TRACE("Checkpoint");
    int32_t answer = 0;
    // A null appName selects the method that takes the meta object alone; otherwise the name
    // follows the object as a second argument. An empty but present name still selects
    // SetupObjectWithConfigName.
    const int32_t status =
        appName == nullptr
            ? KivoCadComm::invoke(service, mzComStringC(u"SetupObject"), kDispatchMethod, &answer,
                                  metaObject)
            : KivoCadComm::invoke(service, mzComStringC(u"SetupObjectWithConfigName"),
                                  kDispatchMethod, &answer, metaObject, *appName);
    // There are two kinds of false. A failed call fills exp from the last call error; a call that
    // ran and answered 0 returns false with exp empty, so it is reported to the caller but not
    // shown to the user.
    if (status != 0) {
        exp = mzIDispatchC::lastException();
        return false;
    }
    MZ_LOG_TRACE("Checkpoint");
    return answer != 0;
}

bool tracedSetup(const char* callText, metaTreePtrT node, const mzComStringC* appName,
                 mzComPtrT<mzIException>& exp) {
    // The frame lives inside the try block, so it is already closed when the handler logs the
    // exception. The exception is then passed on unchanged. The function name traced here is this
    // helper's, so callText is what tells the public overloads apart in the log.
    try {
        const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, callText,
                                kLogLevelInformation);
        return runSetup(node, appName, exp);
    } catch (...) {
        traceCallException(MZ_TRACE_SITE, callText);
        throw;
    }
}

// Passes done through and displays the error only for a failure that carries one.
bool shown(bool done, const mzComPtrT<mzIException>& error) {
    if (!done && error.isValid()) {
        (void)KivoCadComm::displayException(error);
    }
    return done;
}

} // namespace

bool setupMetaCreationOptions(metaTreePtrT anyObject, mzComPtrT<mzIException>& exp) {
    return tracedSetup("setupMetaCreationOptions(anyObject)", anyObject, nullptr, exp);
}

bool setupMetaCreationOptions(metaTreePtrT anyObject) {
    mzComPtrT<mzIException> error;
    const bool done = setupMetaCreationOptions(anyObject, error);
    return shown(done, error);
}

bool setupMetaCreationOptions(metaTreePtrT anyObject, const mzComStringC& appName,
                              mzComPtrT<mzIException>& exp) {
    return tracedSetup("setupMetaCreationOptions(anyObject,appName,exp)", anyObject, &appName, exp);
}

bool setupMetaCreationOptions(metaTreePtrT anyObject, const mzComStringC& appName) {
    mzComPtrT<mzIException> error;
    const bool done = setupMetaCreationOptions(anyObject, appName, error);
    return shown(done, error);
}

} // namespace KivoCadXchg
