// m3dFeatBlendRoundC: the radius of a round and its scale (see m3dFeatBlendRoundC.h).

#include "model/features/m3dFeatBlendRoundC.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kRadius[] = "BLENDROUNDRAD";

} // namespace

double m3dFeatBlendRoundC::getRadius(int32_t* ok) {
    if (!hasNode()) {
        if (ok != nullptr) {
            *ok = 0;
        }
        return 0.0;
    }
    return metaObjDoubleC(childByName(kRadius), 0).getDouble(ok);
}

void m3dFeatBlendRoundC::setRadius(double radius) {
    if (hasNode()) {
        metaObjDoubleC(childByName(kRadius), 0).setDouble(radius);
    }
}

int32_t m3dFeatBlendRoundC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatBlendRoundC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    setRadius(getRadius() * factor);
    return 1;
}

int32_t m3dFeatBlendRoundC::transform(const matrixC4x4<double>& matrix) {
    // Nothing is moved, so only the matrix itself is checked.
    return refusesTransform("m3dFeatBlendRoundC::transform", matrix) ? 0 : 1;
}
