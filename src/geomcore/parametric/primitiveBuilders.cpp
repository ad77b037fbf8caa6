// The NX feature builders of the parametric primitives (see primitiveBuilders.h): the builder
// calls in the order NX takes them, one Boolean rule for all five, the block's sketch
// preferences put back on every exit.
#include "geomcore/parametric/primitiveBuilders.h"

#include "geomcore/parametric/internal/primitiveSupport.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "vormlib/uggeomtools.h"
#include "vormlib/ugtoolreach.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <vector>

namespace {

using Boolean = NXOpen::GeometricUtilities::BooleanOperation;
// Given to the points, directions and planes made below, so that they take part in the model
// update and follow their expressions when a family member changes them.
constexpr NXOpen::SmartObject::UpdateOption kWithinModeling =
    NXOpen::SmartObject::UpdateOptionWithinModeling;

// Destroys the builder when the scope ends, after a commit or an exception.
template <class B> class builderScopeC {
public:
    // The builder must not be null, as the destructor calls it without a check.
    explicit builderScopeC(B* builder) : m_builder(builder) {}
    ~builderScopeC() { m_builder->Destroy(); }
    // A copy would destroy the same NX builder a second time.
    builderScopeC(const builderScopeC&) = delete;
    builderScopeC& operator=(const builderScopeC&) = delete;
    B* operator->() const { return m_builder; }
    B* get() const { return m_builder; }

private:
    B* m_builder;
};

// The session's sketch preferences as they were when made, put back when the scope ends (the
// block sets them for its build only).
class sessionSketchPreferencesScopeC {
public:
    // The initialisers read through m_preferences, so that field has to stay declared before the
    // three saved values.
    sessionSketchPreferencesScopeC()
        : m_preferences(NXOpen::Session::GetSession()->Preferences()->Sketch()),
          m_inferred(m_preferences->CreateInferredConstraints()),
          m_autoDimensioning(m_preferences->ContinuousAutoDimensioning()),
          m_label(m_preferences->DimensionLabel()) {}
    // Runs after an exception from the sketch or the extrusion as well, so a failed block does not
    // leave the user's session with changed sketch settings.
    ~sessionSketchPreferencesScopeC() {
        m_preferences->SetCreateInferredConstraints(m_inferred);
        m_preferences->SetContinuousAutoDimensioning(m_autoDimensioning);
        m_preferences->SetDimensionLabel(m_label);
    }
    // A copy would put the old values back a second time, possibly over settings made in between.
    sessionSketchPreferencesScopeC(const sessionSketchPreferencesScopeC&) = delete;
    sessionSketchPreferencesScopeC& operator=(const sessionSketchPreferencesScopeC&) = delete;

