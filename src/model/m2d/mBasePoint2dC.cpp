// mBasePoint2dC: its registration as the class of "SPOINT" nodes (see mBasePoint2dC.h).

#include "model/m2d/mBasePoint2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBasePoint2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
