// FEATPATTERN: the NX features recorded for the pattern's base feature patterned as one NX
// pattern of the layout the pattern sketch's points form (a linear grid first, then a circle,
// else a general point-to-point pattern), finished (further base tags reordered after it,
// missing instances suppressed, named) and recorded; or, when NX makes no pattern, the pattern
// resolved into copies of the base feature that the item walk builds after it.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/cutToolReach.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/features/featureLimits.h"
#include "geomcore/features/featurePatternSupport.h"
#include "geomcore/features/patternToolReach.h"
#include "geomcore/internal/buildSupport.h"
#include "geomcore/unreadNodes.h"

#include "vormlib/ugPartC.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/featPatternGeomCircleC.h"
#include "model/features/featPatternGeomLinearC.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dSketchC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaTreeApi.h"

#include "NXOpen/NXException.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The circular detector's smallest angular step (degrees); both detectors start from the
// base feature's own point.
constexpr double kMinimumAngularStep = 0.5;
constexpr int32_t kIncludesBasePoint = 1;
// How far the rotation centre may lie from the detected centre before NX's tolerance is known.
constexpr double kRotationCentreTolerance = 1e-6;
// Instance points closer than this (mm) to an earlier one are merged into it.
constexpr double kCoincidentMillimetres = 1e-3;
// UF_MODL_reorder_feature: after the reference feature.
constexpr int kReorderAfter = 2;

constexpr const char* kResolvedText = "The pattern will be resolved as individual features.";
constexpr const char* kRotationCentreText =
    "The rotation center point differs from the pattern sketch center point.";

// An NX feature list that is deleted when the scope ends, also when an exception passes.
class featureListC {
public:
    featureListC() { (void)UF_CALL(UF_MODL_create_list(&m_list)); }
    featureListC(const featureListC&) = delete;
    featureListC& operator=(const featureListC&) = delete;
    ~featureListC() {
        // Ignored: nothing more can be done about a list NX cannot delete.
        (void)UF_CALL(UF_MODL_delete_list(&m_list));
    }

    void put(tag_t tag) { (void)UF_CALL(UF_MODL_put_list_item(m_list, tag)); }
    uf_list_p_t& list() { return m_list; }

private:
    uf_list_p_t m_list = NULL_TAG;
};

// What one run works with.
struct patternRunS {
    ugPartC& part;
    m3dFeatPatternC& pattern;
    mDocumentCreationOptionSettingsC& settings;
    featureLookupC base;
    mzComStringC name;
    mzComStringC baseName;
    mat4x4d patternMatrix;
    mzComStringC place;    // "at FILE:LINE: FEATPATTERN "NAME"", the line after a warning's text
    patternMotionS motion; // how NX moves the copies of the pattern it made
};

bool hasFurtherTags(const patternRunS& run) {
    return run.base.tags.count() > 1;
}

void putFurtherTags(const patternRunS& run, featureListC& list) {
    for (uint64_t i = 1; i < run.base.tags.count(); ++i) {
        list.put(run.base.tags.at(i));
    }
}

// Whether the pattern sketch's rotation centre lies within NX's modelling tolerance of the
// detected centre (in x and in y). A centre that does not read as a 2D point lies nowhere.
bool isRotationCentreAtDetectedCentre(m3dFeatPatternC& pattern,
                                      const featPatternGeomCircleC& circle) {
    vec2d rotationCentre;
    int32_t found = 0;
    getPoint2dValue(pattern.getPatternSketch().getRotCenterPoint(), &rotationCentre, &found);
    if (found == 0) {
        return false;
    }
    double tolerance = kRotationCentreTolerance;
    (void)UF_CALL(UF_MODL_ask_distance_tolerance(&tolerance));
    const vec2d detected = circle.centre();
    return std::fabs(rotationCentre.x - detected.x) <= tolerance &&
           std::fabs(rotationCentre.y - detected.y) <= tolerance;
}

// The layout choice: linear, then circular (when its centre is sound), else general. The
// pattern's tag, or NULL_TAG with the reason in warningText.
tag_t createPattern(patternRunS& run, uf_list_p_t& featList, pageMemC<int32_t>& suppressedInstances,
                    mzComStringC& warningText) {
    featPatternGeomCircleC circle(run.pattern, kIncludesBasePoint, kMinimumAngularStep);
    featPatternGeomLinearC linear(run.pattern, kIncludesBasePoint);
    if (linear.detect()) {
        run.motion = {patternMotionS::kindE::alongPlane, vec3d(), matrixRow(run.patternMatrix, 2)};
        return meta3dComFeatPatC::createLinearPattern(featList, run.patternMatrix, linear,
                                                      suppressedInstances);
    }
    if (circle.detect()) {
        const bool centreIsSound = run.pattern.getPatternSketch().hasRotCenterPoint()
                                       ? isRotationCentreAtDetectedCentre(run.pattern, circle)
                                       : run.pattern.isBaseFeatureParallelToSketchNormal();
        if (!centreIsSound) {
            warningText = mzComStringC(kRotationCentreText);
            return NULL_TAG;
        }
        run.motion = {patternMotionS::kindE::turn,
                      featurePattern::mapSketchPoint(circle.centre(), run.patternMatrix),
                      matrixRow(run.patternMatrix, 2)};
        return meta3dComFeatPatC::createCircularPattern(featList, run.patternMatrix, circle,
                                                        suppressedInstances);
    }
    return meta3dComFeatPatC::createGeneralPattern(
        featList, run.patternMatrix, m3dFeatPatternC(run.pattern), suppressedInstances);
}

