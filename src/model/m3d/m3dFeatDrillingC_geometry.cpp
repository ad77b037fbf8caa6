// m3dFeatDrillingC: the frame and the reversal of a hole, and its feature operations: scale,
// transform, axes and the parallel test (see m3dFeatDrillingC.h).

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/m3d/internal/drillingKeys.h"
#include "model/m3d/matrixC4x4.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

#include <cmath>
#include <initializer_list>

namespace {
namespace drillingGeometry {

// Below this length a mapped direction has none left to normalise.
constexpr double kShortestDirection = 1e-12;

// The image of a direction: the upper 3x3 block applied to the row vector, plus the first three
// entries of the last column (zero for the model's placements).
vectorC3d<double> mappedDirection(const vectorC3d<double>& d, const matrixC4x4<double>& m) {
    vectorC3d<double> image;
    double* const out[] = {&image.x, &image.y, &image.z};
    for (int32_t j = 0; j < 3; ++j) {
        *out[j] = d.x * m.m[0][j] + d.y * m.m[1][j] + d.z * m.m[2][j] + m.m[j][3];
    }
    return image;
}

// Writes the normalised image of the stored direction. An image without a usable length is not
// divided by it (that would write NaN): the stored value stays as it was.
void transformDirection(metaObjPoint3dC direction, const matrixC4x4<double>& matrix) {
    const vectorC3d<double> image = mappedDirection(direction.getPoint(), matrix);
    const double length = vectorLength(image);
    if (!std::isfinite(length) || length < kShortestDirection) {
        return;
    }
    direction.setPoint(scaledVector(image, 1.0 / length));
}

// Multiplies DEPTH and DIAMETER (written whether present or not) and the optional lengths that
// exist by the factor.
void scaleLengths(m3dFeatDrillingC& self, double factor) {
    for (const char* key : {drillingKeys::kDepth, drillingKeys::kDiameter}) {
        drillingKeys::writeDouble(self, key, drillingKeys::readDouble(self, key) * factor);
    }
    for (const char* key : drillingKeys::kOptionalLengths) {
        if (drillingKeys::hasKey(self, key)) {
            drillingKeys::writeDouble(self, key, drillingKeys::readDouble(self, key) * factor);
        }
    }
}

} // namespace drillingGeometry
} // namespace

matrixC4x4<double> m3dFeatDrillingC::getPlacementMatrix() {
    const vectorC3d<double> o = getOrientation();
    const vectorC3d<double> y = crossProduct(getDirection(), o);
    matrixC4x4<double> frame;
    frame.m[3][3] = 1.0;
    setMatrixRow(frame, 0, o);
    setMatrixRow(frame, 1, y);
    setMatrixRow(frame, 2, crossProduct(o, y));
    setMatrixRow(frame, 3, getStartPoint());
    return frame;
}

void m3dFeatDrillingC::reverse() {
    if (!hasNode()) {
        return;
    }
    const vectorC3d<double> direction = getDirection();
    setStartPoint(addVectors(getStartPoint(), scaledVector(direction, getDepth())));
    setDirection(negatedVector(direction));
    setOrientation(negatedVector(getOrientation()));
    setInverted(isInverted() == 0 ? 1 : 0);
    for (const drillingKeys::swappedPairS& pair : drillingKeys::kReversedPairs) {
        const double atStart = drillingKeys::readDouble(*this, pair.m_start);
        const double atEnd = drillingKeys::readDouble(*this, pair.m_end);
        drillingKeys::writeDouble(*this, pair.m_start, atEnd);
        drillingKeys::writeDouble(*this, pair.m_end, atStart);
    }
}

int32_t m3dFeatDrillingC::scale(double factor) {
    if (m3dFeatGenC::scale(factor) == 0) {
        return 0; // a refused factor: nothing changed
    }
    if (!hasNode()) {
        return 1;
    }
    drillingGeometry::scaleLengths(*this, factor);
    setStartPoint(scaledVector(getStartPoint(), factor));
    return 1;
}

int32_t m3dFeatDrillingC::transform(const matrixC4x4<double>& matrix) {
    if (m3dFeatGenC::transform(matrix) == 0) {
        return 0; // a refused matrix: nothing changed
    }
    if (!hasNode()) {
        return 1;
    }
    const double k = matrix.m[3][3];
    setStartPoint(scaledVector(transformPoint(getStartPoint(), matrix), k));
    drillingGeometry::transformDirection(getDirectionFacade(), matrix);
    drillingGeometry::transformDirection(getOrientationFacade(), matrix);
    drillingGeometry::scaleLengths(*this, k);
    return 1;
}

int32_t m3dFeatDrillingC::collectAxes(pageMemC<featureAxisS>& axes) {
    if (!hasNode() || !hasAlternateHistory()) {
        return static_cast<int32_t>(axes.count());
    }
    return getAlternateHistory().collectAxes(axes);
}

bool m3dFeatDrillingC::isParallelTo(const vectorC3d<double>& direction) {
    // A query only looks: a missing DIRECTION is not appended, it is parallel to nothing.
    const metaTreePtrT stored = childNamedAt(mDrillingDirectionC::keyword());
    return stored != 0 && isParallelDirection(metaObjPoint3dC(stored, 0).getPoint(), direction);
}
