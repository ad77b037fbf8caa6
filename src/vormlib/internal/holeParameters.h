// What a drilling asks of NX's hole package: the values read from the neutral drilling and the
// builder settings made of them.
#pragma once

#include "model/meta/geometryValues.h"

namespace NXOpen {
class Body;
class Part;
namespace Features {
class Feature;
class HolePackageBuilder;
} // namespace Features
} // namespace NXOpen

class m3dFeatDrillingC;

struct holeValuesS {
    vectorC3d<double> startPoint;
    vectorC3d<double> direction;
    double depth = 0.0; // DEPTH, to the tip of the drill point
    double diameter = 0.0;
    double sinkAngle = 0.0;
    double counterboreDepth = 0.0;
    double counterboreDiameter = 0.0;
    double countersinkDepth = 0.0;
    double countersinkAngle = 0.0;
    double endCountersinkDepth = 0.0;
    double endCountersinkAngle = 0.0;
    bool conic = false;
    double coneAngle = 0.0;
};

/// The drilling's values as the hole takes them.
holeValuesS readHoleValues(m3dFeatDrillingC& drilling);
/// Whether a drilling's value is given (above m3dFeatDrillingC::kPresentValue).
bool holeValuePresent(double value);
/// The depth of the hole's cylinder: DEPTH less the height of a drill point of SINKANGLE.
double holeDepth(const holeValuesS& values);
/// The countersink's diameter at the top: DIAMETER + 2 · depth · tan(angle / 2).
double countersinkDiameter(const holeValuesS& values);
/// Sets the builder's hole type, form and sizes for the values and the cylinder depth.
void setHoleForm(NXOpen::Features::HolePackageBuilder& builder, const holeValuesS& values,
                 double depth);
/// Sets the boolean with the target, the direction, the position and the tolerances, commits
/// and answers the feature (null when the commit gives none). NX's exceptions pass.
NXOpen::Features::Feature* commitHole(NXOpen::Part& workPart,
                                      NXOpen::Features::HolePackageBuilder& builder,
                                      const holeValuesS& values, NXOpen::Body* target,
                                      double tolerance);
