// Class records of script classes: the record built from its fields with the identity cast.

#include "runtime/com/proxyClassInfo.h"

#include "runtime/com/mzComModuleCalls.h"

proxyClassInfo proxyClassRecord(const char* className, const proxyClassInfo* const* parents,
                                const proxyMethodEntry* methods, const char* alias, uint32_t flags,
                                proxyCreatorFn creator) {
    return {className, &identityCast, parents, methods, alias, flags, creator};
}
