// Extrude and revolve builders: a section swept along a direction between two limits (with an
// optional draft), or about an axis between two angles, combined with target bodies.
#pragma once

#include "../GeometricUtilities/BooleanOperation.h"
#include "../GeometricUtilities/Limits.h"
#include "FeatureBuilder.h"

namespace NXOpen {

class Axis;
class Direction;
class Section;

namespace Features {

class ExtrudeBuilder : public FeatureBuilder {
public:
    explicit ExtrudeBuilder(tag_t part);

    NXOpen::Section* Section() const { return m_section; }
    void SetSection(NXOpen::Section* section) { m_section = section; }
    /* No direction: the normal of the section's plane. */
    NXOpen::Direction* Direction() const { return m_direction; }
    void SetDirection(NXOpen::Direction* direction) { m_direction = direction; }
    double DistanceTolerance() const { return m_tolerance; }
    void SetDistanceTolerance(double tolerance) { m_tolerance = tolerance; }
    /* Start and end along the direction; "0" and "25" until set. */
    GeometricUtilities::Limits* Limits() { return &m_limits; }
    GeometricUtilities::SimpleDraft* Draft() { return &m_draft; }
    GeometricUtilities::BooleanOperation* BooleanOperation() { return &m_boolean; }
    void SetParentFeatureInternal(bool internal) { m_internal = internal; }
    void AllowSelfIntersectingSection(bool allow) { m_selfIntersecting = allow; }
    bool SelfIntersectingSectionAllowed() const { return m_selfIntersecting; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    NXOpen::Section* m_section = nullptr;
    NXOpen::Direction* m_direction = nullptr;
    double m_tolerance = 0.0;
    GeometricUtilities::Limits m_limits;
    GeometricUtilities::SimpleDraft m_draft;
    GeometricUtilities::BooleanOperation m_boolean;
    bool m_internal = false;
    bool m_selfIntersecting = false;
};

class RevolveBuilder : public FeatureBuilder {
public:
    explicit RevolveBuilder(tag_t part);

    NXOpen::Section* Section() const { return m_section; }
    void SetSection(NXOpen::Section* section) { m_section = section; }
    NXOpen::Axis* Axis() const { return m_axis; }
    void SetAxis(NXOpen::Axis* axis) { m_axis = axis; }
    double Tolerance() const { return m_tolerance; }
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    /* Start and end angles in degrees; "0" and "360" until set. */
    GeometricUtilities::Limits* Limits() { return &m_limits; }
    GeometricUtilities::BooleanOperation* BooleanOperation() { return &m_boolean; }
    void SetParentFeatureInternal(bool internal) { m_internal = internal; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    NXOpen::Section* m_section = nullptr;
    NXOpen::Axis* m_axis = nullptr;
    double m_tolerance = 0.0;
    GeometricUtilities::Limits m_limits;
    GeometricUtilities::BooleanOperation m_boolean;
    bool m_internal = false;
};

} // namespace Features
} // namespace NXOpen
