// mBaseShape2dC: the dispatch of the nine shape operations by keyword, the family defaults, the
// sampling step rule and the point reader (see mBaseShape2dC.h).

#include "model/m2d/mBaseShape2dC.h"

#include "model/m2d/internal/trueCurveCheck.h"

#include "model/m2d/mBaseIntCrv2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjStrC.h"

#include <cmath>

double mBaseShape2dC::samplingStep(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) {
        return kDefaultStep;
    }
    const double smallest = kTwoPi / kMaxSamples;
    return step < smallest ? smallest : step;
}

double mBaseShape2dC::getLength() {
    return dispatchByTag(*this, 0.0, [](mBaseShape2dC& p) { return p.getLength(); });
}

int32_t mBaseShape2dC::getBoundingBox(vec2d* min, vec2d* max) {
    bool dispatched = false;
    const int32_t result = dispatchByTag(*this, int32_t{0}, [&](mBaseShape2dC& p) {
        dispatched = true;
        return p.getBoundingBox(min, max);
    });
    return dispatched ? result : boxOfSamples(min, max);
}

int32_t mBaseShape2dC::transform(const mat3x3d& matrix) {
    return dispatchByTag(*this, int32_t{0}, [&](mBaseShape2dC& p) { return p.transform(matrix); });
}

int32_t mBaseShape2dC::appendPoints(mPointList2dT& points, double step) {
    return dispatchByTag(*this, int32_t{0},
                         [&](mBaseShape2dC& p) { return p.appendPoints(points, step); });
}

int32_t mBaseShape2dC::scale(double factor) {
    return dispatchByTag(*this, int32_t{1}, [&](mBaseShape2dC& p) { return p.scale(factor); });
}

int32_t mBaseShape2dC::convertToLinesAndArcs(double step, double tolerance, metaObjectC& target) {
    bool dispatched = false;
    const int32_t result = dispatchByTag(*this, int32_t{0}, [&](mBaseShape2dC& p) {
        dispatched = true;
        return p.convertToLinesAndArcs(step, tolerance, target);
    });
    return dispatched ? result : convertSamples(step, tolerance, target);
}

int32_t mBaseShape2dC::getStartEnd(vec2d* start, vec2d* end) {
    bool dispatched = false;
    const int32_t result = dispatchByTag(*this, int32_t{0}, [&](mBaseShape2dC& p) {
        dispatched = true;
        return p.getStartEnd(start, end);
    });
    if (dispatched) {
        return result;
    }
    mPointList2dT points;
    (void)appendPoints(points, 0.0);
    if (points.count() < 2) {
        return 0;
    }
    *start = points.at(0);
    *end = points.at(points.count() - 1);
    return 1;
}

int32_t mBaseShape2dC::setStartEnd(const vec2d& start, const vec2d& end) {
    return dispatchByTag(*this, int32_t{0},
                         [&](mBaseShape2dC& p) { return p.setStartEnd(start, end); });
}

int32_t mBaseShape2dC::reverse() {
    return dispatchByTag(*this, int32_t{0}, [](mBaseShape2dC& p) { return p.reverse(); });
}

void mBaseShape2dC::getPoint(vec2d* point) {
    *point = getPoint2d(*this);
}

mPointList2dT mBaseShape2dC::finerSamples(double step, double tolerance,
                                          const mPointList2dT& samples) {
    // Halved until the polyline stands for the curve within an eighth of the tolerance, or the
    // sampling can get no finer.
    mPointList2dT finer = samples;
    double finerStep = samplingStep(step);
    for (int32_t round = 0; round < 16 && !trueCurveCheck::isFineEnough(finer, tolerance / 8.0);
         ++round) {
        finerStep /= 2.0;
        mPointList2dT next;
        (void)appendPoints(next, finerStep);
        if (next.count() <= finer.count() || next.count() >= uint64_t{kMaxSamples} / 2) {
            break;
        }
        finer = next;
    }
    return finer;
}

int32_t mBaseShape2dC::convertSamples(double step, double tolerance, metaObjectC& target) {
    mPointList2dT points;
    (void)appendPoints(points, step);
    if (points.count() < 2) {
        return 0; // nothing to fit: a point shape, a text, a node without a class
    }
    // Owned, so the nodes are released on every way out, an exception's included.
    mBaseIntCrv2dC curve = mBaseIntCrv2dC::createIntCrv2d(1);
    const mBaseShape2dC& curveNode = curve;
    for (uint64_t i = 0; i < points.count(); ++i) {
        appendPoint2d(curveNode, points.at(i));
    }
    metaObjectC fitted = metaObjectC::createKeyNode(mzComStringC("FIT"), 1);
    if (curve.fitLinesAndArcs(tolerance, fitted) == 0) {
        return 0;
    }
    // The fit keeps to the samples; the pieces must keep to the curve itself, between the
    // samples too: they are checked against a sampling fine enough to stand for it.
    return trueCurveCheck::writeWithinTolerance(fitted, finerSamples(step, tolerance, points),
                                                tolerance, target);
}

int32_t mBaseShape2dC::boxOfSamples(vec2d* min, vec2d* max) {
    mPointList2dT points;
    (void)appendPoints(points, 0.0);
    if (points.isEmpty()) {
        return 0;
    }
    vec2d low(1e10);
    vec2d high(-1e10);
    for (uint64_t i = 0; i < points.count(); ++i) {
        const vec2d& p = points.at(i);
        low = vec2d(std::fmin(low.x, p.x), std::fmin(low.y, p.y));
        high = vec2d(std::fmax(high.x, p.x), std::fmax(high.y, p.y));
    }
    *min = low;
    *max = high;
    return 1;
}

double mBaseShape2dC::readDouble(const char* key) {
    return metaObjDoubleC(childByName(key), 0).getDouble();
}

void mBaseShape2dC::writeDouble(const char* key, double value) {
    metaObjDoubleC(childByName(key), 0).setDouble(value);
}

mBaseShape2dC* findShapePrototype(const mzComStringC& keyword) {
    metaObjectPrototypeLeaseC lease(mBaseShape2dC::familyIndex(mBaseShape2dC::kFamilyName),
                                    keyword);
    return lease.as<mBaseShape2dC>();
}
