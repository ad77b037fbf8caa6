// mBaseEllipse2dC: the full ellipse's placement and sampling, and its registration as the class
// of "ELLIPSE" nodes (see mBaseEllipse2dC.h).

#include "model/m2d/mBaseEllipse2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kMBaseEllipse2dCInMBaseShape2dC, mBaseEllipse2dC, mBaseShape2dC,
                       mBaseShape2dC);

} // namespace

int32_t mBaseEllipse2dC::transform(const mat3x3d& matrix) {
    vec2d center;
    getPoint(&center);
    const vec2d movedCenter = transformPoint(center, matrix);
    setAngle(movedAxisAngle(matrix, movedCenter));
    setCenter(movedCenter);
    return 1;
}

int32_t mBaseEllipse2dC::appendPoints(mPointList2dT& points, double step) {
    points.resize(0);
    const double angleStep = samplingStep(step);
    const frameS read = frame();
    for (double t = 0.0; t < kTwoPi - angleStep; t += angleStep) {
        points.append(pointOn(read, t));
    }
    points.append(pointOn(read, kTwoPi));
    return static_cast<int32_t>(points.count());
}
