// The test plug-in's script class and its registrar (a static object of the test plug-in:
// the product library itself makes its registrars from its load entry).

#include "threadProbeC.h"

#include "runtime/com/proxyAutoRegisterT.h"
#include "runtime/com/proxyMethodStubT.h"

#include "os/osThread.h"

int32_t threadProbeC::where() {
    return static_cast<int32_t>(osCurrentThreadId());
}

const proxyClassInfo* threadProbeC::staticClassInfo() {
    using C = threadProbeC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::where> ("Where"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("threadProbeC", proxyParents<proxyObjectC>(), kMethods, "Test.ThreadProbe",
                         0, &proxyCreatorOf<threadProbeC>);
    return &record;
}

namespace {

const proxyAutoRegisterT<threadProbeC> g_threadProbeRegistrar;

} // namespace
