// mBaseEllipse2dC: its registration as the class of "ELLIPSE" nodes (see mBaseEllipse2dC.h).

#include "model/m2d/mBaseEllipse2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseEllipse2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
