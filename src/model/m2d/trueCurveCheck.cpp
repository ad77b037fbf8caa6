// The check of fitted pieces against the true curve, and the split of those that stray from it
// (see internal/trueCurveCheck.h).

#include "model/m2d/internal/trueCurveCheck.h"

#include "model/m2d/internal/shapeListWriterC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trueCurveCheck {

namespace {

enum class pieceKindE : uint8_t { Line, Arc, Circle };

// One shape of the fit: a line (start, end), an arc (start, middle, end) or a full circle
// (centre, radius; it starts and ends where the piece before it ended).
struct pieceS {
    pieceKindE kind = pieceKindE::Line;
    vec2d start;
    vec2d middle;
    vec2d end;
    vec2d centre;
    double radius = 0.0;
};

double distanceToSegment(const vec2d& p, const vec2d& a, const vec2d& b) {
    const vec2d ab = b - a;
    const double squared = ab.x * ab.x + ab.y * ab.y;
    double t = squared > 0.0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / squared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return distance2d(p, a + ab * t);
}

// The largest distance of the samples strictly between first and last from the line or the
// circle.
double lineDeviation(const mPointList2dT& dense, uint64_t first, uint64_t last, const vec2d& a,
                     const vec2d& b) {
    double largest = 0.0;
    for (uint64_t i = first + 1; i < last; ++i) {
        largest = std::fmax(largest, distanceToSegment(dense.at(i), a, b));
    }
    return largest;
}

double circleDeviation(const mPointList2dT& dense, uint64_t first, uint64_t last,
                       const vec2d& centre, double radius) {
    double largest = 0.0;
    for (uint64_t i = first + 1; i < last; ++i) {
        largest = std::fmax(largest, std::fabs(distance2d(dense.at(i), centre) - radius));
    }
    return largest;
}

// Lines and arcs through the samples from first to last (start and end standing for those two
// exactly) within the bound: a line or an arc through the middle sample when one keeps to it,
// else the two halves each so.
void writeSplit(const mPointList2dT& dense, uint64_t first, uint64_t last, const vec2d& start,
                const vec2d& end, double bound, shapeListWriterC& writer) {
    if (last <= first + 1) {
        writer.line(start, end);
        return;
    }
    if (lineDeviation(dense, first, last, start, end) <= bound) {
        writer.line(start, end);
        return;
    }
    const uint64_t half = first + (last - first) / 2;
    const vec2d& middle = dense.at(half);
    vec2d centre;
    if (circleCentreFromPoints(start, middle, end, &centre) != 0 &&
        circleDeviation(dense, first, last, centre, distance2d(start, centre)) <= bound) {
        writer.arc(start, middle, end);
        return;
    }
    writeSplit(dense, first, half, start, middle, bound, writer);
    writeSplit(dense, half, last, middle, end, bound, writer);
}

std::vector<pieceS> readPieces(const metaObjectC& fitted) {
    std::vector<pieceS> pieces;
    for (metaTreePtrT child = metaApi::getFirstChild(fitted.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        const mzComStringC tag = metaApi::getTag(child);
        const mPointList2dT points = collectPoints2d(metaObjectC(child, 0));
        pieceS piece;
        if (tag == mzComStringC("ARC") && points.count() == 3) {
            piece.kind = pieceKindE::Arc;
            piece.start = points.at(0);
            piece.middle = points.at(1);
            piece.end = points.at(2);
        } else if (tag == mzComStringC("CIRCLE") && points.count() == 1) {
            piece.kind = pieceKindE::Circle;
            piece.centre = points.at(0);
            piece.radius =
                metaObjDoubleC(metaObjectC(child, 0).childNamedAt(mzComStringC("RAD")), 0)
                    .getDouble();
        } else if (points.count() == 2) {
            piece.start = points.at(0);
            piece.end = points.at(1);
        } else {
            continue; // the fit writes nothing else
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// The index of the sample after from that lies at the point (the first within a rounding's
// reach of it, else the nearest).
uint64_t sampleAt(const mPointList2dT& dense, uint64_t from, const vec2d& point) {
    const double reach = 1e-9 * (1.0 + length2d(point));
    uint64_t nearest = dense.count() - 1;
    double nearestDistance = HUGE_VAL;
    for (uint64_t i = from + 1; i < dense.count(); ++i) {
        const double distance = distance2d(dense.at(i), point);
        if (distance <= reach) {
            return i;
        }
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return nearest;
}

} // namespace

bool isFineEnough(const mPointList2dT& samples, double bound) {
    // A sample's distance from the chord of its two neighbours is about four times the sagitta
    // of one chord (a quarter of the span's square), also where the last step is shorter.
    for (uint64_t i = 1; i + 1 < samples.count(); ++i) {
        if (distanceToSegment(samples.at(i), samples.at(i - 1), samples.at(i + 1)) / 4.0 > bound) {
            return false;
        }
    }
    return true;
}

int32_t writeWithinTolerance(const metaObjectC& fitted, const mPointList2dT& dense,
                             double tolerance, metaObjectC& target) {
    shapeListWriterC writer(target);
    const std::vector<pieceS> pieces = readPieces(fitted);
    if (dense.count() < 2) {
        return 0;
    }
    // The samples stand for the curve within an eighth of the tolerance: a piece within the rest
    // of the samples between its ends is within the tolerance of the curve there.
    const double bound = tolerance - tolerance / 8.0;
    uint64_t first = 0;
    vec2d start = dense.at(0);
    for (const pieceS& piece : pieces) {
        const vec2d pieceStart = piece.kind == pieceKindE::Circle ? start : piece.start;
        const vec2d pieceEnd = piece.kind == pieceKindE::Circle ? start : piece.end;
        const uint64_t last = sampleAt(dense, first, pieceEnd);
        bool keeps = false;
        vec2d centre;
        switch (piece.kind) {
        case pieceKindE::Line:
            keeps = lineDeviation(dense, first, last, piece.start, piece.end) <= bound;
            break;
        case pieceKindE::Arc:
            keeps = circleCentreFromPoints(piece.start, piece.middle, piece.end, &centre) != 0 &&
                    circleDeviation(dense, first, last, centre, distance2d(piece.start, centre)) <=
                        bound;
            break;
        case pieceKindE::Circle:
            keeps = circleDeviation(dense, first, last, piece.centre, piece.radius) <= bound;
            break;
        }
        if (!keeps) {
            writeSplit(dense, first, last, pieceStart, pieceEnd, bound, writer);
        } else if (piece.kind == pieceKindE::Line) {
            writer.line(piece.start, piece.end);
        } else if (piece.kind == pieceKindE::Arc) {
            writer.arc(piece.start, piece.middle, piece.end);
        } else {
            writer.circle(piece.centre, piece.radius);
        }
        first = last;
        start = pieceEnd;
    }
    return writer.count();
}

} // namespace trueCurveCheck
