// metaObjectRefC: its registration in the custom-storage family (see metaObjectRefC.h).

#include "model/meta/metaObjectRefC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kRegisteredAsRecord = metaObjectInterfaceHelperC<
    metaObjectRefC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();

} // namespace
