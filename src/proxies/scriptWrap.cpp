// The type question of model-object wraps.

#include "proxies/scriptWrap.h"

namespace KivoCadProxies {

mzComStringC scriptObjectType(const mzIDispatchC& script) {
    mzComStringC type;
    if (KivoCadComm::invoke(script, mzComStringC(u"GetObjectType"), kDispatchMethod, &type) != 0) {
        // wrapAsModelObject compares this empty text with the interface's class name, so a failed
        // call ends there as "Unknown Dispatch Type", not as the script's error.
        return mzComStringC();
    }
    return type;
}

void throwUnknownDispatchType() {
    throw cadExceptionC(mzComStringC(u"Unknown Dispatch Type"));
}

} // namespace KivoCadProxies
