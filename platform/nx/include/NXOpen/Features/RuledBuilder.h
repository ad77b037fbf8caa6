// A ruled feature joins two closed planar sections (one loop each) by straight lines into a new
// body; a boolean feature unites a target body with tool bodies, subtracts them from it or
// intersects it with them, the tools being consumed.
#pragma once

#include "../GeometricUtilities/BooleanOperation.h"
#include "FeatureBuilder.h"

namespace NXOpen {

class Body;
class ScCollector;
class Section;

namespace GeometricUtilities {

// How the sections of a ruled feature are matched: the alignment curve's tolerances are taken
// as NX takes them (the stand-in matches the loops' vertices).
class AlignmentMethodBuilder {
public:
    explicit AlignmentMethodBuilder(NXOpen::Section* curve) : m_curve(curve) {}
    NXOpen::Section* AlignCurve() const { return m_curve; }

private:
    NXOpen::Section* m_curve;
};

} // namespace GeometricUtilities

namespace Features {

class RuledBuilder : public FeatureBuilder {
public:
    explicit RuledBuilder(tag_t part);

    /* The builder's own sections (freed with the builder). */
    NXOpen::Section* FirstSection() const { return m_first; }
    NXOpen::Section* SecondSection() const { return m_second; }
    GeometricUtilities::AlignmentMethodBuilder* AlignmentMethod() { return &m_alignment; }
    void SetShapePreserved(bool preserved) { m_shapePreserved = preserved; }
    void SetPositionTolerance(double tolerance) { m_positionTolerance = tolerance; }
    double PositionTolerance() const { return m_positionTolerance; }
    GeometricUtilities::BooleanOperation* BooleanOperation() { return &m_boolean; }

protected:
    /* Sections that are not one closed loop each refuse the commit. */
    tag_t Build() override;
    void Release() override;

private:
    NXOpen::Section* m_first;
    NXOpen::Section* m_second;
    GeometricUtilities::AlignmentMethodBuilder m_alignment;
    bool m_shapePreserved = false;
    double m_positionTolerance = 0.0;
    GeometricUtilities::BooleanOperation m_boolean;
};

class BooleanBuilder : public FeatureBuilder {
public:
    using Operation = GeometricUtilities::BooleanOperation::BooleanType;

    using FeatureBuilder::FeatureBuilder;

    void SetTarget(Body* target) { m_target = target; }
    /* The tool bodies. */
    void SetToolBodyCollector(ScCollector* collector) { m_tools = collector; }
    void SetOperation(Operation operation) { m_operation = operation; }
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }

protected:
    /* Feature types "UNITE", "SUBTRACT" and "INTERSECT". */
    tag_t Build() override;

private:
    Body* m_target = nullptr;
    ScCollector* m_tools = nullptr;
    Operation m_operation = GeometricUtilities::BooleanOperation::BooleanTypeUnite;
    double m_tolerance = 0.0;
};

} // namespace Features
} // namespace NXOpen
