// mBaseEllipseArc2dC: its registration as the class of "ELLIPSEARC" nodes (see
// mBaseEllipseArc2dC.h).

#include "model/m2d/mBaseEllipseArc2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseEllipseArc2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