    // Constant itself, but it hands out a changeable pointer; this is why the block can hold the
    // scope as const and still set preferences through it.
    NXOpen::Preferences::SessionSketch* operator->() const { return m_preferences; }

private:
    NXOpen::Preferences::SessionSketch* m_preferences;
    bool m_inferred;
    bool m_autoDimensioning;
    int m_label;
};

// How a feature is made: joined with the part as the primitive says, or as a body of its own.
enum class joinE { unite, subtract, create };

// The one Boolean rule: with the body every feature of the part is combined with (its first
// solid body) subtract or unite; a part without a solid body, or a tool made for the moment,
// gets a new body.
void combineWithFirstSolidBody(NXOpen::Part* part, Boolean* boolean, joinE join) {
    // The target is looked up at every call, so a feature is combined with the body found at the
    // moment it is built, not with one remembered from earlier.
    NXOpen::Body* target = featureTargetBody(part, nullptr);
    // The wish to unite or subtract is dropped when there is no target: the first primitive of an
    // empty part becomes a new body even if it is negative.
    if (target == nullptr || join == joinE::create) {
        boolean->SetType(Boolean::BooleanTypeCreate);
        return;
    }
    boolean->SetTargetBodies({target});
    boolean->SetType(join == joinE::subtract ? Boolean::BooleanTypeSubtract
                                             : Boolean::BooleanTypeUnite);
}

// Answers NULL_TAG for a null feature. The return code of the query is dropped, since the tag then
// keeps its initial NULL_TAG unless NX fills it in.
tag_t bodyOfFeature(NXOpen::Features::Feature* feature) {
    tag_t body = NULL_TAG;
    if (feature != nullptr) {
        (void)UF_MODL_ask_feat_body(feature->Tag(), &body);
    }
    return body;
}

// The feature make makes as join says; a subtraction first tells each solid beside its target
// that its tool, made for the moment, passes through, once the feature is made.
template <class makeT>
NXOpen::Features::Feature* joinedFeature(NXOpen::Part* part, const primitiveJoinS& join,
                                         const makeT& make) {
    // A positive primitive is built once and needs no look at the other solids.
    if (!join.negative) {
        return make(joinE::unite);
    }
    // Collected before the trial tool exists, so that the tool's own body cannot be among the
    // solids it is tested against.
    const std::vector<tag_t> solids = solidsBesideTargetBody(part, nullptr);
    std::vector<tag_t> met;
    if (!solids.empty()) {
        // For a subtraction beside other solids make runs twice, first as a separate body for the
        // test and then as the real cut. A make function therefore has to build everything afresh
        // and keep nothing from its first run. Without other solids the trial is skipped and met
        // stays empty.
        met = solidsMetForAMoment([&] { return bodyOfFeature(make(joinE::create)); }, solids);
    }
    NXOpen::Features::Feature* feature = make(joinE::subtract);
    // Comes after the real cut, so a failing build throws before any warning is given.
    warnSolidsLeftWhole(nullptr, join.source, met, join.place);
    return feature;
}

// The point is made from the expression itself, not from its present coordinates, so a new offset
// cell moves the feature.
NXOpen::Point* pointOf(NXOpen::Part* part, NXOpen::Expression* point) {
    return part->Points()->CreatePoint(point, kWithinModeling);
}

// The origin may be null: cone, cylinder and block pass none and place the feature by a separate
// point. The torus passes its centre, because its path plane reads the direction's origin.
NXOpen::Direction* directionOf(NXOpen::Part* part, NXOpen::Point* origin,
                               NXOpen::Expression* vector) {
    return part->Directions()->CreateDirection(origin, vector, NXOpen::SenseForward,
                                               kWithinModeling);
}

// Commits the builder and names the feature; a commit that makes nothing is an error.
template <class B>
NXOpen::Features::Feature* commitAndName(B* builder, const NXOpen::NXString& name,
                                         const char* kind) {
    // The commit happens while the caller's builder scope is still alive; the feature outlives the
    // builder.
    NXOpen::Features::Feature* feature = builder->CommitFeature();
    if (feature == nullptr) {
        throw errorC("NX made no " + mzComStringC(kind) + " for feature '" + NXStr2Str(name) + "'");
    }
    // The feature's NX name is the converted one and can differ from the primitive's name, while
    // the error text above shows the name as it was given.
    feature->SetName(makeNXObjectName(NXStr2Str(name)));
    return feature;
}

// Serves the block's lines and its centre point alike, for perpendicular and midpoint constraints.
NXOpen::Sketch::ConstraintGeometry constraintGeometry(NXOpen::NXObject* object) {
    NXOpen::Sketch::ConstraintGeometry geometry;
    geometry.Geometry = object;
    geometry.PointType = 0;
    return geometry;
}

// Called twice for the same line, with 1 and 2, to name its two ends; a dimension between them
// measures the line's length.
NXOpen::Sketch::DimensionGeometry dimensionEnd(NXOpen::NXObject* line, int association) {
    NXOpen::Sketch::DimensionGeometry end;
    end.Geometry = line;
    end.AssocType = association;
    return end;
}

// The sketch of the block in the plane through P normal to DZ, its X along DX.
NXOpen::Sketch* blockSketch(NXOpen::Part* part, NXOpen::Point* p, NXOpen::Direction* dx,
                            NXOpen::Direction* dz, const NXOpen::NXString& name) {
    // This first plane is provisional, with DX as its normal. The point and direction method with
    // P and DZ replaces that definition, and Evaluate makes it take effect before the sketch
    // builder refers to the plane.
    NXOpen::Plane* plane =
        part->Planes()->CreatePlane(p->Coordinates(), dx->Vector(), kWithinModeling);
    plane->SetMethod(NXOpen::Plane::MethodTypePointDirection);
    plane->SetGeometry({p, dz});
    plane->Evaluate();
    builderScopeC<NXOpen::SketchInPlaceBuilder> builder(
        part->Sketches()->CreateSketchInPlaceBuilder2(nullptr));
    builder->SetPlaneOption(1);
    builder->SetPlaneReference(plane);
    builder->SetOriginOptionInfer(1);
    // DX fixes the turn of the sketch about its normal. Without it the width would have no defined
    // direction.
    builder->SetAxisReference(dx);
    builder->SetSketchOrigin(p);
    // The cast covers two failures at once: a commit that gives nothing and one that gives an
    // object of another type.
    auto* sketch = dynamic_cast<NXOpen::Sketch*>(builder->Commit());
    if (sketch == nullptr) {
        throw errorC("NX made no sketch for feature '" + NXStr2Str(name) + "'");
    }
    return sketch;
}

// The rectangle W x L about the sketch's origin, centred on P by two midpoint constraints and
// held by the width and length dimensions.
void drawBlockRectangle(NXOpen::Part* part, NXOpen::Sketch* sketch, NXOpen::Point* p,
                        NXOpen::Expression* width, NXOpen::Expression* length) {
    const NXOpen::Matrix3x3 frame = sketch->Orientation();
    const NXOpen::Point3d o = sketch->Origin();
    // The present values serve to draw the lines near their final place. The lasting link to the
    // expressions comes from the two dimensions at the end.
    const double w = width->Value();
    const double l = length->Value();
    // Turns sketch coordinates into model coordinates: u along the X row of the orientation, v
    // along the Y row, starting at the sketch's origin.
    auto corner = [&](double u, double v) {
        return NXOpen::Point3d{o.X + u * frame.Xx + v * frame.Yx, o.Y + u * frame.Xy + v * frame.Yy,
                               o.Z + u * frame.Xz + v * frame.Yz};
    };
    const NXOpen::Point3d c[4] = {corner(-w / 2, -l / 2), corner(w / 2, -l / 2),
                                  corner(w / 2, l / 2), corner(-w / 2, l / 2)};
    std::vector<NXOpen::Line*> lines;
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline: the last line runs from corner 3 back to corner 0.
        lines.push_back(part->Curves()->CreateLine(c[i], c[(i + 1) % 4]));
        // Asks for coincident constraints by itself, since the session's inferred constraints are
        // off while a block is drawn. They tie neighbouring lines together at the shared corners.
        sketch->AddGeometry(lines.back(),
                            NXOpen::Sketch::InferConstraintsOptionInferCoincidentConstraints);
    }
    // Three right angles, at corners 1, 2 and 0, are enough. The fourth follows from them, and a
    // constraint for it would be redundant.
    sketch->CreatePerpendicularConstraint(constraintGeometry(lines[0]),
                                          constraintGeometry(lines[1]));
    sketch->CreatePerpendicularConstraint(constraintGeometry(lines[1]),
                                          constraintGeometry(lines[2]));
    sketch->CreatePerpendicularConstraint(constraintGeometry(lines[3]),
                                          constraintGeometry(lines[0]));
    sketch->CreateMidpointConstraint(constraintGeometry(lines[0]), constraintGeometry(p));
    sketch->CreateMidpointConstraint(constraintGeometry(lines[1]), constraintGeometry(p));
    sketch->CreateDimension(NXOpen::Sketch::ConstraintTypeParallelDim, dimensionEnd(lines[0], 1),
                            dimensionEnd(lines[0], 2), c[1], width,
                            NXOpen::Sketch::DimensionOptionCreateAsDriving);
    sketch->CreateDimension(NXOpen::Sketch::ConstraintTypeParallelDim, dimensionEnd(lines[1], 1),
                            dimensionEnd(lines[1], 2), c[3], length,
                            NXOpen::Sketch::DimensionOptionCreateAsDriving);
}

