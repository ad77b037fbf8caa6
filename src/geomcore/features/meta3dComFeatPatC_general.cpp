// The general creator of FEATPATTERN: an NX pattern feature from the base feature's reference
// point to every point of the pattern sketch, following the faces under the points when the
// sketch has a rotation centre. It sets no undo mark: a refused commit leaves nothing behind.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/nxText.h"
#include "geomcore/features/featurePatternSupport.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"

#include <vector>

using namespace featurePattern;

namespace {

using patternDefinitionT = NXOpen::GeometricUtilities::PatternDefinition;

// PatternOrientation: the general orientation option and the follow-face projection NX is
// given; PATSELFINT's value that allows a self-intersecting section.
constexpr int kGeneralOrientationOption = 1;
constexpr int kFollowFaceProjection = 1;
constexpr int32_t kSelfIntersectionAllowed = 1;
// getAllObjOccsAlongVector: no distance limit, the first hit, faces rather than bodies.
constexpr double kUnlimitedDistance = 0.0;
constexpr int32_t kFirstHitOnly = 1;
constexpr int32_t kFacesNotBodies = 0;

// What the run reads of the pattern and makes in NX.
struct generalRunS {
    NXOpen::Part* part;
    m3dFeatPatternC& pattern;
    const mat4x4d& placement;
    bool followFaces;
    std::vector<NXOpen::Face*> faces;
};

// The face the rays from the point hit first; none when they hit nothing.
NXOpen::Face* faceUnder(const generalRunS& run, const vec3d& point) {
    const std::vector<tag_t> hits = getAllObjOccsAlongVector(
        run.part->Tag(), point, kUnlimitedDistance, kFirstHitOnly, kFacesNotBodies);
    if (hits.empty()) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(hits.front()));
}

// One point rule per "POINT" of the sketch's list, in order; the faces under them kept when
// the pattern follows faces.
void addToPoints(generalRunS& run, NXOpen::Section* section) {
    section->SetAllowedEntityTypes(NXOpen::Section::AllowTypesOnlyPoints);
    m3dFeatPatternSketchPointsC points = run.pattern.getPatternSketch().getSketchPoints();
    const mzComStringC key("POINT");
    const int32_t count = points.countByKey(key);
    for (int32_t i = 0; i < count; ++i) {
        vec2d sketchPoint;
        getPoint2dValue(metaObjectC(points.childByKeyAt(key, i), 0), &sketchPoint, nullptr);
        const vec3d at = mapSketchPoint(sketchPoint, run.placement);
        NXOpen::Point* target = run.part->Points()->CreatePoint(toPoint3d(at));
        NXOpen::SelectionIntentRule* rule =
            run.part->ScRuleFactory()->CreateRuleCurveDumbFromPoints({target});
        section->AddToSection({rule}, nullptr, nullptr, nullptr, NXOpen::Point3d{},
                              NXOpen::Section::ModeCreate, false);
        if (!run.followFaces) {
            continue;
        }
        if (NXOpen::Face* face = faceUnder(run, at)) {
            run.faces.push_back(face);
        }
    }
}

void defineGeneral(NXOpen::Features::PatternFeatureBuilder& builder, generalRunS& run,
                   uf_list_p_t featList) {
    patternDefinitionT* definition = builder.PatternService()->PatternDefinition();
    definition->SetPatternType(patternDefinitionT::PatternEnumGeneral);
    builder.SetCreateReferencePattern(false);
    addBaseFeatures(builder, featList);
    NXOpen::GeometricUtilities::GeneralPattern* general = definition->GeneralDefinition();
    const vec3d from = run.pattern.getPatternBaseFeature().getPoint().getPoint();
    general->SetFromLocationPoint(run.part->Points()->CreatePoint(toPoint3d(from)));
    NXOpen::GeometricUtilities::PatternOrientation* orientation = definition->PatternOrientation();
    orientation->SetGeneralOrientationOption(kGeneralOrientationOption);
    NXOpen::Section* toPoints = general->ToPoints();
    addToPoints(run, toPoints);
    if (!run.faces.empty()) {
        orientation->SetFollowFaceToggle(true);
        orientation->SetFollowFaceProjDirOption(kFollowFaceProjection);
        orientation->FollowFaceSelection()->ReplaceRules(
            {run.part->ScRuleFactory()->CreateRuleFaceDumb(run.faces)}, false);
    }
    const metaTreePtrT selfIntersection = run.pattern.childNamedAt(mzComStringC("PATSELFINT"));
    toPoints->AllowSelfIntersection(metaObjIntC(selfIntersection, 0).getInt() ==
                                    kSelfIntersectionAllowed);
    builder.SetParentFeatureInternal(false);
}

// Commits the pattern; NX's refusal is a warning naming the pattern, the base feature and NX's
// message, and no pattern.
tag_t commitGeneral(NXOpen::Features::PatternFeatureBuilder& builder, generalRunS& run) {
    try {
        NXOpen::NXObject* made = builder.Commit();
        return made != nullptr ? made->Tag() : NULL_TAG;
    } catch (const NXOpen::NXException& error) {
        mzComStringC name;
        (void)run.pattern.getName(name);
        mzComStringC baseName;
        (void)run.pattern.getPatternBaseFeature().getName(baseName);
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, workPartSource(run.part),
                            "Failed to create feature pattern '" + name.left(kQuotedNameLength) +
                                "' for feature '" + baseName + "': " +
                                utf8ToString(error.Message()) + KivoCadXchg::creationPlaceLine());
        return NULL_TAG;
    }
}

unsigned int createGeneral(uf_list_p_t featList, const mat4x4d& patternMatrix,
                           m3dFeatPatternC& pattern) {
    generalRunS run{
        workPart(), pattern, patternMatrix, pattern.getPatternSketch().hasRotCenterPoint(), {}};
    NXOpen::Features::PatternFeatureBuilder* builder =
        run.part->Features()->CreatePatternFeatureBuilder(nullptr);
    tag_t made = NULL_TAG;
    try {
        defineGeneral(*builder, run, featList);
        made = commitGeneral(*builder, run);
    } catch (...) {
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    return made;
}

} // namespace

unsigned int meta3dComFeatPatC::createGeneralPattern(uf_list_p_t& featList,
                                                     const matrixC4x4<double>& patternMatrix,
                                                     m3dFeatPatternC pattern,
                                                     pageMemC<int32_t>& suppressedInstances) {
    // The instance sets' suppression does not apply: every copy of a general pattern is asked
    // for.
    (void)suppressedInstances;
    return UG_PUBLIC_FUNCTION("createGeneralPattern",
                              createGeneral(featList, patternMatrix, pattern));
}
