// mBaseArc2dC: its registration as the class of "ARC" nodes (see mBaseArc2dC.h).

#include "model/m2d/mBaseArc2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseArc2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
