// mExtAttrStrC: its registration as the class of "EXTATTRSTR" nodes (see mExtAttrStrC.h).

#include "model/doc/mExtAttrStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMExtAttrBaseC =
    metaObjectInterfaceHelperC<mExtAttrStrC, mExtAttrBaseC>::registerHelper<mExtAttrBaseC>();

} // namespace
