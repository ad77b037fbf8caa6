// m2dTextC: its registration as the class of "TEXT" nodes (see m2dTextC.h).

#include "model/m2d/m2dTextC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMBaseShape2dC, m2dTextC, mBaseShape2dC, mBaseShape2dC);

} // namespace
