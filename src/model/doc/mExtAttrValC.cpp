// mExtAttrValC: its registration as the class of "EXTATTRVAL" nodes (see mExtAttrValC.h).

#include "model/doc/mExtAttrValC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMExtAttrBaseC =
    metaObjectInterfaceHelperC<mExtAttrValC, mExtAttrBaseC>::registerHelper<mExtAttrBaseC>();

} // namespace
