// The registrar of a script class: a static observer that registers the class's record with
// the proxy factory when the component server starts.
#pragma once

#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/proxyFactoryC.h"

#include <cstdint>

/// One static instance per script class X (X::staticClassInfo() gives its record). At load it
/// only links itself into the module's observer list (priority 80, after the factory's own
/// start); each server start registers X's record (registering twice is harmless); a server
/// stop does nothing. Made while the server already runs, it registers at once. Destruction
/// unlinks it.
template <class X> class proxyAutoRegisterT final : public mzComServerStateEventC {
public:
    static constexpr int32_t kPriority = 80;

    proxyAutoRegisterT() : mzComServerStateEventC(kPriority) { notifyIfRunning(); }

    uint32_t serverInit() override {
        proxyFactoryC::instance()->registerClass(X::staticClassInfo());
        return 0;
    }
    uint32_t serverDone() override { return 0; }
};
