// m3dSketchBaseC: the operations on a sketch's loops as a whole: merging collinear lines, the lines
// on the centre line, snapping to it and turning loops to start at it, and collecting and moving
// all 2D content (see m3dSketchBaseC.h).

#include "model/features/m3dSketchBaseC.h"

#include "model/features/featureGeometry.h"
#include "model/features/m3dLineC.h"
#include "model/features/m3dShapesC.h"

#include "model/m2d/mBaseShapes2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <optional>

namespace {

struct axisS {
    vec2d start;
    vec2d end;
};

// The centre line when there is one with a length; nothing is created.
std::optional<axisS> centreAxis(m3dSketchBaseC& sketch) {
    axisS axis;
    if (sketch.getCenterLinePoints(&axis.start, &axis.end) == 0) {
        return std::nullopt;
    }
    const vec2d d = axis.end - axis.start;
    if (!(std::hypot(d.x, d.y) >= 1e-12)) {
        return std::nullopt;
    }
    return axis;
}

// Calls visit(child) for every child of every loop, loops and children in order.
template <class Visit> void forEachLoopChild(m3dSketchBaseC& sketch, Visit visit) {
    for (metaTreePtrT loop : sketch.getLoops().loopNodes()) {
        for (metaTreePtrT child = metaApi::getFirstChild(loop); child != 0;
             child = metaApi::getNext(child)) {
            visit(child);
        }
    }
}

} // namespace

void m3dSketchBaseC::mergeCollinearLines() {
    for (metaTreePtrT loop : getLoops().loopNodes()) {
        m3dLoopC(loop, 0).mergeCollinearLines();
    }
}

int32_t m3dSketchBaseC::snapLinesToCenterLine(double tolerance) {
    const std::optional<axisS> axis = centreAxis(*this);
    if (!axis) {
        return 1;
    }
    const auto snapped = [&](const vec2d& p) {
        const vec2d foot = projectPointOnLine2d(p, axis->start, axis->end);
        const vec2d offset = p - foot;
        return tolerance > std::hypot(offset.x, offset.y) ? foot : p;
    };
    forEachLoopChild(*this, [&](metaTreePtrT child) {
        if (!isLineNode(child)) {
            return;
        }
        mBaseLine2dC line(child, 0);
        vec2d start;
        vec2d end;
        line.getStartEnd(&start, &end);
        line.setStartEnd(snapped(start), snapped(end));
    });
    return 1;
}

bool m3dSketchBaseC::isLineOnCenterLine(const m3dLineC& line) {
    const std::optional<axisS> axis = centreAxis(*this);
    if (!axis) {
        return false;
    }
    vec2d start;
    vec2d end;
    mBaseLine2dC(static_cast<const m3dShapeBaseC&>(line).getNodeHandle(), 0)
        .getStartEnd(&start, &end);
    return isParallel2d(end - start, axis->end - axis->start) &&
           distancePointToLine2d(start, axis->start, axis->end) <= 1e-8;
}

pageMemC<m3dLineC> m3dSketchBaseC::getLinesOnCenterLine() {
    pageMemC<m3dLineC> lines;
    if (!centreAxis(*this)) {
        return lines;
    }
    forEachLoopChild(*this, [&](metaTreePtrT child) {
        if (isLineNode(child) && isLineOnCenterLine(m3dLineC(child, 0))) {
            lines.append(m3dLineC(child, 0));
        }
    });
    return lines;
}

int32_t m3dSketchBaseC::rotateLoopsToCenterLine(double tolerance) {
    const std::optional<axisS> axis = centreAxis(*this);
    if (!axis) {
        return 1;
    }
    const auto near = [&](const vec2d& p) {
        return tolerance > distancePointToLine2d(p, axis->start, axis->end);
    };
    for (metaTreePtrT loopNode : getLoops().loopNodes()) {
        metaObjectC loop(loopNode, 0);
        int32_t position = 0;
        int32_t found = -1;
        for (metaTreePtrT child = metaApi::getFirstChild(loop.getNodeHandle()); child != 0;
             child = metaApi::getNext(child), ++position) {
            vec2d start;
            vec2d end;
            if (isLineNode(child) && mBaseLine2dC(child, 0).getStartEnd(&start, &end) != 0 &&
                near(start) && near(end)) {
                found = position;
            }
        }
        // The children before the line move, in their order, behind the last one.
        for (int32_t k = 0; k < found; ++k) {
            const metaTreePtrT first = metaApi::getFirstChild(loop.getNodeHandle());
            metaApi::detach(first);
            loop.attachNode(first, 0);
        }
    }
    return 1;
}

int32_t m3dSketchBaseC::collectShapes(pageMemC<mBaseShape2dC>& shapes) {
    shapes.resize(0);
    forEachLoopChild(*this, [&](metaTreePtrT child) { shapes.append(mBaseShape2dC(child, 0)); });
    if (hasCenterLine()) {
        shapes.append(mBaseShape2dC(getCenterLine().getNodeHandle(), 0));
    }
    return static_cast<int32_t>(shapes.count());
}

int32_t m3dSketchBaseC::transformShapes(const mat3x3d& matrix) {
    for (metaTreePtrT loop : getLoops().loopNodes()) {
        transformShapes2d(metaObjectC(loop, 0), matrix);
    }
    transformShapes2d(metaObjectC(childByKey(m3dSketchShapeCollectionC::keyword()), 0), matrix);
    if (hasCenterLine()) {
        getCenterLine().transform(matrix);
    }
    return 1;
}