// The extrusion of the sketch from 0 to the height along the sketch's normal.
NXOpen::Features::Feature* extrudeBlock(NXOpen::Part* part, NXOpen::Sketch* sketch,
                                        const NXOpen::NXString& name, NXOpen::Expression* height,
                                        joinE join) {
    builderScopeC<NXOpen::Features::ExtrudeBuilder> builder(
        part->Features()->CreateExtrudeBuilder(nullptr));
    combineWithFirstSolidBody(part, builder->BooleanOperation(), join);
    builder->AllowSelfIntersectingSection(true);
    builder->SetDistanceTolerance(part->Preferences()->Modeling()->DistanceToleranceData());
    builder->Limits()->StartExtend()->Value()->SetRightHandSide("0");
    // The limit refers to the height expression by name, not by its value, so a later member's
    // height reaches the extrusion.
    builder->Limits()->EndExtend()->Value()->SetRightHandSide(expressionName(height));
    // The rule takes the curves of the sketch feature as a whole, so the four lines need not be
    // picked one by one.
    NXOpen::SelectionIntentRule* rule =
        part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()});
    NXOpen::Section* section = part->Sections()->CreateSection();
    section->SetAllowedEntityTypes(NXOpen::Section::AllowTypesOnlyCurves);
    section->AddToSection({rule}, nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate,
                          false);
    builder->SetSection(section);
    // The direction is taken from the sketch, whose normal is DZ. The block thus stands on P:
    // centred on it in X and Y, but reaching from 0 to the height in Z.
    builder->SetDirection(
        part->Directions()->CreateDirection(sketch, NXOpen::SenseForward, kWithinModeling));
    // Makes the sketch internal to the extrusion, so the block shows as one feature.
    builder->SetParentFeatureInternal(true);
    return commitAndName(builder.get(), name, "extrusion");
}

