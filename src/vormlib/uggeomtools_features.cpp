// Extrude and revolve features of the work part from neutral extrude and rotate features, the
// sketch they were drawn in and the NX curves made for it, combined with the target body.
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugPartC.h"
#include "vormlib/ugtools.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/scriptModules.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/features/m3dFeatParamFieldC.h"
#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"

#include <cmath>
#include <vector>

namespace {

using booleanTypeT = NXOpen::GeometricUtilities::BooleanOperation::BooleanType;

// Significant digits of numbers written into NX expressions. With 14 of them 0.1 is written as
// 0.1; 17 would bring out the binary rounding as 0.10000000000000001.
constexpr int32_t kNumberDigits = 14;
// A centre line of this length or less counts as a point, which gives no direction to revolve
// about.
constexpr double kAxisLengthMinimum = 1e-12;

// What a feature build changes in NX: OptimizeCurve off, a section and a builder. Both are
// destroyed and the preference restored on every way out, the builder first; while an
// exception passes their own failures are dropped (the objects then stay in NX).
class featureBuildScopeC {
public:
    // The preference is read in the initialiser list, before the body turns it off, so finish can
    // put back what was found.
    explicit featureBuildScopeC(NXOpen::Part* part)
        : m_modeling(part->Preferences()->Modeling()), m_optimize(m_modeling->OptimizeCurve()) {
        m_modeling->SetOptimizeCurve(false);
    }
    // A copy would destroy the same builder and section a second time.
    featureBuildScopeC(const featureBuildScopeC&) = delete;
    featureBuildScopeC& operator=(const featureBuildScopeC&) = delete;
    // Each step is wrapped on its own, so a builder that cannot be destroyed does not keep the
    // preference from being restored. After a normal build both steps find nothing left to do: the
    // builder pointer is null and m_finished is set.
    ~featureBuildScopeC() {
        dropFailure([&] { destroyBuilder(); });
        dropFailure([&] { finish(); });
    }

    // To be called right after the object is made, so that whatever throws next finds it
    // registered. There is room for one builder and one section; a second one would replace the
    // first without destroying it.
    void adopt(NXOpen::Builder* builder) { m_builder = builder; }
    void adopt(NXOpen::Section* section) { m_section = section; }
    /// Destroys the builder now; NX's exception passes.
    void destroyBuilder() {
        // The pointer is cleared before Destroy is called: if that throws, the destructor does not
        // try the same builder again.
        NXOpen::Builder* builder = m_builder;
        m_builder = nullptr;
        if (builder != nullptr) {
            builder->Destroy();
        }
    }
    /// Restores OptimizeCurve and destroys the section (once); NX's exception passes.
    void finish() {
        if (m_finished) {
            return;
        }
        // Set before the work, so that a step that throws is not repeated when the destructor
        // calls finish again.
        m_finished = true;
        m_modeling->SetOptimizeCurve(m_optimize);
        if (m_section != nullptr) {
            m_section->Destroy();
        }
    }

private:
    // Catches NX's exceptions alone. It runs inside a destructor, where an exception of another
    // type that got out would end the program, so the steps must throw nothing else.
    template <class Step> static void dropFailure(Step step) {
        try {
            step();
        } catch (const NXOpen::NXException&) {
            // See the class comment.
        }
    }

