// mBaseIntCrv2dC: the fit of a curve's points with lines, circular arcs and full circles, and
// the writing of the shapes it finds (see mBaseIntCrv2dC.h).

#include "model/m2d/mBaseIntCrv2dC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/m2d/internal/shapeListWriterC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Above this dot product of the unit directions from P0 to P1 and to P2 the first three points
// of a circle test are taken as in line.
constexpr double kNearlyInLine = 0.99999999;

// The class of a point of the working array: a line to the next point, or one of the two
// points that an arc or a full circle covers (the shape starts at the first of them).
enum class pointClassE : uint8_t { Line, Arc, Circle };

bool isSamePoint(const vec2d& a, const vec2d& b) {
    return std::fabs(a.x - b.x) <= kIntCrvSamePoint && std::fabs(a.y - b.y) <= kIntCrvSamePoint;
}

// The unit direction of the vector; (0, 0) for a vector of length 0, which has none, so every
// direction test across it fails.
vec2d unitDirection(const vec2d& v) {
    const double length = length2d(v);
    return length > 0.0 ? v * (1.0 / length) : vec2d();
}

// The points of the classification, from which runs remove the points they merge; a removal
// moves the later points down by one. Points from the first one not yet passed by a removal on
// stay in the source; only points before a removal move into the front part, each once, so a
// classification stays linear in the number of points.
class workingPointsC {
public:
    explicit workingPointsC(const mPointList2dT& source) : m_source(source) {}

    uint64_t count() const { return m_front.size() + (m_source.count() - m_next); }

    const vec2d& at(uint64_t index) const {
        return index < m_front.size() ? m_front[index]
                                      : m_source.at(m_next + (index - m_front.size()));
    }

    void removeAt(uint64_t index) {
        if (index < m_front.size()) {
            // Never asked by the classification, which removes at or after its current point.
            m_front.erase(m_front.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        while (m_front.size() < index) {
            m_front.push_back(m_source.at(m_next++));
        }
        ++m_next;
    }

private:
    const mPointList2dT& m_source;
    std::vector<vec2d> m_front;
    uint64_t m_next = 0;
};

// One class per point left in the working array (the last point's class is never drawn), and
// the centre of each circle in order.
struct curveClassesS {
    std::vector<pointClassE> m_classes;
    std::vector<vec2d> m_centres;

    void append(pointClassE pointClass, int32_t count) {
        m_classes.insert(m_classes.end(), static_cast<size_t>(count), pointClass);
    }
};

// True when p3 lies within the tolerance of the circle through p0, p1 and p2, whose centre it
// writes then; false when the first three points are nearly in line or have no circle.
bool fitsCircle(const vec2d& p0, const vec2d& p1, const vec2d& p2, const vec2d& p3,
                double tolerance, vec2d* centre) {
    if (dot2d(unitDirection(p1 - p0), unitDirection(p2 - p0)) > kNearlyInLine) {
        return false;
    }
    vec2d found;
    if (circleCentreFromPoints(p0, p1, p2, &found) == 0) {
        return false;
    }
    const double radius = distance2d(p1, found);
    if (!(std::fabs(distance2d(p3, found) - radius) <= tolerance)) {
        return false;
    }
    *centre = found;
    return true;
}

// The run of points from i that keep to one circle, the first circle test (centre given)
// having accepted P[i] .. P[i+3]: each accepted point replaces the run's end, which leaves the
// array. A run that comes back to its start point is a full circle, whose centre is that of the
// last test that accepted a point; the closing point starts the next run. Answers the index of
// the run's end point.
uint64_t classifyArcRun(workingPointsC& points, uint64_t i, double tolerance, vec2d centre,
                        curveClassesS& classes) {
    points.removeAt(i + 2);
    while (i + 3 < points.count()) {
        if (isSamePoint(points.at(i + 3), points.at(i))) {
            // The closing point becomes the run's end.
            points.removeAt(i + 2);
            break;
        }
        vec2d next;
        if (!fitsCircle(points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3),
                        tolerance, &next)) {
            break;
        }
        centre = next;
        points.removeAt(i + 2);
    }
    if (isSamePoint(points.at(i + 2), points.at(i))) {
        classes.append(pointClassE::Circle, 2);
        classes.m_centres.push_back(centre);
    } else {
        classes.append(pointClassE::Arc, 2);
    }
    return i + 2;
}

// True when the line that ends at P[i] goes on in the same direction to P[i+1].
bool continuesLine(const workingPointsC& points, uint64_t i, double tolerance) {
    const vec2d before = unitDirection(points.at(i) - points.at(i - 1));
    const vec2d after = unitDirection(points.at(i + 1) - points.at(i));
    return dot2d(before, after) > 1.0 - tolerance / 100.0;
}

// The classes of the points, from the first on: circle runs where four points from the current
// one pass the circle test, else lines, merged while they keep their direction; fewer than four
// points from the current one are lines as they are.
curveClassesS classifyCurvePoints(workingPointsC& points, double tolerance) {
    curveClassesS classes;
    uint64_t i = 0;
    while (i + 4 <= points.count()) {
        vec2d centre;
        if (fitsCircle(points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3),
                       tolerance, &centre)) {
            i = classifyArcRun(points, i, tolerance, centre, classes);
            continue;
        }
        if (!classes.m_classes.empty() && classes.m_classes.back() == pointClassE::Line &&
            continuesLine(points, i, tolerance)) {
            points.removeAt(i);
            continue;
        }
        classes.append(pointClassE::Line, 1);
        ++i;
    }
    classes.append(pointClassE::Line, static_cast<int32_t>(points.count() - i));
    return classes;
}

} // namespace

int32_t mBaseIntCrv2dC::fitLinesAndArcs(double tolerance, metaObjectC& output) {
    if (hasNode() == 0 || output.hasNode() == 0) {
        return 0;
    }
    const mPointList2dT source = collectPoints2d(static_cast<const mBaseShape2dC&>(*this));
    workingPointsC points(source);
    const curveClassesS classes = classifyCurvePoints(points, tolerance);
    const uint64_t entries = classes.m_classes.size();
    if (entries < 2) {
        return 0;
    }
    shapeListWriterC writer(output);
    size_t circle = 0;
    for (uint64_t k = 0; k + 1 < entries;) {
        switch (classes.m_classes[k]) {
        case pointClassE::Line:
            writer.line(points.at(k), points.at(k + 1));
            k += 1;
            break;
        case pointClassE::Arc:
            writer.arc(points.at(k), points.at(k + 1), points.at(k + 2));
            k += 2;
            break;
        case pointClassE::Circle: {
            const vec2d& centre = classes.m_centres[circle++];
            writer.circle(centre, distance2d(points.at(k), centre));
            k += 2;
            break;
        }
        }
    }
    return writer.count();
}
