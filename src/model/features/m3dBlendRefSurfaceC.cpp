// m3dBlendRefSurfaceC: the scale and transform of a blend's reference face, and its registration
// as the class of "BLENDSURREF" nodes (see m3dBlendRefSurfaceC.h).

#include "model/features/m3dBlendRefSurfaceC.h"

#include "model/features/point3dChildOperations.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dBlendRefSurfaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dBlendRefSurfaceC>);
}

int32_t m3dBlendRefSurfaceC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dBlendRefSurfaceC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    return scalePoint3dChild(*this, factor);
}

int32_t m3dBlendRefSurfaceC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dBlendRefSurfaceC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    (void)transformPoint3dChild(*this, matrix);
    transformVector3dValue(getVec3dFacade(*this), matrix);
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dBlendRefSurfaceCInM3dGeomOpBaseC, m3dBlendRefSurfaceC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