    // Has to stay declared ahead of m_optimize: members are initialised in the order of
    // declaration, and m_optimize is read through this pointer.
    NXOpen::Preferences::PartModeling* m_modeling;
    // The value found at the start, which may itself be false; it is put back as it was, not
    // switched on.
    bool m_optimize;
    NXOpen::Builder* m_builder = nullptr;
    NXOpen::Section* m_section = nullptr;
    bool m_finished = false;
};

// The limits of a feature: start and end as expression texts, and the sign of the draft.
struct featureLimitsS {
    // Texts rather than numbers, because NX takes the right-hand side of an expression here:
    // either a number or the name of a part expression.
    mzComStringC start;
    mzComStringC end;
    // -1 when the feature runs against its direction. extrudeBody multiplies the draft angle by
    // it; a revolve has no use for it.
    double draftSign = 1.0;
};

mzComStringC featureNumberText(double value) {
    return mzComStringC::number(value, 'g', kNumberDigits);
}

mzComStringC featureName(m3dFeatBodyC& feature) {
    mzComStringC name;
    return feature.getName(name);
}

// The name of the parameter's part expression when UsePartExpressions is set, else "".
mzComStringC expressionOfParameter(m3dFeatBodyC& feature, ugPartC* ugPartPtr) {
    // Without a part there is neither an option to read nor a place for the expression; limitsOf
    // then writes the value as a number.
    if (ugPartPtr == nullptr) {
        return mzComStringC("");
    }
    // The option counts as off when the settings do not contain it.
    const int32_t useExpressions = readCreationOptions(static_cast<mDocumentC&>(*ugPartPtr))
                                       .getSettings()
                                       .getSetting(mzComStringC("UsePartExpressions"), 0)
                                       .getValueInt(0);
    // Asked also when the option is off: it makes the expression the document declares.
    const mzComStringC name =
        addPartExpression(*ugPartPtr, feature.getParamField().getNodeHandle());
    return useExpressions != 0 ? name : mzComStringC("");
}

// The side decides where the value goes. With 10, side 1 runs from 0 to -10, side 2 from -10 to
// 10, so 20 in all, and any other side from 0 to 10.
featureLimitsS limitsOf(m3dFeatBodyC& feature, ugPartC* ugPartPtr) {
    const double value = feature.getParam().getDouble();
    const int32_t side = feature.getParamAxisIndex();
    const mzComStringC expression = expressionOfParameter(feature, ugPartPtr);
    featureLimitsS limits;
    limits.start = featureNumberText(side == 2 ? -value : 0.0);
    if (!expression.isEmpty()) {
        // The sign goes in front of the name and NX evaluates it: an expression called depth gives
        // -depth, which follows later changes of depth.
        limits.end = side == 1 ? "-" + expression : expression;
    } else {
        limits.end = featureNumberText(side == 1 ? -value : value);
    }
    limits.draftSign = side == 1 ? -1.0 : 1.0;
    return limits;
}

// Serves both features: the same texts are lengths in an extrude and angles in a revolve.
void setLimits(NXOpen::GeometricUtilities::Limits* limits, const featureLimitsS& texts) {
    limits->StartExtend()->Value()->SetRightHandSide(Str2NXStr(texts.start));
    limits->EndExtend()->Value()->SetRightHandSide(Str2NXStr(texts.end));
}

// No body gives an empty list, not a list with a null pointer in it.
std::vector<NXOpen::Body*> targetsOf(NXOpen::Part* part, ugPartC* ugPartPtr) {
    NXOpen::Body* body = featureTargetBody(part, ugPartPtr);
    return body != nullptr ? std::vector<NXOpen::Body*>{body} : std::vector<NXOpen::Body*>{};
}

NXOpen::Section* sectionOf(NXOpen::Part* part, featureBuildScopeC& scope,
                           const pageMemC<unsigned int>& ugTags) {
    NXOpen::Section* section = part->Sections()->CreateSection();
    // Registered before it is filled: populateSection throws when a tag is neither curve, sketch
    // nor feature, and the scope then has to destroy the section.
    scope.adopt(section);
    populateSection(ugTags, section);
    return section;
}

// The commit and the builder's destruction; NX's refusal becomes the warning and the error
// (the scope gives the section and the preference back first).
NXOpen::Features::Feature* commitOrThrow(NXOpen::Features::FeatureBuilder* builder,
                                         featureBuildScopeC& scope, NXOpen::Part* part,
                                         const char* warningText, const mzComStringC& failedText,
                                         const mzComStringC& name) {
    // Destroying the builder is inside the try as well, so a failure there is reported like a
    // refused commit. The pointer is cleared by then, and the second destroyBuilder below does
    // nothing.
    try {
        NXOpen::Features::Feature* feature = builder->CommitFeature();
        scope.destroyBuilder();
        return feature;
    } catch (const NXOpen::NXException& error) {
        const mzComStringC reason = nxMessageOf(error);
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, geometryEngineSource(part),
                            warningText + name + "'. Reason: " + reason);
        // The builder goes before the section it was given. Unlike the destructor, these two calls
        // let NX's exception pass, and it would then leave in place of the errorC below.
        scope.destroyBuilder();
        scope.finish();
        const mzComStringC leaf = NXStr2Str(part->Leaf());
        throw errorC("Part '" + leaf + "'; " + failedText + ": '" + name + "'. Reason: " + reason,
                     __FILE__, __LINE__);
    }
}