// The associative arc of the torus about P in the plane normal to D.
NXOpen::Features::Feature* torusPath(NXOpen::Part* part, NXOpen::Point* p, NXOpen::Direction* d,
                                     NXOpen::Expression* pathDiameter, NXOpen::Expression* angle,
                                     const NXOpen::NXString& name) {
    builderScopeC<NXOpen::Features::AssociativeArcBuilder> builder(
        part->BaseFeatures()->CreateAssociativeArcBuilder(nullptr));
    builder->SetType(NXOpen::Features::AssociativeArcBuilder::TypesArcFromCenter);
    builder->SetEndPointOptions(4);
    // Without an angle expression the path is a closed circle; with one it is an arc from 0 to
    // that expression, tied to it by name.
    if (angle != nullptr) {
        builder->Limits()->StartLimit()->SetLimitOption(0);
        builder->Limits()->StartLimit()->Distance()->SetRightHandSide("0");
        builder->Limits()->EndLimit()->SetLimitOption(0);
        builder->Limits()->EndLimit()->Distance()->SetRightHandSide(expressionName(angle));
    } else {
        builder->SetFullCircle(true);
    }
    builder->Diameter()->SetRightHandSide(expressionName(pathDiameter));
    builder->SetCenterPoint(p);
    // The plane already lies right when made, as D starts at P. Method and geometry are set
    // nevertheless to tie it to P and D, so that it follows them, and Evaluate applies this before
    // the arc uses the plane.
    NXOpen::Plane* plane = part->Planes()->CreatePlane(d->Origin(), d->Vector(), kWithinModeling);
    plane->SetMethod(NXOpen::Plane::MethodTypePointDirection);
    plane->SetGeometry({p, d});
    plane->SetAlternate(0);
    plane->ResetAlternate();
    plane->Evaluate();
    builder->SupportPlaneData()->SetSupportPlane(plane);
    // Committed directly and left unnamed, because the primitive's name belongs to the tube built
    // along this arc.
    NXOpen::Features::Feature* arc = builder->CommitFeature();
    if (arc == nullptr) {
        throw errorC("NX made no arc for feature '" + NXStr2Str(name) + "'");
    }
    return arc;
}

} // namespace

