// The hole builder: general holes (simple, counterbored, countersunk, tapered) and screw
// clearance holes at the points of a section, drilled along a direction into the target body.
// A position off the body refuses the commit (NX_ERR_HOLE_POSITION); a hole that removes
// nothing is kept and shows in the part's update status report.
#pragma once

#include "../GeometricUtilities/BooleanOperation.h"
#include "../GeometricUtilities/ProjectionOptions.h"
#include "../NXString.h"
#include "FeatureBuilder.h"

#include <map>

namespace NXOpen {

class Expression;
class Section;

namespace Features {

class HolePackageBuilder : public FeatureBuilder {
public:
    enum Types { TypesGeneralHole = 0, TypesScrewClearanceHole = 2 };
    enum HoleForms {
        HoleFormsSimple = 0,
        HoleFormsCounterbored = 1,
        HoleFormsCountersunk = 2,
        HoleFormsTapered = 3
    };
    enum DepthLimitOptions { DepthLimitOptionsValue = 0 };

    explicit HolePackageBuilder(tag_t part);

    Types Type() const { return m_type; }
    void SetType(Types type) { m_type = type; }
    void SetGeneralHoleForm(HoleForms form) { m_generalForm = form; }
    HoleForms GeneralHoleForm() const { return m_generalForm; }
    void SetScrewClearanceHoleForm(HoleForms form) { m_screwForm = form; }
    HoleForms ScrewClearanceHoleForm() const { return m_screwForm; }
    void SetDepthLimitOption(DepthLimitOptions option) { m_depthLimit = option; }
    void SetStartExtension(bool extend) { m_startExtension = extend; }
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    double Tolerance() const { return m_tolerance; }

    // General holes; angles in degrees. The tip angle is the full drill-point angle (0: a flat
    // bottom), the countersink angle the full included angle, the taper angle a half angle.
    Expression* GeneralSimpleHoleDepth();
    Expression* GeneralSimpleHoleDiameter();
    Expression* GeneralTipAngle();
    Expression* GeneralCounterboreDiameter();
    Expression* GeneralCounterboreDepth();
    Expression* GeneralCounterboreHoleDepth();
    Expression* GeneralCounterboreHoleDiameter();
    Expression* GeneralCountersinkDiameter();
    Expression* GeneralCountersinkAngle();
    Expression* GeneralCountersinkHoleDiameter();
    Expression* GeneralCountersinkHoleDepth();
    Expression* GeneralTaperedHoleDepth();
    Expression* GeneralTaperedHoleDiameter();
    Expression* GeneralTaperAngle();

    // Screw clearance holes: the standard and fit are recorded; the tap drill diameter too.
    void SetScrewStandard(const NXString& standard) { m_standard = standard; }
    NXString ScrewStandard() const { return m_standard; }
    void SetScrewFit(const NXString& fit) { m_fit = fit; }
    NXString ScrewFit() const { return m_fit; }
    Expression* ScrewClearanceTapDrillDiameter();
    Expression* ScrewClearanceHoleDiameter();
    Expression* ScrewClearanceHoleDepth();
    Expression* ScrewClearanceTipAngle();
    Expression* ScrewClearanceCounterboreDiameter();
    Expression* ScrewClearanceCounterboreDepth();
    Expression* ScrewClearanceCountersinkDiameter();
    Expression* ScrewClearanceCountersinkAngle();
    /* A chamfer where the counterbore meets the hole: offset along the axis, half angle. */
    void SetNeckChamferEnabled(bool enabled) { m_neckChamfer = enabled; }
    Expression* NeckChamferOffset();
    Expression* NeckChamferAngle();
    /* A chamfer at the end of the hole (the hole then ends flat at its depth). */
    void SetEndChamferEnabled(bool enabled) { m_endChamfer = enabled; }
    Expression* EndChamferOffset();
    Expression* EndChamferAngle();

    /* The points where holes start (a section of point rules), made by the builder. */
    NXOpen::Section* HolePosition();
    GeometricUtilities::BooleanOperation* BooleanOperation() { return &m_boolean; }
    GeometricUtilities::ProjectionOptions* ProjectionOptions() { return &m_projection; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    Expression* value(int slot, const char* rhs);

    Types m_type = TypesGeneralHole;
    HoleForms m_generalForm = HoleFormsSimple;
    HoleForms m_screwForm = HoleFormsSimple;
    DepthLimitOptions m_depthLimit = DepthLimitOptionsValue;
    bool m_startExtension = false;
    double m_tolerance = 0.0;
    NXString m_standard;
    NXString m_fit;
    bool m_neckChamfer = false;
    bool m_endChamfer = false;
    std::map<int, Expression*> m_values;
    NXOpen::Section* m_positions = nullptr;
    GeometricUtilities::BooleanOperation m_boolean;
    GeometricUtilities::ProjectionOptions m_projection;
};

} // namespace Features
} // namespace NXOpen
