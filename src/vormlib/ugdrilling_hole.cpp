// The hole package's settings for a drilling: form and sizes of a general or screw clearance
// hole, the target, the drilling direction and the hole position.
#include "vormlib/internal/holeParameters.h"

#include "buildercommon/nxText.h"

#include "model/m3d/m3dFeatDrillingC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/GeometricUtilities/ProjectionOptions.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Hole = NXOpen::Features::HolePackageBuilder;

// Factor from degrees to radians: the drilling's angles are in degrees, std::tan takes radians.
constexpr double kDegree = 0.017453292519943295;

// Replaces the expression's right-hand side with the number as text. Seventeen significant digits
// bring a double back unchanged when the text is parsed, and the longest such text fits well
// inside the 64 characters.
void setExpressionValue(NXOpen::Expression* expression, double value) {
    char text[64];
    (void)std::snprintf(text, sizeof text, "%.17g", value);
    expression->SetRightHandSide(text);
}

// Form for a countersink combined with a counterbore or an end countersink, which setCountersunk
// does not put on the general countersunk form. It starts as countersunk and changes to
// counterbored once a counterbore depth is present.
void setCountersunkScrewClearance(Hole& builder, const holeValuesS& v, double depth) {
    builder.SetType(Hole::TypesScrewClearanceHole);
    builder.SetScrewClearanceHoleForm(Hole::HoleFormsCountersunk);
    builder.SetScrewStandard("ISO");
    setExpressionValue(builder.ScrewClearanceTapDrillDiameter(), v.diameter);
    setExpressionValue(builder.ScrewClearanceHoleDiameter(), v.diameter);
    setExpressionValue(builder.ScrewClearanceHoleDepth(), depth);
    setExpressionValue(builder.ScrewClearanceTipAngle(), v.sinkAngle);
    if (holeValuePresent(v.counterboreDepth)) {
        // Replaces the countersunk form set above. The countersink then lies at the foot of the
        // counterbore, so it is expressed as a neck chamfer instead of a countersink.
        builder.SetScrewClearanceHoleForm(Hole::HoleFormsCounterbored);
        setExpressionValue(builder.ScrewClearanceCounterboreDiameter(), v.counterboreDiameter);
        setExpressionValue(builder.ScrewClearanceCounterboreDepth(), v.counterboreDepth);
        builder.SetNeckChamferEnabled(true);
        setExpressionValue(builder.NeckChamferOffset(), v.countersinkDepth);
        // The chamfer takes the angle on one side of the axis, the drilling holds the full cone
        // angle: 90 degrees becomes 45.
        setExpressionValue(builder.NeckChamferAngle(), v.countersinkAngle / 2);
    } else {
        // Without a counterbore the countersink is given by its diameter at the surface and its
        // full angle, so nothing is halved here.
        setExpressionValue(builder.ScrewClearanceCountersinkDiameter(), countersinkDiameter(v));
        setExpressionValue(builder.ScrewClearanceCountersinkAngle(), v.countersinkAngle);
    }
    if (holeValuePresent(v.endCountersinkDepth)) {
        builder.SetEndChamferEnabled(true);
        setExpressionValue(builder.EndChamferOffset(), v.endCountersinkDepth);
        setExpressionValue(builder.EndChamferAngle(), v.endCountersinkAngle / 2);
    }
    builder.SetScrewFit("Custom");
}

// Picks the builder type for a drilling with a countersink. The general form is kept while
// counterbore and end countersink depths together stay below the threshold; otherwise the type
// changes to screw clearance.
void setCountersunk(Hole& builder, const holeValuesS& v, double depth) {
    if (v.endCountersinkDepth + v.counterboreDepth < m3dFeatDrillingC::kPresentValue) {
        builder.SetGeneralHoleForm(Hole::HoleFormsCountersunk);
        setExpressionValue(builder.GeneralCountersinkDiameter(), countersinkDiameter(v));
        setExpressionValue(builder.GeneralCountersinkHoleDiameter(), v.diameter);
        setExpressionValue(builder.GeneralCountersinkHoleDepth(), depth);
        setExpressionValue(builder.GeneralCountersinkAngle(), v.countersinkAngle);
        return;
    }
    setCountersunkScrewClearance(builder, v, depth);
}

} // namespace

// The comparison is strict: a value equal to the threshold counts as absent, as do zero and
// negative values below it.
bool holeValuePresent(double value) {
    return value > m3dFeatDrillingC::kPresentValue;
}

