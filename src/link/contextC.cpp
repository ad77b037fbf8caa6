// Catalogue contexts and their scope.

#include "link/contextC.h"

#include "link/linkState.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

namespace {

// A method call on the context whose result is not read; a failure is shown.
void callContext(const mzIDispatchC& context, const char16_t* method,
                 const mzComVariantArrayC& arguments = mzComVariantArrayC()) {
    mzComVariantC result;
    if (mzIDispatchC::invokeByName(context, mzComStringC(method), kDispatchMethod, arguments,
                                   result) != 0) {
        (void)displayLastInvokeException();
    }
}

} // namespace

// Adds the variable before returning, so the application object is known to the context by the
// time a contextC activates it.
mzComApiPtrT<mzIDispatchC> getLocalContext() {
    MZ_TRACE_FRAME("getLocalContext");
    const mzIDispatchC service = mzIDispatchC::getObject("iface.contextservice", 0);
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.contextservice");
        return mzComApiPtrT<mzIDispatchC>();
    }
    mzIDispatchC context;
    if (invoke(service, mzComStringC(u"CreateContext"), kDispatchMethod, &context) != 0) {
        (void)displayLastInvokeException();
        // Makes sure that a failed call returns an empty holder. The AddVariable below is still
        // tried on it, and its failure is shown as well.
        context.reset();
    }
    mzComVariantArrayC arguments;
    // Order matters: the name comes first, then the value.
    packArgument(arguments, mzComStringC(u"UserApp"));
    packArgument(arguments, static_cast<const mzIDispatchC&>(getApplicationDispatch()));
    callContext(context, u"AddVariable", arguments);
    return mzComApiPtrT<mzIDispatchC>(context);
}

contextC::contextC() : mzComApiPtrT<mzIDispatchC>(getLocalContext()) {
    activate();
}

contextC::contextC(const mzIDispatchC& context) : mzComApiPtrT<mzIDispatchC>(context) {
    activate();
}

// A defaulted copy would share the context without activating it, though its destructor would
// still deactivate: one activation against two deactivations. Calling activate here keeps the two
// balanced.
contextC::contextC(const contextC& other) : mzComApiPtrT<mzIDispatchC>(other) {
    activate();
}

// The call is made while the base still holds the context; the base destructor releases it
// afterwards.
contextC::~contextC() {
    deactivate();
}

void contextC::activate() {
    callContext(*this, u"activate");
}

// No state is kept about earlier calls, so calling this by hand does not stop the destructor from
// sending "Deactivate" again.
void contextC::deactivate() {
    callContext(*this, u"Deactivate");
}

void contextC::addVariable(const mzComStringC& name, const mzComVariantC& value) {
    mzComVariantArrayC arguments;
    packArgument(arguments, name);
    packArgument(arguments, value);
    callContext(*this, u"AddVariable", arguments);
}

} // namespace KivoCadComm
