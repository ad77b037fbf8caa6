// mBaseLine2dC: its registration as the class of "LINE" nodes (see mBaseLine2dC.h).

#include "model/m2d/mBaseLine2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMBaseShape2dC =
    metaObjectInterfaceHelperC<mBaseLine2dC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

} // namespace
