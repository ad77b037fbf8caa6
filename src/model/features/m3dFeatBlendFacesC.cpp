// m3dFeatBlendFacesC: its registration as the class of "BLENDFACES" nodes (see
// m3dFeatBlendFacesC.h).

#include "model/features/m3dFeatBlendFacesC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatBlendFacesC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
