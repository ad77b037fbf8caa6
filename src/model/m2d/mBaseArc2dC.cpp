// mBaseArc2dC: the arc's geometry from its three points, its own operations and its registration
// as the class of "ARC" nodes (see mBaseArc2dC.h).

#include "model/m2d/mBaseArc2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <utility>

namespace {

VORMNX_MODEL_CLASS_ROW(kMBaseArc2dCInMBaseShape2dC, mBaseArc2dC, mBaseShape2dC, mBaseShape2dC);

constexpr double kPi = mBaseShape2dC::kPi;

// The circle through the three points; three points in line (or two equal ones) have none and
// the arc is then taken about (0, 0).
vec2d centerOf(const vec2d& p0, const vec2d& p1, const vec2d& p2) {
    vec2d center;
    (void)circleCentreFromPoints(p0, p1, p2, &center);
    return center;
}

double distance(const vec2d& a, const vec2d& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

double polarAngle(const vec2d& point, const vec2d& center) {
    double angle = std::atan2(point.y - center.y, point.x - center.x) * 180.0 / kPi;
    if (angle > 360.0) {
        angle -= 360.0;
    }
    if (angle < 0.0) {
        angle += 360.0;
    }
    return angle;
}

int32_t isClockwiseFrom(double start, double middle, double end) {
    if (start < middle && middle < end) {
        return 0;
    }
    if (start >= middle && middle >= end) {
        return 1;
    }
    return start <= end ? 1 : 0;
}

// What every arc operation derives from the three points.
struct arcFrameS {
    vec2d m_center;
    double m_radius = 0.0;
    double m_start = 0.0; // polar angle of P0, degrees
    double m_end = 0.0;   // polar angle of P2, degrees
    int32_t m_clockwise = 0;

    arcFrameS(const vec2d& p0, const vec2d& p1, const vec2d& p2)
        : m_center(centerOf(p0, p1, p2)), m_radius(distance(p0, m_center)),
          m_start(polarAngle(p0, m_center)), m_end(polarAngle(p2, m_center)),
          m_clockwise(isClockwiseFrom(m_start, polarAngle(p1, m_center), m_end)) {}

    // (from, to) along the arc: (end, start) when clockwise, else (start, end).
    std::pair<double, double> alongArc() const {
        return m_clockwise != 0 ? std::pair(m_end, m_start) : std::pair(m_start, m_end);
    }

    double sweep() const {
        auto [from, to] = alongArc();
        while (to < from) {
            to += 360.0;
        }
        return to - from;
    }
};

} // namespace

mBaseArc2dC::mBaseArc2dC(int32_t owns) : mBaseArc2dC(metaApi::newNamedNode(getClassName()), owns) {}

mBaseArc2dC& mBaseArc2dC::operator=(const mBaseArc2dC& source) {
    // One node for both parts: the point list's assignment takes it and empties its cache.
    metaObjListPoint2dContainerC::operator=(source);
    return *this;
}

void mBaseArc2dC::readPoints(vec2d* p0, vec2d* p1, vec2d* p2) {
    *p0 = getFirstPoint2d(*this);
    *p1 = getSecondPoint2d(*this);
    *p2 = getThirdPoint();
}

double mBaseArc2dC::getLength() {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    const arcFrameS frame(p0, p1, p2);
    return frame.m_radius * frame.sweep() / 180.0 * kPi;
}

int32_t mBaseArc2dC::getBoundingBox(vec2d* min, vec2d* max) {
    return boxOfSamples(min, max);
}

int32_t mBaseArc2dC::transform(const mat3x3d& matrix) {
    for (int32_t i = 0; i < 3; ++i) {
        mObjPoint2dC point = getPoint2dAt(*this, i);
        point.setPoint(transformPoint(point.getPoint(), matrix));
    }
    return 1;
}

int32_t mBaseArc2dC::appendPoints(mPointList2dT& points, double step) {
    points.resize(0);
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    const arcFrameS frame(p0, p1, p2);
    const double angleStep = samplingStep(step);
    double s = frame.m_start / 180.0 * kPi;
    double e = frame.m_end / 180.0 * kPi;
    if (frame.m_clockwise != 0) {
        std::swap(s, e);
    }
    if (s > e) {
        e += kTwoPi;
    }
    const double sweep = e - s;
    const double steps = std::ceil(sweep / angleStep);
    if (!(steps >= 1.0) || !std::isfinite(steps)) {
        // No angle to divide (start and end coincide): the stored end points, never 0 / 0.
        points.append(p0);
        points.append(p2);
        return 2;
    }
    // At most 2π / angleStep steps, which samplingStep keeps within kMaxSamples.
    const int32_t n = static_cast<int32_t>(steps);
    const double increment = sweep / n;
    points.resize(static_cast<uint64_t>(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        const double angle = i * increment + s;
        const vec2d point(frame.m_center.x + frame.m_radius * std::cos(angle),
                          frame.m_center.y + frame.m_radius * std::sin(angle));
        // A clockwise arc is made counter-clockwise from P2, so it is filled from the back and
        // the list still runs from P0 to P2.
        points.at(frame.m_clockwise != 0 ? static_cast<uint64_t>(n - i) : i) = point;
    }
    return n + 1;
}

int32_t mBaseArc2dC::scale(double factor) {
    for (uint32_t i = 0; i < 3; ++i) {
        scaleDoubleList(mObjPoint2dC(mBaseShape2dC::childAtPosition(i), 0), factor);
    }
    return 1;
}

int32_t mBaseArc2dC::getStartEnd(vec2d* start, vec2d* end) {
    *start = getFirstPoint2d(*this);
    *end = getThirdPoint();
    return 1;
}

int32_t mBaseArc2dC::setStartEnd(const vec2d& start, const vec2d& end) {
    getPoint2dAt(*this, 0).setPoint(start);
    getPoint2dAt(*this, 2).setPoint(end);
    return 1;
}

int32_t mBaseArc2dC::reverse() {
    const vec2d start = getFirstPoint2d(*this);
    const vec2d end = getThirdPoint();
    return setStartEnd(end, start);
}

void mBaseArc2dC::getCenter(vec2d* center) {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    *center = centerOf(p0, p1, p2);
}

double mBaseArc2dC::getRadius() {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    return arcFrameS(p0, p1, p2).m_radius;
}

double mBaseArc2dC::getStartAngle() {
    double start = 0.0;
    double end = 0.0;
    getAngles(&start, &end);
    return start;
}

double mBaseArc2dC::getEndAngle() {
    double start = 0.0;
    double end = 0.0;
    getAngles(&start, &end);
    return end;
}

void mBaseArc2dC::getAngles(double* start, double* end) {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    const arcFrameS frame(p0, p1, p2);
    *start = frame.m_start;
    *end = frame.m_end;
}

int32_t mBaseArc2dC::isClockwise() {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    return arcFrameS(p0, p1, p2).m_clockwise;
}

double mBaseArc2dC::getSweepAngle() {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    return arcFrameS(p0, p1, p2).sweep();
}

void mBaseArc2dC::getOrderedAngles(double* first, double* second) {
    vec2d p0, p1, p2;
    readPoints(&p0, &p1, &p2);
    auto [from, to] = arcFrameS(p0, p1, p2).alongArc();
    while (to <= from) {
        to += 360.0;
    }
    *first = from;
    *second = to;
}

vec2d mBaseArc2dC::getThirdPoint() {
    return getPoint2dAt(*this, 2).getPoint();
}
