// The writer of fitted shapes ("LINE", "ARC", "CIRCLE") into a list node, shared by the fit of
// a curve's points and the check of its pieces against the true curve.
#pragma once

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include <cstdint>

/// Links the new shapes into the target: the first as its last child, each further one directly
/// after the one before. A shape that could not be linked is released with its view.
class shapeListWriterC {
public:
    explicit shapeListWriterC(metaObjectC& target) : m_target(target) {}

    void line(const vec2d& start, const vec2d& end);
    void arc(const vec2d& start, const vec2d& middle, const vec2d& end);
    void circle(const vec2d& centre, double radius);

    /// The number of shapes linked so far.
    int32_t count() const { return m_count; }

private:
    void link(metaObjectC& shape);

    metaObjectC& m_target;
    metaTreePtrT m_previous = 0;
    int32_t m_count = 0;
};
