// m3dBlendRefSurfaceC: its registration as the class of "BLENDSURREF" nodes (see
// m3dBlendRefSurfaceC.h).

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dBlendRefSurfaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dBlendRefSurfaceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dBlendRefSurfaceC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
