// mBasePoint2dC: its registration as the class of "SPOINT" nodes (see mBasePoint2dC.h).

#include "model/m2d/mBasePoint2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBasePoint2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