// The half angle may be null and decides the kind of cone: with it the top diameter results from
// base, height and angle, without it the cone runs to a point.
NXOpen::Features::Feature*
createConeFeature(NXOpen::Part* part, NXOpen::Expression* point, NXOpen::Expression* direction,
                  const NXOpen::NXString& name, NXOpen::Expression* height,
                  NXOpen::Expression* baseDiameter, NXOpen::Expression* halfAngle,
                  const primitiveJoinS& join) {
    // The function captures the arguments by reference, which holds because joinedFeature calls it
    // before this function returns.
    const auto make = [&](joinE how) {
        using coneBuilder = NXOpen::Features::ConeBuilder;
        builderScopeC<coneBuilder> builder(part->Features()->CreateConeBuilder(nullptr));
        combineWithFirstSolidBody(part, builder->BooleanOption(), how);
        builder->BaseDiameter()->SetRightHandSide(expressionName(baseDiameter));
        if (halfAngle != nullptr) {
            builder->SetType(coneBuilder::TypesBaseDiameterHeightAndHalfAngle);
            builder->HalfAngle()->SetRightHandSide(expressionName(halfAngle));
        } else {
            builder->SetType(coneBuilder::TypesDiametersAndHeight);
            // A fixed value, not an expression, so no family cell can change the top of a pointed
            // cone.
            builder->TopDiameter()->SetValue(0.0);
        }
        builder->Height()->SetRightHandSide(expressionName(height));
        builder->Axis()->SetPoint(pointOf(part, point));
        builder->Axis()->SetDirection(directionOf(part, nullptr, direction));
        return commitAndName(builder.get(), name, "cone");
    };
    return joinedFeature(part, join, make);
}

// The origin is the centre of the block's base, not a corner. Width lies along the X direction,
// length across it and height along the Z direction.
NXOpen::Features::Feature*
createBlockFeature(NXOpen::Part* part, NXOpen::Expression* origin, NXOpen::Expression* xDirection,
                   NXOpen::Expression* zDirection, const NXOpen::NXString& name,
                   NXOpen::Expression* width, NXOpen::Expression* length,
                   NXOpen::Expression* height, const primitiveJoinS& join) {
    const auto make = [&](joinE how) {
        // Point and directions are made inside the function, so a trial tool and the real feature
        // do not share them.
        NXOpen::Point* p = pointOf(part, origin);
        NXOpen::Direction* dx = directionOf(part, nullptr, xDirection);
        NXOpen::Direction* dz = directionOf(part, nullptr, zDirection);
        // Stands before the changes, to save the old values first, and lives until the extrusion
        // is done. A subtraction that runs twice saves and restores twice.
        const sessionSketchPreferencesScopeC preferences;
        // Switched off before the sketch is made: constraints or dimensions added by NX itself
        // could clash with the full set drawBlockRectangle gives.
        preferences->SetCreateInferredConstraints(false);
        preferences->SetContinuousAutoDimensioning(false);
        preferences->SetDimensionLabel(0);
        NXOpen::Sketch* sketch = blockSketch(part, p, dx, dz, name);
        // The sketch has to be active while lines, constraints and dimensions are added to it.
        sketch->Activate(NXOpen::Sketch::ViewReorientFalse);
        sketch->SetName(Str2NXStr("SKETCH_" + NXStr2Str(makeNXObjectName(NXStr2Str(name)))));
        drawBlockRectangle(part, sketch, p, width, length);
        // Closes the sketch with a model update, so the extrusion starts from the solved
        // rectangle.
        sketch->Deactivate(NXOpen::Sketch::ViewReorientFalse, NXOpen::Sketch::UpdateLevelModel);
        return extrudeBlock(part, sketch, name, height, how);
    };
    return joinedFeature(part, join, make);
}

