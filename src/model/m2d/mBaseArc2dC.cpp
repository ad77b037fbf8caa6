// mBaseArc2dC: its registration as the class of "ARC" nodes (see mBaseArc2dC.h).

#include "model/m2d/mBaseArc2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseArc2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
