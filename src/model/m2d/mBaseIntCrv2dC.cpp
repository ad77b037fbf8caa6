// mBaseIntCrv2dC: its registration as the class of "ICRV2D" nodes (see mBaseIntCrv2dC.h).

#include "model/m2d/mBaseIntCrv2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseIntCrv2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
