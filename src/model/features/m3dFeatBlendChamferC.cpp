// m3dFeatBlendChamferC: the offsets of a chamfer and their scale (see m3dFeatBlendChamferC.h).

#include "model/features/m3dFeatBlendChamferC.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kOffset1[] = "BLENDCHAMFEROFF1";
const char kOffset2[] = "BLENDCHAMFEROFF2";

double readNumber(m3dFeatBlendChamferC& chamfer, const char* key, int32_t* ok) {
    if (!chamfer.hasNode()) {
        if (ok != nullptr) {
            *ok = 0;
        }
        return 0.0;
    }
    return metaObjDoubleC(chamfer.childByName(key), 0).getDouble(ok);
}

void writeNumber(m3dFeatBlendChamferC& chamfer, const char* key, double value) {
    if (chamfer.hasNode()) {
        metaObjDoubleC(chamfer.childByName(key), 0).setDouble(value);
    }
}

} // namespace

double m3dFeatBlendChamferC::getOffset1(int32_t* ok) {
    return readNumber(*this, kOffset1, ok);
}

double m3dFeatBlendChamferC::getOffset2(int32_t* ok) {
    return readNumber(*this, kOffset2, ok);
}

void m3dFeatBlendChamferC::setOffset1(double offset) {
    writeNumber(*this, kOffset1, offset);
}

void m3dFeatBlendChamferC::setOffset2(double offset) {
    writeNumber(*this, kOffset2, offset);
}

int32_t m3dFeatBlendChamferC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dFeatBlendChamferC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    setOffset1(getOffset1() * factor);
    setOffset2(getOffset2() * factor);
    return 1;
}

int32_t m3dFeatBlendChamferC::transform(const matrixC4x4<double>& matrix) {
    // Nothing is moved, so only the matrix itself is checked.
    return refusesTransform("m3dFeatBlendChamferC::transform", matrix) ? 0 : 1;
}
