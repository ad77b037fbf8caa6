// featPatternGeomLinearC, the detector of a linear pattern layout: the points on a grid of one or
// two directions from the base point, with common spacings, the number of positions along each
// direction and the place of each point on the grid.
#pragma once

#include "model/features/featPatternGeomDetectionBaseC.h"

#include <cstdint>

/// The base point is the grid's origin; the directions are unit vectors of the layout sketch's
/// frame. The results are meaningful only while detected() is 1. A plain value of one thread.
class featPatternGeomLinearC : public featPatternGeomDetectionBaseC {
public:
    /// Collects the points (see the base); both directions (0, 0).
    featPatternGeomLinearC(m3dFeatGenC& pattern, int32_t includesBasePoint);

    /// Spacings 1, detected 0; directions and counts stay.
    void reset() override;
    /// From the base point, the two outermost directions of the other points (whole degrees
    /// when within 1e-6 of one; a single row gets the second turned by 90), the common spacing
    /// along each (every point's coordinate along it, measured parallel to the other), and the
    /// counts of positions. False when there is no base point, a rotation centre, no other
    /// point, a point behind the base point, a spacing below 1e-6, or more positions along a
    /// direction than four times the number of points. detected is 0 from the start of every
    /// detection, so a failing one never leaves the results of an earlier one standing.
    bool detect() override;
    /// The common step of the points' coordinates along measure, each measured parallel to
    /// project from the base point (the point itself when the two are parallel); the largest
    /// coordinate into extent (0 without points); -1 when a coordinate is below -1e-6.
    double computeSpacing(const vec2d& project, const vec2d& measure, double* extent) const;
    /// Into indices: 0 for the base point, then i + j·count1 for every other point, i and j its
    /// grid steps along the directions rounded to the nearest; sorted ascending. False, the
    /// list untouched, when not detected.
    bool getInstanceIndices(pageMemC<int32_t>& indices) const;
    /// Whether the indices (computed when none are given; false when that fails) are 0, 1, 2 …
    bool isComplete(const pageMemC<int32_t>* indices = nullptr) const;

    int32_t detected() const { return m_detected; }
    vec2d direction1() const { return m_direction1; }
    vec2d direction2() const { return m_direction2; }
    double spacing1() const { return m_spacing1; }
    double spacing2() const { return m_spacing2; }
    int32_t count1() const { return m_count1; }
    int32_t count2() const { return m_count2; }

private:
    vec2d m_direction1;
    vec2d m_direction2;
    double m_spacing1 = 1.0;
    double m_spacing2 = 1.0;
    int32_t m_detected = 0;
    int32_t m_count1 = 0;
    int32_t m_count2 = 0;
};
