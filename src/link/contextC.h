// Catalogue contexts: a fresh context of the catalogue's context service that knows the calling
// application, and the scope that keeps a context active for the duration of a call.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadComm {

/// A new catalogue context, not yet active, to which "AddVariable"("UserApp", the application
/// object) was given. Empty when there is no "iface.contextservice" (logged at 40000) or its
/// "CreateContext" failed or gave no object (shown). Dropping it deactivates nothing.
mzComApiPtrT<mzIDispatchC> getLocalContext();

/// The scope: a server-bound holder of one context that calls "activate" when it is made and
/// "Deactivate" when it is destroyed, also when left by an exception. A copy activates the
/// same context once more and deactivates it once more. A failed call is shown with
/// displayLastInvokeException and the scope goes on (an empty scope's calls fail so).
class contextC : public mzComApiPtrT<mzIDispatchC> {
public:
    /// Holds the context of getLocalContext and activates it.
    contextC();
    /// Holds context (e.g. the value of getLocalContext) and activates it.
    explicit contextC(const mzIDispatchC& context);
    contextC(const contextC& other);
    contextC& operator=(const contextC&) = delete;
    ~contextC() override;

    void activate();
    void deactivate();
    /// "AddVariable"(name, value) on the held context.
    void addVariable(const mzComStringC& name, const mzComVariantC& value);
};

} // namespace KivoCadComm
