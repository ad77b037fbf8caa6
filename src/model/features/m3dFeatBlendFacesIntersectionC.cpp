// m3dFeatBlendFacesIntersectionC: its registration as the class of "BLENDFACESINTER" nodes (see
// m3dFeatBlendFacesIntersectionC.h).

#include "model/features/m3dFeatBlendFacesIntersectionC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesIntersectionC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesIntersectionC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatBlendFacesIntersectionC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
