// m3dFeatPatternBaseFeatC: the reference point of a pattern's base feature with its scale and
// transform, and its registration as the class of "FPBASEFEAT" nodes (see
// m3dFeatPatternBaseFeatC.h).

#include "model/features/m3dFeatPatternBaseFeatC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dFeatPatternBaseFeatCInM3dGeomOpBaseC, m3dFeatPatternBaseFeatC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace

mObjPoint3dC m3dFeatPatternBaseFeatC::getPoint() {
    if (!hasNode()) {
        return mObjPoint3dC();
    }
    return mObjPoint3dC(childByKey(mObjPoint3dC::keyword()), 0);
}

int32_t m3dFeatPatternBaseFeatC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatPatternBaseFeatC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (hasNode()) {
        mObjPoint3dC point = getPoint();
        point.setPoint(scaledVector(point.getPoint(), factor));
    }
    return 1;
}

int32_t m3dFeatPatternBaseFeatC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dFeatPatternBaseFeatC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (hasNode()) {
        mObjPoint3dC point = getPoint();
        point.setPoint(transformPoint(point.getPoint(), matrix));
    }
    return 1;
}
