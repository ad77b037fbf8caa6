// m2dDrawingItemsC: scaling and boxing a drawing's figures (see m2dDrawingItemsC.h).

#include "model/m2d/m2dDrawingItemsC.h"

#include <algorithm>

void m2dDrawingItemsC::scale(double factor) {
    for (int32_t i = 0; i < count(); ++i) {
        // getFigure returns a temporary view, but the scaling is written to the node and so
        // outlasts it.
        getFigure(i).scale(factor);
    }
}

int32_t m2dDrawingItemsC::getBoundingBox(vectorC2d<double>* lower, vectorC2d<double>* upper) {
    *lower = vec2d(1e10);
    *upper = vec2d(-1e10);
    // With no boxed figure the corners stay inverted, lower above upper, so callers must test the
    // result before using them.
    int32_t result = 0;
    for (int32_t i = 0; i < count(); ++i) {
        // Boxes (0, 0) to (10, 5) and (-3, 2) to (4, 8) join to (-3, 0) to (10, 8).
        vec2d low;
        vec2d high;
        if (getBoundingBoxShapes2d(getFigure(i).getFigureItems().object(), &low, &high) == 0) {
            continue;
        }
        *lower = vec2d(std::min({lower->x, low.x, high.x}), std::min({lower->y, low.y, high.y}));
        *upper = vec2d(std::max({upper->x, low.x, high.x}), std::max({upper->y, low.y, high.y}));
        result = 1;
    }
    return result;
}
