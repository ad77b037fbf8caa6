// The exported getters of the core library: each stores one counted reference to its service
// in the caller's interface-pointer cell. A further service is one more source file and one
// more row here.

#include "internal/kivoDataStreamService.h"
#include "internal/kivoEngine.h"
#include "internal/kivoEnvService.h"
#include "internal/kivoFileService.h"
#include "internal/kivoLogService.h"
#include "internal/kivoPathService.h"
#include "internal/kivoStringService.h"
#include "internal/kivoVariantService.h"
#include "kivocore/kivoTestControls.h"

#include <atomic>
#include <cstring>

#define KIVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <class I> void handOut(I** cell, I* service) {
    if (cell == nullptr) {
        return;
    }
    service->AddRef();
    *cell = service;
}

// How often a getter was called (test control kivoTestGetterCalls). The counters link
// themselves into one list while the library loads, before any getter can be called.
struct getterCountS {
    getterCountS(const char* name) : symbol(name), next(s_first) { s_first = this; }

    const char* symbol;
    std::atomic<uint64_t> calls{0};
    getterCountS* next;
    static inline getterCountS* s_first = nullptr;
};

} // namespace

// One row per service: the exported symbol, its interface and the object that serves it.
#define KIVO_SERVICE_GETTER(symbol, Interface, service)                                            \
    namespace {                                                                                    \
    getterCountS g_count_##symbol(#symbol);                                                        \
    }                                                                                              \
    KIVO_EXPORT void symbol(Interface** cell) {                                                    \
        ++g_count_##symbol.calls;                                                                  \
        handOut(cell, service());                                                                  \
    }

// clang-format off
KIVO_SERVICE_GETTER(getStringService,       mzIStringService,       kivoStringService)
KIVO_SERVICE_GETTER(getPathService,         mzIPathService,         kivoPathService)
KIVO_SERVICE_GETTER(getFileService,         mzIFileService,         kivoFileService)
KIVO_SERVICE_GETTER(getTextStreamService,   mzITextStreamService,   kivoTextStreamService)
KIVO_SERVICE_GETTER(getEnvService,          mzIEnvService,          kivoEnvService)
KIVO_SERVICE_GETTER(getResolverService,     mzIResolverService,     kivoResolverService)
KIVO_SERVICE_GETTER(getLogService,          mzILogService,          kivoLogService)
KIVO_SERVICE_GETTER(getVariantService,      mzIVariantService,      kivoVariantService)
KIVO_SERVICE_GETTER(getVariantArrayService, mzIVariantArrayService, kivoVariantArrayService)
KIVO_SERVICE_GETTER(getBinaryService,       mzIBinaryService,       kivoBinaryService)
KIVO_SERVICE_GETTER(getDataStreamService,   mzIDataStreamService,   kivoDataStreamService)
// clang-format on

KIVO_EXPORT uint64_t kivoTestGetterCalls(const char* symbol) {
    for (const getterCountS* count = getterCountS::s_first; count != nullptr; count = count->next) {
        if (symbol != nullptr && std::strcmp(count->symbol, symbol) == 0) {
            return count->calls.load();
        }
    }
    return 0;
}

// The remoting engine's getter answers whether the engine could be had.
KIVO_EXPORT uint32_t mzComGetEngineRemote(mzComCellS* out) {
    return kivoGetEngine(out);
}
