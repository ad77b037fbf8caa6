// m2dTextC: its registration as the class of "TEXT" nodes (see m2dTextC.h).

#include "model/m2d/m2dTextC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<m2dTextC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
