// The lookup of the session's active scripting root.
#include "proxies/getActiveScriptingRoot.h"

ProxyPtrT<KivoCadProxies::cadScriptingRootC> getActiveScriptingRoot() {
    return KivoCadProxies::wrapScriptingRoot(
        KivoCadProxies::getRunningScriptObject(mzComStringC(u"iface.ugnx")));
}
