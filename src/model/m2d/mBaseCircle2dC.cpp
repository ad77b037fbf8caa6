// mBaseCircle2dC: its registration as the class of "CIRCLE" nodes (see mBaseCircle2dC.h).

#include "model/m2d/mBaseCircle2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseCircle2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
