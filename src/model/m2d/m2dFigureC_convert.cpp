// m2dFigureC: the conversion of a figure's items and hatch loop geometry into lines, arcs and
// circles (see m2dFigureC.h).

#include "model/m2d/m2dFigureC.h"

#include "model/m2d/m2dHatchLoopsC.h"
#include "model/m2d/m2dHatchesC.h"

namespace {

constexpr double kStep = 0.01;
constexpr double kTolerance = 0.00001;

// Puts the free node the owning list holds under the parent as its last child; the list then
// views it without owning it.
void attachOwnedList(metaObjectC& parent, metaObjectC& list) {
    (void)parent.attachNode(list.getNodeHandle(), 0);
    list.clearOwns();
}

// Replaces the geometry of the loop with its conversion and drops its references.
void convertLoop(m2dHatchLoopC loop, int32_t mode, const mShapeKeywordListT& keywords) {
    m2dHatchLoopShapeListC converted(1);
    (void)convertShapes2d(loop.getGeometry(), mode, keywords, kStep, kTolerance, converted);
    (void)loop.removeChildByKey(m2dHatchLoopShapeListC::keyword());
    attachOwnedList(loop, converted);
    // The loop's references named shapes of the items just replaced.
    (void)loop.childByKey(m2dHatchLoopRefListC::keyword());
    (void)loop.removeChildByKey(m2dHatchLoopRefListC::keyword());
}

// Converts the loops of every hatch; the loops are looked up afresh from the figure each time.
void convertHatchLoops(m2dFigureC& figure, int32_t mode, const mShapeKeywordListT& keywords) {
    const int32_t hatchCount = figure.getHatches().getCount();
    for (int32_t i = 0; i < hatchCount; ++i) {
        for (int32_t j = 0; j < figure.getHatches().getItem(i).getLoops().getCount(); ++j) {
            convertLoop(figure.getHatches().getItem(i).getLoops().getItem(j), mode, keywords);
        }
    }
}

} // namespace

int32_t m2dFigureC::convertItemsToLinesAndArcs(int32_t mode, const mShapeKeywordListT& keywords) {
    m2dFigurItemsC converted(1);
    const int32_t made = convertShapes2d(getFigureItems().object(), mode, keywords, kStep,
                                         kTolerance, converted.object());
    if (made == 0) {
        return 0; // nothing replaced: the figure, its hatches and loops stay as they were
    }
    if (hasHatches()) {
        convertHatchLoops(*this, mode, keywords);
    }
    (void)object().removeChildByKey(m2dFigurItemsC::keyword());
    attachOwnedList(object(), converted.object());
    return made;
}
