// The environment and resolver services of the core library: environment objects (offered to
// the plug-in, which does not use them) and the expansion of environment references in texts.
#pragma once

#include <cstdint>

#include "kivocore/mzIStringService.h"
#include "kivocore/mzIUnknown.h"

/// An environment object of the environment service, 0 for none.
typedef uint64_t mzEnvHandle;

/// The environment service, identity "mzIEnvService". Every operation returns 0 on success and
/// answers through its last argument. Only making and freeing objects has a fixed meaning.
struct mzIEnvService : mzIUnknown {
    /// A new environment object; the argument has no fixed meaning.
    virtual uint32_t create(uint64_t argument, mzEnvHandle* out) = 0;
    /// Frees the object.
    virtual uint32_t release(mzEnvHandle environment) = 0;
    /// A question with two 64-bit arguments (the second the answer's cell); no fixed meaning.
    virtual uint32_t reservedQuery5(mzEnvHandle environment, uint64_t argument, uint64_t* out) = 0;
    /// A yes/no question; no fixed meaning.
    virtual uint32_t reservedQuery6(mzEnvHandle environment, uint8_t flag, uint32_t value,
                                    uint8_t* out) = 0;

protected:
    ~mzIEnvService() = default;
};

/// Selection flags of mzIResolverService::resolve, the variable sources it may consult; the
/// plug-in's file utilities pass 63.
inline constexpr uint32_t kResolveAllSources = 63;

/// The resolver service, identity "mzIResolverService".
struct mzIResolverService : mzIUnknown {
    /// The input with its environment references ("%NAME%", "$NAME", "$(NAME)", "${NAME}")
    /// replaced by their values; references without a value stay. The result cell receives a
    /// new text of the string service.
    virtual uint32_t resolve(mzStringHandle input, mzStringHandle* result, uint32_t flags) = 0;
    /// Two operations with an address and a 64-bit value whose meaning is the core library's.
    virtual uint32_t reserved4(const void* address, uint64_t value) = 0;
    virtual uint32_t reserved5(const void* address, uint64_t value) = 0;

protected:
    ~mzIResolverService() = default;
};

/// The exported getters: each stores one counted reference to its service in *cell.
typedef void (*getEnvServiceFn)(mzIEnvService** cell);
typedef void (*getResolverServiceFn)(mzIResolverService** cell);
