// mBaseEllipseArc2dC: its registration as the class of "ELLIPSEARC" nodes (see
// mBaseEllipseArc2dC.h).

#include "model/m2d/mBaseEllipseArc2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseEllipseArc2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
