// mBaseIntCrv2dC: its registration as the class of "ICRV2D" nodes (see mBaseIntCrv2dC.h).

#include "model/m2d/mBaseIntCrv2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseIntCrv2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