// Copies the drilling's values once, so that the functions below work on a plain record and never
// ask the model object again.
holeValuesS readHoleValues(m3dFeatDrillingC& drilling) {
    holeValuesS v;
    v.startPoint = drilling.getStartPoint();
    v.direction = drilling.getDirection();
    v.depth = drilling.getDepth();
    v.diameter = drilling.getDiameter();
    v.sinkAngle = drilling.getSinkAngle();
    v.counterboreDepth = drilling.getCounterboreDepth();
    v.counterboreDiameter = drilling.getCounterboreDiameter();
    v.countersinkDepth = drilling.getCountersinkDepth();
    v.countersinkAngle = drilling.getCountersinkAngle();
    v.endCountersinkDepth = drilling.getEndCountersinkDepth();
    v.endCountersinkAngle = drilling.getEndCountersinkAngle();
    // The value 1 alone marks a tapered hole; any other answer leaves it cylindrical.
    v.conic = drilling.getConic() == 1;
    v.coneAngle = drilling.getConeAngle();
    return v;
}

// Depth of the cylindrical part: the full depth less the height of the tip cone, which is the
// radius divided by the tangent of half the tip angle. Depth 50, diameter 10 and angle 90 give 50
// - 5 / tan(45) = 45.
double holeDepth(const holeValuesS& v) {
    // A flat bottom has no cone to subtract, and a zero angle would divide by tan(0).
    if (!holeValuePresent(v.sinkAngle)) {
        return v.depth;
    }
    return v.depth - (v.diameter / 2) / std::tan(v.sinkAngle / 2 * kDegree);
}

// Diameter of the countersink at the surface. Multiplying by pi / 360 halves the angle and
// converts it to radians in one step: diameter 10, depth 2 and angle 90 give 10 + 2 * 2 * tan(45)
// = 14.
double countersinkDiameter(const holeValuesS& v) {
    return v.diameter + 2 * v.countersinkDepth * std::tan(v.countersinkAngle * M_PI / 360);
}

// Writes a simple hole first and then lets the features present override its form. The countersink
// is tested before the counterbore, and the taper comes last, so a conic drilling ends with the
// tapered general form.
void setHoleForm(Hole& builder, const holeValuesS& v, double depth) {
    builder.SetType(Hole::TypesGeneralHole);
    builder.SetGeneralHoleForm(Hole::HoleFormsSimple);
    builder.SetDepthLimitOption(Hole::DepthLimitOptionsValue);
    builder.SetStartExtension(false);
    setExpressionValue(builder.GeneralSimpleHoleDepth(), depth);
    setExpressionValue(builder.GeneralSimpleHoleDiameter(), v.diameter);
    setExpressionValue(builder.GeneralTipAngle(), v.sinkAngle);
    if (holeValuePresent(v.countersinkDepth)) {
        setCountersunk(builder, v, depth);
    } else if (v.counterboreDepth >= m3dFeatDrillingC::kPresentValue) {
        // Reached without a countersink; the combination of both is handled in setCountersunk.
        // This form has its own depth and diameter expressions, so both are written again.
        builder.SetGeneralHoleForm(Hole::HoleFormsCounterbored);
        setExpressionValue(builder.GeneralCounterboreDiameter(), v.counterboreDiameter);
        setExpressionValue(builder.GeneralCounterboreDepth(), v.counterboreDepth);
        setExpressionValue(builder.GeneralCounterboreHoleDepth(), depth);
        setExpressionValue(builder.GeneralCounterboreHoleDiameter(), v.diameter);
    }
    if (v.conic) {
        builder.SetGeneralHoleForm(Hole::HoleFormsTapered);
        setExpressionValue(builder.GeneralTaperedHoleDepth(), depth);
        setExpressionValue(builder.GeneralTaperedHoleDiameter(), v.diameter);
        // The builder takes the taper per side, hence half of the cone angle: 10 degrees becomes
        // 5.
        setExpressionValue(builder.GeneralTaperAngle(), v.coneAngle / 2);
    }
}

// Adds target, direction and position to the builder and commits it. The form has to be set
// beforehand with setHoleForm, since the commit uses whatever the builder holds. The builder is
// not destroyed here; that stays with the caller.
NXOpen::Features::Feature* commitHole(NXOpen::Part& workPart, Hole& builder, const holeValuesS& v,
                                      NXOpen::Body* target, double tolerance) {
    builder.BooleanOperation()->SetTargetBodies({target});
    builder.BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    // The hole follows the given vector, so a drilling may enter a face at a slant.
    builder.ProjectionOptions()->SetProjectDirectionMethod(
        NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
    // The start point serves twice: as origin of the direction and as the hole's position.
    const NXOpen::Point3d at{v.startPoint.x, v.startPoint.y, v.startPoint.z};
    builder.ProjectionOptions()->SetProjectVector(
        workPart.Directions()->CreateDirection(at, {v.direction.x, v.direction.y, v.direction.z},
                                               NXOpen::SmartObject::UpdateOptionWithinModeling));
    NXOpen::Point* point = workPart.Points()->CreatePoint(at);
    builder.HolePosition()->AddToSection(
        {workPart.ScRuleFactory()->CreateRuleCurveDumbFromPoints({point})}, nullptr, nullptr,
        nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    // Builder and position section get the same tolerance, and both must have it before the
    // commit.
    builder.SetTolerance(tolerance);
    builder.HolePosition()->SetDistanceTolerance(tolerance);
    return builder.CommitFeature();
}
