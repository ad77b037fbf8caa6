// metaObjectCRCC: its registration in the custom-storage family (see metaObjectCRCC.h).

#include "model/meta/metaObjectCRCC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kRegisteredAsRecord = metaObjectInterfaceHelperC<
    metaObjectCRCC, metaObjectCustomStorageC>::registerHelper<metaObjectCustomStorageC>();

} // namespace
