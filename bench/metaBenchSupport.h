// Helpers of the meta object core's benchmarks: binding the tree service of the build's
// product folder, and texts from UTF-8.
#pragma once

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace metaBenchSupport {

// Points the plug-in's binder at the build's product folder before the first tree operation;
// false when the tree service cannot be bound from there.
inline bool serviceIsBound() {
    static const bool isBound = [] {
        ::setenv("QUENTAR", VORMNX_QUENTAR_DIR, 0);
        ::setenv("QUENTAR_NOSTARTENV", "1", 0);
        return getMetaTreeApi() != nullptr;
    }();
    return isBound;
}

inline mzComStringC text(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

} // namespace metaBenchSupport
