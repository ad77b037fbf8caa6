// m2dHatchesC, m2dHatchC and m2dHatchLinesC: the accessors, the scaling and the marking of a
// figure's hatches (see m2dHatchesC.h).

#include "model/m2d/m2dHatchesC.h"

#include "model/m2d/internal/forEachChild.h"
#include "model/m2d/m2dHatchLoopsC.h"

// Scales the hatches of a figure and numbers the shapes that bound them. Both calls run downwards,
// from the container to each hatch and on to its parts. Marking goes to the loops alone, since the
// references hang there.
void m2dHatchLinesC::scale(double factor) {
    for (int32_t i = 0; i < count(); ++i) {
        // A view of the tree node, so scaling this local object changes the stored line.
        m2dLineC line = getItem(i);
        (void)line.scale(factor);
    }
}

m2dHatchLinesC m2dHatchC::getLines() {
    return m2dHatchLinesC(childByKey(m2dHatchLinesC::keyword()), 0);
}

m2dHatchLoopsC m2dHatchC::getLoops() {
    return m2dHatchLoopsC(childByKey(m2dHatchLoopsC::keyword()), 0);
}

void m2dHatchC::scale(double factor) {
    getLines().scale(factor);
    getLoops().scale(factor);
}

void m2dHatchC::markReferencedShapes(int32_t hatchIndex) {
    getLoops().markReferencedShapes(hatchIndex);
}

void m2dHatchesC::scale(double factor) {
    forEachChild(static_cast<const metaObjKeyContainerC&>(*this),
                 [&](metaTreePtrT child) { m2dHatchC(child, 0).scale(factor); });
}

int32_t m2dHatchesC::markReferencedShapes() {
    int32_t hatchIndex = 0;
    forEachChild(static_cast<const metaObjKeyContainerC&>(*this), [&](metaTreePtrT child) {
        m2dHatchC(child, 0).markReferencedShapes(hatchIndex);
        // Counted even when a hatch marks nothing, so numbers stay positions: three children get
        // 0, 1 and 2, and the answer is 3.
        ++hatchIndex;
    });
    return hatchIndex;
}
