// featPatternGeomCircleC, the detector of a circular pattern layout: the points on one circle
// about a common centre at a common angular step, with the sense in which they follow the first
// point and the place of each point among the layout's positions.
#pragma once

#include "model/features/featPatternGeomDetectionBaseC.h"

#include <cstdint>

/// Angles are degrees in the layout sketch's frame, counter-clockwise from x towards y. The
/// results are meaningful only while detected() is 1. A plain value of one thread.
class featPatternGeomCircleC : public featPatternGeomDetectionBaseC {
public:
    /// Collects the points (see the base); centre (0, 0); minimumStep is the smallest step
    /// accepted and the angular tolerance of the instance indices.
    featPatternGeomCircleC(m3dFeatGenC& pattern, int32_t includesBasePoint, double minimumStep);

    /// radius -1, detected 0, step 0, counter-clockwise 1; centre and minimum step stay.
    void reset() override;
    /// The centre of the last three points; every other point's circle with the last two must
    /// have its centre within 1e-6 of it; the common step (computeStepAngle) must reach the
    /// minimum step. Sets the results; detected 0 and false on any failure (also for fewer than
    /// three points or three in line).
    bool detect() override;
    /// The common step of the angles of the points after the first, measured from it both
    /// counter-clockwise and clockwise: the sense whose step is not smaller (counter-clockwise
    /// on a tie within 1e-6) sets counterClockwise and gives the step; 0 (sense unchanged) when
    /// neither step reaches the minimum.
    double computeStepAngle();
    /// Into indices: 0 for the first point, then for every other point the number of steps from
    /// the first in the detected sense, rounded to the nearest; sorted ascending. False (the
    /// list emptied, or holding what was appended so far) when not detected, without the base
    /// point, or when a point lies farther than the minimum step from a whole step.
    bool getInstanceIndices(pageMemC<int32_t>& indices) const;
    /// The last instance index plus 1; 0 when the indices cannot be computed.
    int32_t getInstanceCount() const;
    /// Whether the indices (computed when none are given; false when that fails) are 0, 1, 2 …
    bool isComplete(const pageMemC<int32_t>* indices = nullptr) const;

    int32_t detected() const { return m_detected; }
    vec2d centre() const { return m_centre; }
    double radius() const { return m_radius; }
    double stepAngle() const { return m_stepAngle; }
    int32_t counterClockwise() const { return m_counterClockwise; }
    double minimumStep() const { return m_minimumStep; }

private:
    // The angle of the point about the centre in [0, 360).
    double angleAboutCentre(const vec2d& point) const;

    double m_minimumStep = 0.0;
    double m_radius = -1.0;
    vec2d m_centre;
    int32_t m_detected = 0;
    double m_stepAngle = 0.0;
    int32_t m_counterClockwise = 1;
};
