// m3dCenterLineC: its registration as the class of "CENTER" nodes (see m3dCenterLineC.h).

#include "model/features/m3dCenterLineC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the shape part, the one of its three metaObjectC parts that the 2D
// shape callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dCenterLineCInMBaseShape2dC, m3dCenterLineC, mBaseShape2dC,
                       mBaseShape2dC);

} // namespace