// Expects the curves in ugTags to exist already. The scope is made first, so OptimizeCurve is off
// while the section is filled and the feature committed, and each object is handed to the scope as
// soon as it exists.
NXOpen::Features::Feature* extrudeBody(m3dFeatExtrudeC& ext, m3dSketchC& sketch,
                                       pageMemC<unsigned int>& ugTags, ugPartC* ugPartPtr,
                                       booleanTypeT mode) {
    const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    NXOpen::Part* part = ugWorkPart();
    featureBuildScopeC scope(part);
    NXOpen::Features::ExtrudeBuilder* builder = part->Features()->CreateExtrudeBuilder(nullptr);
    scope.adopt(builder);
    builder->SetSection(sectionOf(part, scope, ugTags));
    const featureLimitsS limits = limitsOf(ext, ugPartPtr);
    // An angle of 5 becomes -5 when the extrude runs backwards (side 1), as the limits change sign
    // there too.
    const double draft = ext.getDraftAngle() * limits.draftSign;
    // Row 2 of the placement is the normal of the sketch plane. The origin may be zero, because
    // only the direction counts for an extrude; its place comes from the section.
    builder->SetDirection(
        part->Directions()->CreateDirection(NXOpen::Point3d{}, toVector3d(matrixRow(placement, 2)),
                                            NXOpen::SmartObject::UpdateOptionWithinModeling));
    const double tolerance = part->Preferences()->Modeling()->DistanceToleranceData();
    builder->SetDistanceTolerance(tolerance);
    setLimits(builder->Limits(), limits);
    // The distance tolerance is the threshold for the angle too: at 0.01 a draft of 0.005 leaves
    // the builder's draft untouched. The absolute value is compared, so that negative drafts pass.
    if (std::fabs(draft) > tolerance) {
        builder->Draft()->SetDraftOption(
            NXOpen::GeometricUtilities::SimpleDraft::SimpleDraftTypeSimpleFromStart);
        builder->Draft()->FrontDraftAngle()->SetRightHandSide(Str2NXStr(featureNumberText(draft)));
    }
    builder->BooleanOperation()->SetTargetBodies(targetsOf(part, ugPartPtr));
    builder->BooleanOperation()->SetType(mode);
    builder->SetParentFeatureInternal(false);
    NXOpen::Features::Feature* feature = commitOrThrow(
        builder, scope, part, "Failed to create extrude '",
        KivoCadComm::translateStaticResourceText("Extrusion fehlgeschlagen"), featureName(ext));
    // Called here and not left to the destructor, so that a failure to restore the preference or
    // destroy the section reaches the caller instead of being dropped.
    scope.finish();
    return feature;
}

// The centre line's ends in the part; a sketch without one (or with one of no length) gives no
// axis to revolve about.
bool revolveAxisOf(m3dSketchC& sketch, vec3d& p1, vec3d& p2) {
    vec2d start;
    vec2d end;
    // Returns before p1 and p2 are written. With a line that is too short they are written and the
    // answer is still false, so callers must go by the answer, not by the points.
    if (sketch.getCenterLinePoints(&start, &end) == 0) {
        return false;
    }
    const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    p1 = mapSketchPoint(placement, start);
    p2 = mapSketchPoint(placement, end);
    const vec3d d = p2 - p1;
    // Measured after mapping into the part. Two ends at (0, 0) give the length 0 and so no axis.
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > kAxisLengthMinimum;
}

void setRevolveAxis(NXOpen::Part* part, NXOpen::Features::RevolveBuilder* builder, const vec3d& p1,
                    const vec3d& p2) {
    // The direction runs from p1 to p2, so exchanging the ends of the centre line reverses the
    // sense of rotation. The difference is passed unscaled; revolveAxisOf has made sure that it is
    // not zero.
    NXOpen::Direction* direction = part->Directions()->CreateDirection(
        toPoint3d(p1), toVector3d(p2 - p1), NXOpen::SmartObject::UpdateOptionWithinModeling);
    // No point is given: the axis gets its place from p1, the origin of the direction.
    builder->SetAxis(part->Axes()->CreateAxis(nullptr, direction,
                                              NXOpen::SmartObject::UpdateOptionWithinModeling));
}

