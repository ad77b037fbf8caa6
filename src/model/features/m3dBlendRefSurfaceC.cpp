// m3dBlendRefSurfaceC: its registration as the class of "BLENDSURREF" nodes (see
// m3dBlendRefSurfaceC.h).

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dBlendRefSurfaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dBlendRefSurfaceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dBlendRefSurfaceC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
