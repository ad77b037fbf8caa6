// The failure of the root template's operations that are not built yet.

#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies {

void throwRootOperationNotBuilt(const char* operation) {
    const mzComStringC text = mzComStringC("Not built: ") + operation;
    MZ_LOG_ERROR(text);
    // As a hook's error reaches the script through the invokers: the execute error.
    throwExecuteError(text, mzComStringC(u"Proxies"), -1);
}

} // namespace KivoCadProxies
