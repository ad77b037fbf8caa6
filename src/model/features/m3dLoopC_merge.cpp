// m3dLoopC: the merge of collinear lines of a loop, and the shapes of a sketch's loops counted
// (see m3dLoopC.h).

#include "model/features/m3dLoopC.h"

#include "model/features/featureGeometry.h"
#include "model/features/m3dLineC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <vector>

namespace {

struct segmentS {
    vec2d start;
    vec2d end;
};

segmentS readLine(metaTreePtrT node) {
    segmentS line;
    mBaseLine2dC(node, 0).getStartEnd(&line.start, &line.end);
    return line;
}

bool hasNoLength(const segmentS& line) {
    return pointsEqual2d(line.start, line.end, 1e-8);
}

} // namespace

void m3dLoopC::mergeCollinearLines() {
    const metaObjectC loop(getNodeHandle(), 0);
    std::vector<metaTreePtrT> children;
    for (metaTreePtrT child = metaApi::getFirstChild(loop.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        children.push_back(child);
    }
    if (children.size() <= 1) {
        return;
    }
    // A line without length has no direction to compare: it goes first, the corner it sat on
    // stays a corner.
    std::vector<metaTreePtrT> kept;
    for (size_t i = 0; i < children.size(); ++i) {
        const bool lastChance = kept.empty() && i + 1 == children.size();
        if (isLineNode(children[i]) && hasNoLength(readLine(children[i])) && !lastChance) {
            metaObjectC(loop).removeNode(children[i], 1);
        } else {
            kept.push_back(children[i]);
        }
    }
    std::vector<bool> removed(kept.size(), false);
    size_t remaining = kept.size();
    metaTreePtrT previous = 0;
    size_t previousIndex = 0;
    segmentS previousLine;
    // n + 1 steps: the last one comes back to the first shape still there, so that a line at the
    // end of the loop can join one at its start.
    for (size_t step = 0; step <= kept.size(); ++step) {
        size_t index = step % kept.size();
        while (removed[index]) {
            index = (index + 1) % kept.size();
        }
        const metaTreePtrT current = kept[index];
        if (!isLineNode(current)) {
            previous = 0;
            continue;
        }
        segmentS line = readLine(current);
        if (previous != 0 && previous != current &&
            isParallel2d(previousLine.end - previousLine.start, line.end - line.start) &&
            distancePointToLine2d(line.start, previousLine.start, previousLine.end) <= 1e-8) {
            line.start = previousLine.start;
            mBaseLine2dC(current, 0).setStartEnd(line.start, line.end);
            removed[previousIndex] = true;
            metaObjectC(loop).removeNode(previous, 1);
            --remaining;
            if (hasNoLength(line) && remaining > 1) {
                // A line that ran back to where the one before started: nothing is left of it.
                removed[index] = true;
                metaObjectC(loop).removeNode(current, 1);
                --remaining;
                previous = 0;
                continue;
            }
        }
        previous = current;
        previousIndex = index;
        previousLine = line;
    }
}

int32_t m3dLoopsC::countShapes() const {
    int32_t shapes = 0;
    for (int32_t i = 0; i < getLoopCount(); ++i) {
        shapes += getLoop(i).getShapeCount();
    }
    return shapes;
}
