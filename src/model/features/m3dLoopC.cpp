// m3dLoopC and m3dLoopsC: the scaling of a sketch's loops and the split of a lone circle into two
// half arcs, which the target system's profile builder takes where it refuses a single closed
// curve (see m3dLoopC.h).

#include "model/features/m3dLoopC.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

// A radius this small gives arcs whose three points coincide: they have no centre.
constexpr double kDegenerateRadius = 1e-12;

// Appends a new "ARC" node through the three points as the last child of the list.
void appendArc(metaObjectC& list, const vec2d& start, const vec2d& middle, const vec2d& end) {
    metaObjectC arc(metaApi::newNamedNode(mBaseArc2dC::getClassName()), 1);
    appendPoint2d(arc, start);
    appendPoint2d(arc, middle);
    appendPoint2d(arc, end);
    list.attachNode(arc.getNodeHandle(), 0);
    arc.clearOwns();
}

} // namespace

int32_t m3dLoopC::splitLoneCircle() {
    metaObjectC loop(getNodeHandle(), 0);
    if (loop.childCount() != 1) {
        return 1;
    }
    mBaseCircle2dC circle(loop.childAtPosition(0), 0);
    if (!isCircle(circle)) {
        return 1;
    }
    vec2d c;
    circle.getPoint(&c);
    const double r = circle.getRadius(nullptr);
    if (!(std::abs(r) > kDegenerateRadius)) {
        return 1;
    }
    circle.detach(1);
    appendArc(loop, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y});
    appendArc(loop, {c.x - r, c.y}, {c.x, c.y - r}, {c.x + r, c.y});
    return 1;
}

int32_t m3dLoopsC::getLoopCount() const {
    return count();
}

m3dLoopC m3dLoopsC::getLoop(int32_t index) const {
    return at(index);
}

std::vector<metaTreePtrT> m3dLoopsC::loopNodes() const {
    // No edit between the count and the look-ups: they are answered from the walk of the count.
    const int32_t count = getLoopCount();
    std::vector<metaTreePtrT> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        nodes.push_back(getLoop(i).getNodeHandle());
    }
    return nodes;
}

void m3dLoopsC::scale(double factor) {
    const std::vector<metaTreePtrT> loops = loopNodes();
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop) {
        scaleShapes2d(metaObjectC(*loop, 0), factor);
    }
}

int32_t m3dLoopsC::splitCircles() {
    for (metaTreePtrT loop : loopNodes()) {
        m3dLoopC(loop, 0).splitLoneCircle();
    }
    return 1;
}

m3dLoopC m3dLoopsC::attachLoop(const m3dLoopC& loop, bool copy) {
    const metaTreePtrT node = loop.getNodeHandle();
    if (hasNode() == 0 || node == 0) {
        return m3dLoopC();
    }
    if (!copy && metaApi::getParent(node) != 0) {
        // Appending links a chain of siblings: the node must stand alone first.
        (void)metaApi::detach(node);
    }
    return m3dLoopC(static_cast<m3dBaseObjC&>(*this).attachNode(node, copy ? 1 : 0), 0);
}
