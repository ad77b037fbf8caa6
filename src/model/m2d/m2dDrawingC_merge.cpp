// m2dDrawingC: the merging of overlapping collinear lines of line-type code 2, one figure at a
// time (see m2dDrawingC.h).

#include "model/m2d/m2dDrawingC.h"

#include "model/m2d/m2dLineC.h"
#include "model/m2d/m2dShapeAttrC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/pageMemC.h"

#include <algorithm>
#include <cmath>

namespace {

// The line-type code under which lines are merged.
constexpr int32_t kMergedShapeType = 2;
// How far a line's ends may lie off another line's carrier and still count as on it.
constexpr double kCollinearTolerance = 1e-8;

using lineListT = pageMemC<metaTreePtrT>;

// The ends of the line node.
struct lineEndsS {
    vec2d start;
    vec2d end;
};

lineEndsS endsOf(metaTreePtrT node) {
    lineEndsS ends;
    m2dLineC line(node, 0);
    (void)line.getStartEnd(&ends.start, &ends.end);
    return ends;
}

double dot(const vec2d& a, const vec2d& b) {
    return a.x * b.x + a.y * b.y;
}

// Whether the line has a direction: a finite length above 0.
bool hasDirection(const lineEndsS& ends) {
    const vec2d along = ends.end - ends.start;
    const double length = std::sqrt(dot(along, along));
    return std::isfinite(length) && length > 0.0;
}

// The lines of the figure's items drawn under line-type code 2, in item order; a line without
// direction is left out, so it neither absorbs another line nor is absorbed.
lineListT collectMergeableLines(m2dFigureC& figure) {
    lineListT lines;
    m2dFigurItemsC items = figure.getFigureItems();
    const int32_t count = items.count();
    bool collecting = false;
    for (int32_t i = 0; i < count; ++i) {
        const metaTreePtrT item = items.childAt(i);
        if (m2dShapeAttrC::isShapeAttr(item)) {
            collecting = m2dShapeAttrC(item, 0).getShapeType() == kMergedShapeType && !collecting;
            continue;
        }
        if (collecting && isLineNode(item) && hasDirection(endsOf(item))) {
            lines.append(item);
        }
    }
    return lines;
}

// The merge of line j into the line from a along the unit direction d with length length, when
// line j lies on that line and overlaps or touches it: the new parameters of the merged line's
// ends along d. False when line j stays apart.
bool mergedRange(const vec2d& a, const vec2d& d, double length, const lineEndsS& other,
                 double* from, double* to) {
    const vec2d c = other.start;
    const vec2d e = other.end;
    const bool onLine = std::fabs(d.x * (e.y - a.y) - d.y * (e.x - a.x)) < kCollinearTolerance &&
                        std::fabs(d.x * (c.y - a.y) - d.y * (c.x - a.x)) < kCollinearTolerance;
    if (!onLine) {
        return false;
    }
    const double t1 = dot(c - a, d);
    const double t2 = dot(e - a, d);
    const double tMin = std::min(t1, t2);
    const double tMax = std::max(t1, t2);
    const bool overlaps = (tMin >= 0.0 && tMin <= length) || (tMax >= 0.0 && tMax <= length) ||
                          (tMin <= 0.0 && tMax >= length);
    if (!overlaps) {
        return false;
    }
    *from = std::min(0.0, tMin);
    *to = std::max(tMax, length);
    return true;
}

// Merges into line i every later line that lies on it and overlaps it; merged lines are removed
// from their item list and from the work list.
void mergeInto(lineListT& lines, uint64_t i) {
    const lineEndsS ends = endsOf(lines.at(i));
    vec2d a = ends.start;
    vec2d b = ends.end;
    const vec2d along = b - a;
    const vec2d d = along * (1.0 / std::sqrt(dot(along, along)));
    uint64_t j = i + 1;
    while (j < lines.count()) {
        double from = 0.0;
        double to = 0.0;
        if (!mergedRange(a, d, dot(b - a, d), endsOf(lines.at(j)), &from, &to)) {
            ++j;
            continue;
        }
        const vec2d start = a + d * from;
        const vec2d end = a + d * to;
        m2dLineC line(lines.at(i), 0);
        (void)line.setStartEnd(start, end);
        a = start;
        b = end;
        (void)metaObjectC(lines.at(j), 0).detach(1); // the temporary view releases the node
        lines.removeAt(j);
    }
}

} // namespace

void m2dDrawingC::mergeCollinearLines() {
    m2dDrawingItemsC figures = getDrawingItems();
    for (int32_t k = 0; k < figures.count(); ++k) {
        m2dFigureC figure = figures.getFigure(k);
        if (!m2dFigureC::isFigure(figure.object())) {
            continue;
        }
        lineListT lines = collectMergeableLines(figure);
        for (uint64_t i = 0; i < lines.count(); ++i) {
            mergeInto(lines, i);
        }
    }
}