NXOpen::Features::Feature* revolveBody(m3dFeatRotateC& rot, m3dSketchC& sketch,
                                       pageMemC<unsigned int>& ugTags, ugPartC* ugPartPtr,
                                       booleanTypeT mode) {
    vec3d p1;
    vec3d p2;
    NXOpen::Part* part = ugWorkPart();
    // Checked before the scope and the builder exist, so a sketch without an axis leaves the
    // preference untouched and nothing to destroy.
    if (!revolveAxisOf(sketch, p1, p2)) {
        const mzComStringC text = "Revolve without axis: '" + featureName(rot) + "'";
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, geometryEngineSource(part), text);
        throw errorC(text);
    }
    featureBuildScopeC scope(part);
    NXOpen::Features::RevolveBuilder* builder = part->Features()->CreateRevolveBuilder(nullptr);
    scope.adopt(builder);
    builder->SetSection(sectionOf(part, scope, ugTags));
    const featureLimitsS limits = limitsOf(rot, ugPartPtr);
    setRevolveAxis(part, builder, p1, p2);
    setLimits(builder->Limits(), limits);
    builder->SetParentFeatureInternal(false);
    builder->SetTolerance(part->Preferences()->Modeling()->DistanceToleranceData());
    // A new body is combined with nothing, so the target is looked up only for the other modes.
    if (mode != NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeCreate) {
        builder->BooleanOperation()->SetTargetBodies(targetsOf(part, ugPartPtr));
    }
    builder->BooleanOperation()->SetType(mode);
    NXOpen::Features::Feature* feature =
        commitOrThrow(builder, scope, part, "Failed to create rotate '",
                      zTR("Rotation fehlgeschlagen"), featureName(rot));
    // As in extrudeBody: done explicitly so that NX's exception is not swallowed by the
    // destructor.
    scope.finish();
    return feature;
}

} // namespace

NXOpen::Body* featureTargetBody(NXOpen::Part* part, const ugPartC* ugPartPtr) {
    // A target set in the part takes precedence and is final: if its tag leads to something other
    // than a body, the answer is null and the search below is not tried.
    if (ugPartPtr != nullptr && ugPartPtr->targetBody != 0) {
        return dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(ugPartPtr->targetBody));
    }
    if (part == nullptr) {
        return nullptr;
    }
    // A sheet is no body to add to or cut from.
    for (NXOpen::Body* body : part->Bodies()->ToArray()) {
        // The first solid body in NX's own order is taken, so in a part with several solids
        // targetBody has to be set to be sure of the one meant.
        if (body->IsSolidBody()) {
            return body;
        }
    }
    return nullptr;
}

// mode says how the extrusion is combined with the body featureTargetBody finds. With a null
// ugPartPtr that is the first solid body of the work part, and the limits are plain numbers.
NXOpen::Features::Feature* ugFeatureExtrude(m3dFeatExtrudeC& ext, m3dSketchC& sketch,
                                            pageMemC<unsigned int>& ugTags, ugPartC* ugPartPtr,
                                            booleanTypeT mode) {
    return UG_PUBLIC_FUNCTION("ugFeatureExtrude(ext,sketch,ugTags,ugPartPtr,mode)",
                              extrudeBody(ext, sketch, ugTags, ugPartPtr, mode));
}

// Takes the axis from the sketch's centre line, not from the curves in ugTags; a sketch without
// one ends in an errorC before anything is built.
NXOpen::Features::Feature* ugFeatureRevolve(m3dFeatRotateC& rot, m3dSketchC& sketch,
                                            pageMemC<unsigned int>& ugTags, ugPartC* ugPartPtr,
                                            booleanTypeT mode) {
    return UG_PUBLIC_FUNCTION("ugFeatureRevolve(rot,sketch,ugTags,ugPartPtr,mode)",
                              revolveBody(rot, sketch, ugTags, ugPartPtr, mode));
}
