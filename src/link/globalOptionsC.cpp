// Global options read from the catalogue's configuration service.

#include "link/globalOptionsC.h"

#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

// Opens the configuration object of one application and reads values and lists from it by
// late-bound calls. getGlobalOptions fetches the service, asks it for a configuration and opens
// that with or without a name; the reader it returns then serves getOption, getOptionArray and
// getOptionKeys, the two list readers sharing readOptionList. Each read holds a contextC for its
// own extent, and a failed call is shown and turned into a fallback instead of being passed to the
// caller.
globalOptionsC getGlobalOptions(const mzComStringC& applicationName) {
    MZ_TRACE_FRAME(u"getGlobalOptions appname'" + applicationName + u"'");
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    const mzIDispatchC service = mzIDispatchC::getObject("iface.configservice", 0);
    if (!service.isValid()) {
        MZ_LOG_ERROR("failed to retrieve iface.configservice");
        return globalOptionsC();
    }
    mzIDispatchC configuration;
    if (invoke(service, mzComStringC(u"GetConfig"), kDispatchMethod, &configuration) != 0) {
        (void)displayLastInvokeException();
        configuration.reset();
    }
    mzComVariantC ignored;
    const int32_t opened =
        applicationName.length() > 0
            ? invoke(configuration, mzComStringC(u"OpenWithConfigName"), kDispatchMethod, &ignored,
                     applicationName)
            : invoke(configuration, mzComStringC(u"Open"), kDispatchMethod, &ignored);
    // A failed open is shown, but the configuration is returned all the same, so a valid reader
    // does not prove that the open succeeded.
    if (opened != 0) {
        (void)displayLastInvokeException();
    }
    return globalOptionsC(configuration);
}

mzComVariantC globalOptionsC::getOption(const mzComStringC& section, const mzComStringC& key,
                                        const mzComVariantC& defaultValue) const {
    MZ_LOG_TRACE(u"getGlobalOption:" + section + u"," + key);
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    mzComVariantC value;
    // The qualified name picks the namespace's free function even if the class has a member called
    // invoke.
    if (KivoCadComm::invoke(*this, mzComStringC(u"GetGlobalOption"), kDispatchMethod, &value,
                            section, key) != 0) {
        (void)displayLastInvokeException();
    } else if (!value.isEmpty()) {
        MZ_LOG_TRACE("return config Value");
        return value;
    }
    MZ_LOG_TRACE("return default");
    return defaultValue;
}

namespace {

// The caller's line is only traced; method names the call to make. A failed call and a list
// without entries both come back as an empty array.
mzComVariantArrayC readOptionList(const mzIDispatchC& configuration, const mzComStringC& line,
                                  const char16_t* method, const mzComStringC& section,
                                  const mzComStringC& key) {
    MZ_LOG_TRACE(line);
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    mzComVariantC value;
    if (invoke(configuration, mzComStringC(method), kDispatchMethod, &value, section, key) != 0) {
        (void)displayLastInvokeException();
    } else {
        // This must come before the array test, which looks at the variant itself and not at an
        // object inside it.
        if (isDispatch(value)) {
            value = mzIDispatchC::defaultValue(variantToDispatchC(value));
        }
        mzComVariantArrayC array;
        // An answer that is no array, or one that getArray cannot give, ends in the empty array
        // below without a message shown.
        if (value.isArray() && value.getArray(&array) == 0) {
            MZ_LOG_TRACE("return config Array");
            return array;
        }
    }
    MZ_LOG_TRACE("return empty Array");
    return mzComVariantArrayC();
}

} // namespace

mzComVariantArrayC globalOptionsC::getOptionArray(const mzComStringC& section,
                                                  const mzComStringC& key) const {
    return readOptionList(*this, u"getGlobalOptionArray:" + section + u"," + key,
                          u"GetGlobalOptionArray", section, key);
}

mzComVariantArrayC globalOptionsC::getOptionKeys(const mzComStringC& section,
                                                 const mzComStringC& key) const {
    return readOptionList(*this, u"getOptionKeys:" + section + u"," + key, u"GetGlobalOptionKeys",
                          section, key);
}

} // namespace KivoCadComm
