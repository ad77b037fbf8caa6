// mzComEnvC and the resolver service's wrappers: each one call of its service.

#include "runtime/com/mzComEnvC.h"

#include "runtime/base/KivoStartupLoader.h"

namespace {

coreServiceT<mzIEnvService> g_envService(u"KivoCore", "getEnvService");
coreServiceT<mzIResolverService> g_resolverService(u"KivoCore", "getResolverService");

} // namespace

mzIEnvService* getEnvService() {
    return g_envService.get();
}

mzIResolverService* getResolverService() {
    return g_resolverService.get();
}

mzComStringC resolveReferences(const mzComStringC& input, uint32_t flags) {
    // Starts as no handle, and the code of resolve is ignored, so a failure that writes nothing
    // gives the empty text, not the unexpanded input.
    mzStringHandle result = 0;
    if (mzIResolverService* service = getResolverService()) {
        (void)service->resolve(input.handle(), &result, flags);
    }
    // The handle passes to the returned text, so it is not freed here.
    return mzComStringC::adoptHandle(result);
}

uint32_t resolverOperation4(const void* address, uint64_t value) {
    mzIResolverService* service = getResolverService();
    return service != nullptr ? service->reserved4(address, value) : 1;
}

uint32_t resolverOperation5(const void* address, uint64_t value) {
    mzIResolverService* service = getResolverService();
    return service != nullptr ? service->reserved5(address, value) : 1;
}

// A failed creation is not reported: if nothing was written, m_handle keeps its 0, and then query
// answers 0, ask answers false and the destructor releases nothing. handle() shows the difference.
mzComEnvC::mzComEnvC(uint64_t argument) {
    if (mzIEnvService* service = getEnvService()) {
        (void)service->create(argument, &m_handle);
    }
}

mzComEnvC::~mzComEnvC() {
    if (m_handle == 0) {
        return;
    }
    if (mzIEnvService* service = getEnvService()) {
        (void)service->release(m_handle);
    }
    m_handle = 0;
}

uint64_t mzComEnvC::query(uint64_t argument) const {
    mzIEnvService* service = getEnvService();
    uint64_t answer = 0;
    // An answer of 0 may be real or mean no service, no object or a failed query.
    if (service != nullptr && m_handle != 0) {
        (void)service->reservedQuery5(m_handle, argument, &answer);
    }
    return answer;
}

bool mzComEnvC::ask(uint8_t flag, uint32_t value) const {
    mzIEnvService* service = getEnvService();
    uint8_t answer = 0;
    if (service != nullptr && m_handle != 0) {
        (void)service->reservedQuery6(m_handle, flag, value, &answer);
    }
    // The service writes a byte: 1 and 2 alike count as yes, 0 as no.
    return answer != 0;
}
