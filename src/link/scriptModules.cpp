// Script expressions, script modules and static texts.

#include "link/scriptModules.h"

#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

int32_t evalVBSExpression(const mzComStringC& expression, mzComVariantC* result) {
    MZ_TRACE_FRAME("evalVBSExpression");
    const mzIDispatchC service = mzIDispatchC::getObject("iface.commservice", 0);
    if (!service.isValid()) {
        return 0;
    }
    // The answer is collected in a local and copied out only after status 0, which keeps the
    // caller's *result intact on failure. Reading into a variant cannot fail, so a non-zero status
    // comes from the call itself.
    mzComVariantC value;
    if (invoke(service, mzComStringC(u"EvalVBSExpression"), kDispatchMethod, &value, expression) !=
        0) {
        (void)displayLastInvokeException();
        return 0;
    }
    *result = value;
    return 1;
}

namespace {

// Shared by getVBSModule and loadVBSModule. The name is wrapped in a variant to pick the key form
// of invokeItem, not the one by position. invokeItem returns a reference to the local module,
// which therefore has to live until the conversion to an object is done.
mzIDispatchC moduleOf(const mzIDispatchC& manager, const mzComStringC& name) {
    const mzIDispatchC modules = variantToDispatchC(manager.getProperty(mzComStringC(u"Modules")));
    mzComVariantC module;
    return variantToDispatchC(invokeItem(modules, module, mzComVariantC(name)));
}

} // namespace

mzIDispatchC getVBSModule(const mzComStringC& name) {
    MZ_TRACE_FRAME("getVBSModule");
    const mzIDispatchC manager = mzIDispatchC::createObject("qtrtools.scriptmanager");
    if (!manager.isValid()) {
        return mzIDispatchC();
    }
    mzIDispatchC module = moduleOf(manager, name);
    MZ_LOG_TRACE("Checkpoint");
    return module;
}

mzIDispatchC loadVBSModule(const mzComStringC& source, const mzComStringC& name) {
    MZ_TRACE_FRAME(u"loadVBSModule:" + source + u"," + name);
    MZ_LOG_APICTXENTRY();
    const contextC scope(getLocalContext());
    const mzIDispatchC manager = mzIDispatchC::createObject("qtrtools.scriptmanager");
    if (!manager.isValid()) {
        return mzIDispatchC();
    }
    MZ_LOG_TRACE("Checkpoint");
    const mzIDispatchC modules = variantToDispatchC(manager.getProperty(mzComStringC(u"Modules")));
    mzComVariantC loaded;
    (void)invoke(modules, mzComStringC(u"Load"), kDispatchMethod, &loaded, source, name);
    // The status of "Load" is dropped above, so this test looks at the answer alone. invoke writes
    // loaded only on success; after a failed call it is still as constructed.
    if (loaded == mzComVariantC(static_cast<int32_t>(0))) {
        return mzIDispatchC();
    }
    MZ_LOG_TRACE("Checkpoint");
    // The answer of "Load" is only tested, not used as the module. The object comes from a look-up
    // by name, on the same manager that did the loading.
    return moduleOf(manager, name);
}

mzComStringC translateStaticResourceText(const char* message) {
    return mzComStringC::fromUtf8(message).translate(mzComStringC(u"RurEvoZurido_md"));
}

} // namespace KivoCadComm
