// The framework calls of the application object base: the framework's event and service loops
// and its count of external connections, reached only while the application is registered.

#include "link/cadApplicationProxyC.h"

#include "link/linkState.h"
#include "link/typedCalls.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadComm {

namespace {

uint32_t runLoop(const char16_t* method) {
    const mzIDispatchC framework = getFrameworkDispatch();
    if (!framework.isValid()) {
        return 1;
    }
    mzComVariantC ignored;
    (void)invokeNoArgs(framework, ignored, mzComStringC(method));
    return 0;
}

} // namespace

uint32_t cadApplicationProxyC::eventLoop() {
    MZ_LOG_TRACE("eventLoop");
    return runLoop(u"EventLoop");
}

uint32_t cadApplicationProxyC::serviceLoop() {
    MZ_LOG_TRACE("serviceLoop");
    return runLoop(u"ServiceLoop");
}

uint32_t cadApplicationProxyC::getExternalConnectionCount(int32_t* count) {
    MZ_LOG_TRACE("getExternalConnectionCount");
    const mzIDispatchC framework = getFrameworkDispatch();
    if (!framework.isValid()) {
        return 1;
    }
    int32_t connections = 0;
    if (framework.getProperty(mzComStringC(u"externalConnectionCount")).toInt(&connections) != 0) {
        connections = 0;
    }
    *count = connections;
    MZ_LOG_TRACE(u"Connections:" + mzComStringC::number(connections));
    return 0;
}

} // namespace KivoCadComm
