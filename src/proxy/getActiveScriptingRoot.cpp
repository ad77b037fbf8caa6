// The lookup of the session's active scripting root.
#include "proxy/getActiveScriptingRoot.h"

mzIDispatchC getActiveScriptingRoot() {
    return mzIDispatchC::getObject("iface.ugnx", 0);
}
