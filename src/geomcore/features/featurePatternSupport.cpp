// The pattern creators' shared pieces (see featurePatternSupport.h).
#include "geomcore/features/featurePatternSupport.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_undo.h"

namespace featurePattern {

namespace {

// The NX pattern method: variational for several features, simple for one.
constexpr int kVariationalMethod = 1;
constexpr int kSimpleMethod = 2;

// A null feature counts as having no errors, so commitAndAccept can compare the counts before and
// after the commit even when the builder holds no base feature.
size_t errorCount(NXOpen::Features::Feature* feature) {
    return feature != nullptr ? feature->GetFeatureErrorMessages().size() : 0;
}

// The base feature added last, whose error messages commitAndAccept watches; null when the
// builder's list is empty, which errorCount accepts.
NXOpen::Features::Feature* lastBaseFeature(NXOpen::Features::PatternFeatureBuilder& builder) {
    const std::vector<NXOpen::Features::Feature*> bases = builder.FeatureList()->GetArray();
    return bases.empty() ? nullptr : bases.back();
}

} // namespace

mzComStringC workPartSource(NXOpen::Part* part) {
    // Without a part the leaf name stays empty and the text ends in two adjoining quotes.
    const mzComStringC leaf = part != nullptr ? NXStr2Str(part->Leaf()) : mzComStringC();
    return "Geometry engine; part '" + leaf + "'";
}

NXOpen::NXString countText(int32_t count) {
    return Str2NXStr(mzComStringC::number(count, 10));
}

NXOpen::NXString realText(double value) {
    return Str2NXStr(mzComStringC::number(value, 'g', 14));
}

vec3d mapSketchPoint(const vec2d& point, const mat4x4d& placement) {
    return transformPoint(vec3d(point.x, point.y, 0.0), placement);
}

tag_t firstFeature(uf_list_p_t featList) {
    tag_t first = NULL_TAG;
    if (UF_CALL(UF_MODL_ask_list_item(featList, 0, &first)) != 0) {
        return NULL_TAG;
    }
    return first;
}

int32_t firstFeatureBoolean(uf_list_p_t featList) {
    // -1 lies apart from kBooleanCreate (0), so a boolean that could not be read is not mistaken
    // for a feature that makes its own body.
    int boolean = -1;
    if (UF_CALL(UF_MODL_ask_feature_boolean(firstFeature(featList), &boolean)) != 0) {
        return -1;
    }
    return boolean;
}

void addBaseFeatures(NXOpen::Features::PatternFeatureBuilder& builder, uf_list_p_t featList) {
    // Starts at 0 so that a count left unset by a failed call adds nothing.
    int count = 0;
    (void)UF_CALL_CARE(UF_MODL_ask_list_count(featList, &count));
    for (int i = 0; i < count; ++i) {
        tag_t feature = NULL_TAG;
        // A failed read is reported; the features that can be read are still patterned.
        (void)UF_CALL_CARE(UF_MODL_ask_list_item(featList, i, &feature));
        builder.FeatureList()->Add(
            dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(feature)));
    }
    // Chosen from what the builder's list holds after the loop, so this has to follow the
    // additions: two features give method 1, a single one or none gives method 2.
    builder.SetPatternMethod(
        static_cast<NXOpen::Features::PatternFeatureBuilder::PatternMethodOptions>(
            builder.FeatureList()->Size() > 1 ? kVariationalMethod : kSimpleMethod));
}

tag_t commitAndAccept(NXOpen::Features::PatternFeatureBuilder& builder) {
    NXOpen::Features::Feature* lastBase = lastBaseFeature(builder);
    // Taken before the commit, because a base feature may already carry messages of its own: with
    // 2 before, 2 afterwards is accepted and 3 is refused.
    const size_t errorsBefore = errorCount(lastBase);
    NXOpen::Features::Feature* committed = builder.CommitFeature();
    const size_t errorsAfter = errorCount(lastBase);
    // The null test is needed beside the count, since errorCount answers 0 for a missing feature
    // and would let it pass.
    if (errorsAfter > errorsBefore || committed == nullptr || errorCount(committed) != 0) {
        // Refusal only answers NULL_TAG; whatever the commit made is not removed here, nor is the
        // builder destroyed.
        return NULL_TAG;
    }
    return committed->Tag();
}

void warnInstanceSetInstead(uf_list_p_t featList, NXOpen::Part* part) {
    char* name = nullptr;
    (void)UF_CALL(UF_MODL_ask_feat_name(firstFeature(featList), &name));
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, workPartSource(part),
                        "Failed to create feature pattern for feature '" + utf8ToString(name) +
                            "': . Creating an instance iset instead." +
                            KivoCadXchg::creationPlaceLine());
    // The name is released only after the warning's text has been put together from it.
    UF_free(name);
}

void undoToMark(const undoMarkC& mark) noexcept {
    // Mark id 0 stands for no mark, so there is nothing to go back to.
    if (mark.markId == 0) {
        return;
    }
    // Reported by the check; nothing more can be done about a mark NX cannot undo to.
    (void)UF_CALL(UF_UNDO_undo_to_mark(static_cast<UF_UNDO_mark_id_t>(mark.markId), nullptr));
}

} // namespace featurePattern
