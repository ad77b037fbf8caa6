// m3dFeatBlendFacesIntersectionC: its registration as the class of "BLENDFACESINTER" nodes (see
// m3dFeatBlendFacesIntersectionC.h).

#include "model/features/m3dFeatBlendFacesIntersectionC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesIntersectionC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesIntersectionC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatBlendFacesIntersectionC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
