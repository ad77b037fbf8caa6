// mBaseShapes2dC and the container operations on shapes (see mBaseShapes2dC.h).

#include "model/m2d/mBaseShapes2dC.h"

#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include <cmath>

namespace {

// Calls the operation on a plain shape view of every child, in order; the view dispatches by
// the child's keyword, and a child without a class answers its default, which changes nothing.
template <class Call> void forEachShape(const metaObjectC& container, Call&& call) {
    for (metaTreePtrT child = metaApi::getFirstChild(container.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        mBaseShape2dC shape(child, 0);
        call(shape);
    }
}

bool isListed(const mShapeKeywordListT& keywords, const mzComStringC& keyword) {
    for (uint64_t i = 0; i < keywords.count(); ++i) {
        if (keywords.at(i) == keyword) {
            return true;
        }
    }
    return false;
}

// The mode table of the conversion: 0 converts the listed keywords, 1 the others, any other
// mode nothing.
bool convertsChild(int32_t mode, bool listed) {
    if (mode == 0) {
        return listed;
    }
    if (mode == 1) {
        return !listed;
    }
    return false;
}

// The last of the node and the siblings after it; 0 for 0.
metaTreePtrT lastOfChain(metaTreePtrT node) {
    metaTreePtrT last = node;
    for (metaTreePtrT next = node != 0 ? metaApi::getNext(node) : 0; next != 0;
         next = metaApi::getNext(next)) {
        last = next;
    }
    return last;
}

} // namespace

mBaseShape2dC mBaseShapes2dC::getShapeAt(int32_t index, int32_t* found) const {
    return mBaseShape2dC(childAt(index, found), 0);
}

mBaseShape2dC mBaseShapes2dC::addShape(const mzComStringC& tag) {
    return mBaseShape2dC(addChild(tag), 0);
}

void mBaseShapes2dC::appendShapeNode(const metaObjectC& shape, int32_t clone) {
    if (!shape.hasNode()) {
        return;
    }
    // One node moves (or one copy is made), never the siblings that follow it.
    const metaTreePtrT node = clone != 0 ? shape.cloneNode(1) : shape.getNodeHandle();
    if (clone == 0) {
        metaApi::detach(node);
    }
    attachNode(node, 0);
}

void transformShapes2d(const metaObjectC& container, const mat3x3d& matrix) {
    forEachShape(container, [&](mBaseShape2dC& shape) { (void)shape.transform(matrix); });
}

void scaleShapes2d(const metaObjectC& container, double factor) {
    if (factor == 0.0) {
        return;
    }
    forEachShape(container, [&](mBaseShape2dC& shape) { (void)shape.scale(factor); });
}

int32_t getBoundingBoxShapes2d(const metaObjectC& container, vec2d* min, vec2d* max) {
    vec2d low(1e10);
    vec2d high(-1e10);
    int32_t result = 0;
    forEachShape(container, [&](mBaseShape2dC& shape) {
        vec2d shapeMin;
        vec2d shapeMax;
        if (shape.getBoundingBox(&shapeMin, &shapeMax) == 0) {
            return;
        }
        result = 1;
        low = vec2d(std::fmin(low.x, std::fmin(shapeMin.x, shapeMax.x)),
                    std::fmin(low.y, std::fmin(shapeMin.y, shapeMax.y)));
        high = vec2d(std::fmax(high.x, std::fmax(shapeMin.x, shapeMax.x)),
                     std::fmax(high.y, std::fmax(shapeMin.y, shapeMax.y)));
    });
    *min = low;
    *max = high;
    return result;
}

int32_t convertShapes2d(const metaObjectC& source, int32_t mode, const mShapeKeywordListT& keywords,
                        double step, double tolerance, metaObjectC& target) {
    if (target.hasNode() == 0) {
        return 0;
    }
    // A tolerance of 0 or below (or not a number) is met by no fit: every sample would become a
    // piece of its own.
    if (!(std::isfinite(tolerance) && tolerance > 0.0)) {
        MZ_LOG_ERROR(mzComStringC("convertShapes2d: the tolerance ") +
                     mzComStringC::number(tolerance) +
                     " is not a finite number above 0; nothing is converted");
        return 0;
    }
    // The node placed last: the target's last child. Conversions append after it and copies
    // are inserted directly after it, so walking on from it finds what a conversion wrote.
    metaTreePtrT placed = lastOfChain(metaApi::getFirstChild(target.getNodeHandle()));
    // The walk ends at the source's last child as it is now: a target that is the source itself
    // gains children behind it, which are not walked again.
    const metaTreePtrT first = metaApi::getFirstChild(source.getNodeHandle());
    const metaTreePtrT last = lastOfChain(first);
    int32_t count = 0;
    for (metaTreePtrT child = first; child != 0;
         child = child == last ? 0 : metaApi::getNext(child)) {
        const mzComStringC keyword =
            metaApi::isNameNode(child) ? metaApi::getTag(child) : mzComStringC();
        if (convertsChild(mode, isListed(keywords, keyword))) {
            mBaseShape2dC shape(child, 0);
            const int32_t written = shape.convertToLinesAndArcs(step, tolerance, target);
            count += written;
            if (written > 0) {
                placed = lastOfChain(placed != 0 ? placed
                                                 : metaApi::getFirstChild(target.getNodeHandle()));
            }
            continue;
        }
        metaObjectC copy(metaObjectC(child, 0).cloneNode(1), 1);
        const bool linked = placed != 0 ? metaApi::insertAfter(copy.getNodeHandle(), placed)
                                        : target.attachNode(copy.getNodeHandle(), 0) != 0;
        if (linked) {
            placed = copy.getNodeHandle();
            copy.clearOwns();
        }
    }
    return count;
}