// The base feature's further tags (its threads) moved after the pattern, on the "thread" layer.
void reorderFurtherTags(patternRunS& run, tag_t patternTag) {
    const ugSaveLayerC threadLayer(mzComStringC("thread"), run.settings);
    featureListC further;
    putFurtherTags(run, further);
    (void)UF_CALL(UF_MODL_reorder_feature(patternTag, further.list(), kReorderAfter));
    (void)UF_CALL(UF_MODL_update());
}

// The instances of the set at the given positions of its instance list, suppressed in one call;
// a suppression NX refuses leaves copies at places the pattern has no point for: a loss.
void suppressInstances(const patternRunS& run, tag_t patternTag,
                       const pageMemC<int32_t>& suppressedInstances) {
    uf_list_p_t instances = NULL_TAG;
    if (UF_CALL(UF_MODL_ask_instance(patternTag, &instances)) != 0) {
        return;
    }
    featureListC suppressed;
    for (uint64_t i = 0; i < suppressedInstances.count(); ++i) {
        tag_t instance = NULL_TAG;
        (void)UF_CALL(UF_MODL_ask_list_item(instances, suppressedInstances.at(i), &instance));
        if (instance != NULL_TAG) {
            suppressed.put(instance);
        }
    }
    (void)tellUfLoss(UF_CALL(UF_MODL_suppress_feature(suppressed.list())),
                     "Pattern '" + run.name.left(kQuotedNameLength) + "': the copies at " +
                         mzComStringC::number(static_cast<int32_t>(suppressedInstances.count())) +
                         (suppressedInstances.count() == 1 ? " place" : " places") +
                         " of its grid that it has no point for are not suppressed: the part "
                         "holds them",
                     __FILE__, __PRETTY_FUNCTION__, __LINE__);
    (void)UF_CALL(UF_MODL_update());
    (void)UF_CALL(UF_MODL_delete_list(&instances));
}

void namePattern(patternRunS& run, tag_t patternTag) {
    try {
        auto* object = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(patternTag));
        if (object != nullptr) {
            object->SetName(makeNXObjectName(run.name));
        }
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(run.part),
                            "Failed to set the name '" + run.name.left(kQuotedNameLength) +
                                "' for feature '" + run.baseName +
                                "': " + utf8ToString(error.Message()) + "\n" + run.place);
    }
}

void finishPattern(patternRunS& run, tag_t patternTag,
                   const pageMemC<int32_t>& suppressedInstances) {
    if (hasFurtherTags(run)) {
        reorderFurtherTags(run, patternTag);
    }
    if (!suppressedInstances.isEmpty()) {
        suppressInstances(run, patternTag, suppressedInstances);
    }
    namePattern(run, patternTag);
    run.part.addFeatureTag(patternTag, run.pattern);
}

// The copies of the base feature take the pattern's place in the item list; the item walk
// builds them next.
void resolveIntoFeatures(const metaReaderC& reader, patternRunS& run,
                         const mzComStringC& warningText) {
    const mzComStringC place = "\n" + modelPlaceText(reader, run.pattern.getNodeHandle());
    const mzComStringC failure = "Failed to create feature pattern '" +
                                 run.name.left(kQuotedNameLength) + "' for feature '" +
                                 run.baseName + "'. ";
    // What the pattern missed (a misspelt FPSKETCHPOINTS) is its cause: told before the copies.
    tellNearMissesBelow(run.pattern.getNodeHandle());
    if (run.pattern.applyAlternateHistory() == 0) {
        // Nothing stands in for the pattern: its copies are lost, and said so.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(run.part),
                            failure + "The pattern cannot be resolved into individual features." +
                                place);
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(run.part),
                        failure + warningText + place);
}

tag_t patternFeatures(patternRunS& run, pageMemC<int32_t>& suppressedInstances,
                      mzComStringC& warningText) {
    (void)UF_CALL(UF_MODL_update());
    const KivoCadXchg::creationPlaceScopeC placeScope(run.place);
    featureListC featList;
    featList.put(run.base.tags.at(0));
    if (hasFurtherTags(run)) {
        const ugSaveLayerC threadLayer(mzComStringC("thread"), run.settings);
        putFurtherTags(run, featList);
    }
    return createPattern(run, featList.list(), suppressedInstances, warningText);
}

