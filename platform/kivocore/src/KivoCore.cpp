// The exported getters of the core library: each stores one counted reference to its service
// in the caller's interface-pointer cell. A further service is one more source file and one
// more row here.

#include "internal/kivoStringService.h"

#define KIVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <class I> void handOut(I** cell, I* service) {
    if (cell == nullptr) {
        return;
    }
    service->AddRef();
    *cell = service;
}

} // namespace

// One row per service: the exported symbol, its interface and the object that serves it.
#define KIVO_SERVICE_GETTER(symbol, Interface, service)                                            \
    KIVO_EXPORT void symbol(Interface** cell) {                                                    \
        handOut(cell, service());                                                                  \
    }

// clang-format off
KIVO_SERVICE_GETTER(getStringService, mzIStringService, kivoStringService)
// clang-format on
