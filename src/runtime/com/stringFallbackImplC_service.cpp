// The string service getter: binds the core library's service by the getter protocol, and
// builds the local string service when the core library does not export one.

#include "runtime/com/stringFallbackImplC.h"

#include "runtime/base/KivoStartupLoader.h"

#include "os/osModule.h"

namespace {

// Filled once per process; the service (core library's or local) is never released.
coreServiceT<mzIStringService> g_stringService(u"KivoCore", "getStringService");

} // namespace

mzIStringService* getStringService() {
    return g_stringService.get(&stringFallbackImplC::createReferenced);
}

bool isStringServiceBound() {
    return g_stringService.bound() != nullptr;
}

mzIStringService* stringFallbackImplC::createReferenced() {
    auto* service = new stringFallbackImplC;
    // The process's service is never released (see g_stringService).
    osKeepForProcessLife(service);
    mzIStringService* interface = service;
    interface->AddRef();
    return interface;
}
