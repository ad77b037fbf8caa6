// The 3D build driver's entry as the conversion calls it.

#include "host/buildCall.h"

#include "runtime/com/mzLogChannel.h"

int32_t buildNeutralDocument(metaTreePtrT /*node*/) {
    MZ_LOG_INFO("The 3D build driver is not built; no part is made");
    return 0;
}
