// mBaseEllipse2dC: its registration as the class of "ELLIPSE" nodes (see mBaseEllipse2dC.h).

#include "model/m2d/mBaseEllipse2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseEllipse2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
