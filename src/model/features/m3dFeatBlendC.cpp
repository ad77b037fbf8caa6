// m3dFeatBlendC: its registrations as the class of "BLEND" nodes (see m3dFeatBlendC.h).

#include "model/features/m3dFeatBlendC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dFeatBlendC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dFeatBlendC>);
}

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dFeatBlendC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatBlendC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
