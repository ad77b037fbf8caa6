// The environment value of the core library's environment service, and the resolver
// service, which expands environment references in texts.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIEnvService.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIEnvService> { static constexpr mzIIDS iid{"mzIEnvService"}; };
template <> struct mzIIDSTraitT<mzIResolverService> {
    static constexpr mzIIDS iid{"mzIResolverService"};
};

/// The services of the process, bound on first use (any thread, once). Neither has a local
/// replacement: when the core library lacks the getter the fatal start-up message ("Error
/// Load Service:getEnvService", "Error Load Service:getResolverService") is shown once and
/// the answer is null; the operations below then fail as they say.
mzIEnvService* getEnvService();
mzIResolverService* getResolverService();

/// The input with its environment references expanded by the resolver service from the
/// variable sources the flags select (kResolveAllSources: 63). Without the service: a text
/// without handle (the empty text).
mzComStringC resolveReferences(const mzComStringC& input, uint32_t flags);
/// The resolver's second and third own operations, whose meaning is the core library's: the
/// operation's result, 1 without the service.
uint32_t resolverOperation4(const void* address, uint64_t value);
uint32_t resolverOperation5(const void* address, uint64_t value);

/// An environment object of the environment service, freed by the destructor. Owns its
/// handle; not copyable; one thread at a time. (The plug-in offers it but does not use it.)
class mzComEnvC {
public:
    explicit mzComEnvC(uint64_t argument = 0);
    mzComEnvC(const mzComEnvC&) = delete;
    mzComEnvC& operator=(const mzComEnvC&) = delete;
    ~mzComEnvC();

    /// The service's 64-bit answer to the question with the argument; 0 when it gives none.
    uint64_t query(uint64_t argument) const;
    /// The service's yes/no answer; false when it gives none.
    bool ask(uint8_t flag, uint32_t value) const;

    mzEnvHandle handle() const { return m_handle; }

private:
    mzEnvHandle m_handle = 0;
};