// The path diameter is that of the tube's centre line. With a path of 100 and a tube of 20 the
// ring measures 120 outside and 80 inside. A null angle gives the full ring.
NXOpen::Features::Feature*
createTorusFeature(NXOpen::Part* part, NXOpen::Expression* center, NXOpen::Expression* axis,
                   const NXOpen::NXString& name, NXOpen::Expression* pathDiameter,
                   NXOpen::Expression* tubeDiameter, NXOpen::Expression* angle,
                   const primitiveJoinS& join) {
    const auto make = [&](joinE how) {
        NXOpen::Point* p = pointOf(part, center);
        NXOpen::Direction* d = directionOf(part, p, axis);
        // The arc must be a finished feature before the tube's path section can take its curve
        // through a rule.
        NXOpen::Features::Feature* arc = torusPath(part, p, d, pathDiameter, angle, name);
        builderScopeC<NXOpen::Features::TubeBuilder> builder(
            part->Features()->CreateTubeBuilder(nullptr));
        // Builder and path section get the same modelling tolerance of the part, so both judge the
        // path alike.
        const double tolerance = part->Preferences()->Modeling()->DistanceToleranceData();
        builder->SetTolerance(tolerance);
        builder->PathSection()->SetDistanceTolerance(tolerance);
        // An inner diameter of 0 makes the tube solid instead of a pipe.
        builder->InnerDiameter()->SetValue(0.0);
        builder->OuterDiameter()->SetRightHandSide(expressionName(tubeDiameter));
        combineWithFirstSolidBody(part, builder->BooleanOption(), how);
        builder->PathSection()->AddToSection({part->ScRuleFactory()->CreateRuleCurveFeature({arc})},
                                             nullptr, nullptr, nullptr, {0, 0, 0},
                                             NXOpen::Section::ModeCreate, false);
        // A tube thicker than its path overlaps itself at the centre: with a path of 20 and a tube
        // of 30 the tube's radius of 15 exceeds the path's radius of 10.
        builder->AllowSelfIntersection(true);
        return commitAndName(builder.get(), name, "tube");
    };
    return joinedFeature(part, join, make);
}

// The point is the centre of the base circle, and the height extends from there along the
// direction.
NXOpen::Features::Feature*
createCylinderFeature(NXOpen::Part* part, NXOpen::Expression* point, NXOpen::Expression* direction,
                      const NXOpen::NXString& name, NXOpen::Expression* height,
                      NXOpen::Expression* diameter, const primitiveJoinS& join) {
    const auto make = [&](joinE how) {
        builderScopeC<NXOpen::Features::CylinderBuilder> builder(
            part->Features()->CreateCylinderBuilder(nullptr));
        // Diameter and height are linked by expression name, so the cylinder follows the family
        // row without being rebuilt by this code.
        builder->Diameter()->SetRightHandSide(expressionName(diameter));
        builder->Height()->SetRightHandSide(expressionName(height));
        builder->Axis()->SetPoint(pointOf(part, point));
        builder->Axis()->SetDirection(directionOf(part, nullptr, direction));
        combineWithFirstSolidBody(part, builder->BooleanOption(), how);
        return commitAndName(builder.get(), name, "cylinder");
    };
    return joinedFeature(part, join, make);
}

// Needs no direction expression, as a sphere looks the same from all sides; centre and diameter
// define it.
NXOpen::Features::Feature* createSphereFeature(NXOpen::Part* part, NXOpen::Expression* center,
                                               const NXOpen::NXString& name,
                                               NXOpen::Expression* diameter,
                                               const primitiveJoinS& join) {
    const auto make = [&](joinE how) {
        builderScopeC<NXOpen::Features::SphereBuilder> builder(
            part->Features()->CreateSphereBuilder(nullptr));
        builder->SetCenterPoint(pointOf(part, center));
        builder->Diameter()->SetRightHandSide(expressionName(diameter));
        // The target is chosen just before the commit, in the trial run as well as in the real
        // one.
        combineWithFirstSolidBody(part, builder->BooleanOption(), how);
        return commitAndName(builder.get(), name, "sphere");
    };
    return joinedFeature(part, join, make);
}
