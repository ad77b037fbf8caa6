// m3dFeatBlendC: its registrations as the class of "BLEND" nodes (see m3dFeatBlendC.h).

#include "model/features/m3dFeatBlendC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendC>);
}

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dFeatBlendC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatBlendC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
