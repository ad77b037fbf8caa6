// mBaseIntCrv2dC: construction, the curve's own shape operations and its registration as the
// class of "ICRV2D" nodes (see mBaseIntCrv2dC.h; the fit is in mBaseIntCrv2dC_fit.cpp).

#include "model/m2d/mBaseIntCrv2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

VORMNX_MODEL_CLASS_ROW(kMBaseIntCrv2dCInMBaseShape2dC, mBaseIntCrv2dC, mBaseShape2dC,
                       mBaseShape2dC);

} // namespace

mBaseIntCrv2dC& mBaseIntCrv2dC::operator=(const mBaseIntCrv2dC& source) {
    // One node for both parts: the shared handle takes the source's by the copy rule.
    metaObjectVirtualDataBaseC::operator=(source);
    return *this;
}

mBaseIntCrv2dC mBaseIntCrv2dC::createIntCrv2d(int32_t owns) {
    return mBaseIntCrv2dC(metaApi::newNamedNode(getClassName()), owns);
}

int32_t mBaseIntCrv2dC::getBoundingBox(vec2d* min, vec2d* max) {
    return boxOfSamples(min, max);
}

int32_t mBaseIntCrv2dC::transform(const mat3x3d& matrix) {
    transformPointList2d(static_cast<const mBaseShape2dC&>(*this), matrix);
    return 1;
}

int32_t mBaseIntCrv2dC::appendPoints(mPointList2dT& points, double /*step*/) {
    points = collectPoints2d(static_cast<const mBaseShape2dC&>(*this));
    return static_cast<int32_t>(points.count());
}

int32_t mBaseIntCrv2dC::scale(double factor) {
    scalePointList2d(static_cast<const mBaseShape2dC&>(*this), factor);
    return 1;
}

int32_t mBaseIntCrv2dC::convertToLinesAndArcs(double /*step*/, double tolerance,
                                              metaObjectC& target) {
    return fitLinesAndArcs(tolerance, target);
}

metaObjListPoint2dContainerC mBaseIntCrv2dC::getPointList() const {
    return metaObjListPoint2dContainerC(getNodeHandle(), 0);
}

bool mBaseIntCrv2dC::isClosed2d() const {
    const metaObjListPoint2dContainerC points = getPointList();
    const int32_t count = points.count();
    if (count < 2) {
        return false;
    }
    const vec2d first = points.at(0).getPoint();
    const vec2d last = points.at(count - 1).getPoint();
    return std::fabs(first.x - last.x) <= kIntCrvSamePoint &&
           std::fabs(first.y - last.y) <= kIntCrvSamePoint;
}
