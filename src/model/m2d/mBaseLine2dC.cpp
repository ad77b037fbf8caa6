// mBaseLine2dC: its registration as the class of "LINE" nodes (see mBaseLine2dC.h).

#include "model/m2d/mBaseLine2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, mBaseLine2dC, mBaseShape2dC, mBaseShape2dC);

} // namespace
