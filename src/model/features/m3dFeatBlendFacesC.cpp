// m3dFeatBlendFacesC: its registration as the class of "BLENDFACES" nodes (see
// m3dFeatBlendFacesC.h).

#include "model/features/m3dFeatBlendFacesC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendFacesC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendFacesC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatBlendFacesC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