// A rotation centre that is not two numbers (a POINT(u v) inside it, one number) reads as
// (0, 0): the copies would turn about the sketch origin, so the user is told where.
void warnUnreadableRotationCentre(const metaReaderC& reader, patternRunS& run) {
    m3dFeatPatternSketchC sketch = run.pattern.getPatternSketch();
    if (!sketch.hasRotCenterPoint()) {
        return;
    }
    vec2d centre;
    int32_t found = 0;
    const m3dFeatPatternRotCenterPointC node = sketch.getRotCenterPoint();
    getPoint2dValue(node, &centre, &found);
    if (found != 0) {
        return;
    }
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelSubstituted, featureWarningSource(run.part),
        "FPSKETCHROTCP at line " +
            mzComStringC::number(static_cast<int32_t>(metaApi::getLocation(node.getNodeHandle()))) +
            " is no 2D point (it must hold two numbers, u and v): the rotation "
            "centre reads as (0, 0)\n" +
            modelPlaceText(reader, run.pattern.getNodeHandle()));
}

// Instance points closer to an earlier one than a micrometre (or NX's distance tolerance, when
// larger) are merged into it, with a warning naming the pattern: copies of the base feature that
// far apart are one copy to anything made of the part, and each one more would only leave the
// kernel slivers to cut.
void mergeCoincidentPoints(const metaReaderC& reader, patternRunS& run) {
    double tolerance = 0;
    (void)UF_CALL(UF_MODL_ask_distance_tolerance(&tolerance));
    const double millimetresPerUnit = workPartMillimetresPerUnit();
    tolerance = std::max(tolerance, kCoincidentMillimetres / millimetresPerUnit);
    const std::string merged =
        mergeCoincidentInstances(run.pattern, run.name, run.patternMatrix, tolerance,
                                 millimetresPerUnit == 1.0 ? "mm" : "in");
    if (!merged.empty()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, featureWarningSource(run.part),
                            utf8ToString(merged.c_str()) + "\n" +
                                modelPlaceText(reader, run.pattern.getNodeHandle()));
    }
}

// The size of the base feature: the larger side of its profile's box (a hole's diameter), the
// distance below which two copies of a round profile overlap; 0 when the base feature has no
// sketch with loops.
double copyExtent(m3dFeatPatternC& pattern) {
    m3dFeatGenC base = m3dFeatGenC(pattern.getNodeHandle(), 0).getBaseFeature();
    if (!base.hasNode()) {
        return 0;
    }
    m3dSketchC sketch = base.findFeatureSketch();
    vec2d low;
    vec2d high;
    if (!sketch.hasNode() || sketch.getLoopsBoundingBox(&low, &high) == 0) {
        return 0;
    }
    return std::max(high.x - low.x, high.y - low.y);
}

void buildPattern(metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "FEATPATTERN");
    m3dFeatPatternC pattern(commandNode(firstChild), 0);
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    const ugSaveLayerC planeLayer(mzComStringC("plane"), settings);
    patternRunS run{part, pattern, settings, {}, {}, {}, {}, {}, {}};
    (void)pattern.getPatternBaseFeature().getName(run.baseName);
    if (part.findFeatureTags(run.baseName, run.base) == 0 || run.base.tags.isEmpty()) {
        failWithDisplayOn(errorC("Base Feature not found: " + run.baseName));
    }
    (void)pattern.getName(run.name);
    run.place = modelPlaceText(reader, pattern.getNodeHandle());
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    run.patternMatrix = getTransformMatrix(sketch);
    try {
        refuseUnbuildablePattern(pattern, run.name, run.patternMatrix,
                                 workPartMillimetresPerUnit());
    } catch (const errorC& refused) {
        failWithDisplayOn(refused);
    }
    mergeCoincidentPoints(reader, run);
    try {
        refuseOverlappingPattern(pattern, run.name, run.patternMatrix, copyExtent(pattern));
    } catch (const errorC& refused) {
        failWithDisplayOn(refused);
    }

    warnUnreadableRotationCentre(reader, run);

    // The other solids, asked before the copies change the part.
    const std::vector<tag_t> solidsBeside = solidsBesideCutTarget(part);
    pageMemC<int32_t> suppressedInstances;
    mzComStringC warningText(kResolvedText);
    const tag_t patternTag = patternFeatures(run, suppressedInstances, warningText);
    if (patternTag != NULL_TAG) {
        finishPattern(run, patternTag, suppressedInstances);
        warnSolidsThePatternCopiesMeet(reader, part, pattern, run.patternMatrix, run.motion,
                                       solidsBeside, run.place);
        return;
    }
    resolveIntoFeatures(reader, run, warningText);
}

} // namespace

void meta3dComFeatPatC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildPattern(reader, node, data));
}
