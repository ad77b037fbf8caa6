// mBaseCircle2dC: its registration as the class of "CIRCLE" nodes (see mBaseCircle2dC.h).

#include "model/m2d/mBaseCircle2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseCircle2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
