// The reader of the catalogue's global options of one application: one value (or list) at a
// time, each read inside a context scope of its own.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadComm {

/// A server-bound holder of the configuration object of one application (empty when it could
/// not be had; it also empties when the component server stops). Copies share the object.
/// Reads never throw for a missing service: a failed call is shown and gives the default.
class globalOptionsC : public mzComApiPtrT<mzIDispatchC> {
public:
    globalOptionsC() = default;
    explicit globalOptionsC(const mzIDispatchC& configuration)
        : mzComApiPtrT<mzIDispatchC>(configuration) {}

    /// "GetGlobalOption"(section, key): a value of any kind but empty is returned unchanged
    /// ("return config Value"); an empty value or a failed call (shown) gives a copy of
    /// defaultValue ("return default").
    mzComVariantC getOption(const mzComStringC& section, const mzComStringC& key,
                            const mzComVariantC& defaultValue) const;
    /// "GetGlobalOptionArray" and "GetGlobalOptionKeys"(section, key): the array the catalogue
    /// answers (a wrapper object replaced by its default value first), else an empty array.
    mzComVariantArrayC getOptionArray(const mzComStringC& section, const mzComStringC& key) const;
    mzComVariantArrayC getOptionKeys(const mzComStringC& section, const mzComStringC& key) const;
};

/// The configuration of the application, opened with "OpenWithConfigName"(name), or "Open"()
/// for the empty name. Without "iface.configservice" an empty reader (logged at 40000).
globalOptionsC getGlobalOptions(const mzComStringC& applicationName);

} // namespace KivoCadComm
