// The catalogue link's process-wide values.

#include "link/linkState.h"

#include "link/frameworkAccess.h"

namespace KivoCadComm {

// Keeps the link's application object, name and registered flag as function-local statics, made on
// first use and handed out by reference, so readers and writers share one value. The remaining
// functions return values instead; getFrameworkDispatch asks the framework anew on each call, and
// only once the registered flag is set.
mzComApiPtrT<mzIDispatchC>& linkApplicationObject() {
    static mzComApiPtrT<mzIDispatchC> holder;
    return holder;
}

std::string& linkApplicationName() {
    static std::string name;
    return name;
}

bool& linkApplicationRegistered() {
    static bool registered = false;
    return registered;
}

mzComStringC currentApplicationName() {
    const std::string& name = linkApplicationName();
    return mzComStringC(name.c_str(), static_cast<int32_t>(name.size()));
}

mzIDispatchC getApplicationDispatch() {
    return linkApplicationObject();
}

mzIDispatchC getFrameworkDispatch() {
    if (!linkApplicationRegistered()) {
        return mzIDispatchC();
    }
    const frameworkAccessC access;
    if (!access.isValid()) {
        return mzIDispatchC();
    }
    mzComPtrT<mzIUnknown> object;
    (void)access.framework()->getFrameworkObject(&object);
    return mzIDispatchC(object);
}

} // namespace KivoCadComm
