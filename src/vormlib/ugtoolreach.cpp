// The solids a subtracting feature's tool passes through beside its target (see ugtoolreach.h).
#include "vormlib/ugtoolreach.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/uggeomtools.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatGenC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <algorithm>

namespace {

// UF_MODL_check_interference's answer for a tool that shares volume with the target.
constexpr int kInterferes = 1;

// The neutral feature whose record holds the tag (an NX feature, or a foreign feature's solid):
// "BASE 'plate'"; "" when none does.
mzComStringC recordedName(const pageMemC<tagEntryS>& records, tag_t tag) {
    // Searches the records in list order and stops at the first entry that holds the tag. An empty
    // answer is how solidName learns that it must try its next source.
    for (uint64_t i = 0; i < records.count(); ++i) {
        const tagEntryS& entry = records.at(i);
        for (uint64_t t = 0; t < entry.tags.count(); ++t) {
            if (entry.tags.at(t) == tag) {
                m3dFeatGenC recorded = entry.feature;
                mzComStringC name;
                return metaApi::getTag(recorded.getNodeHandle()) + " '" + recorded.getName(name) +
                       "'";
            }
        }
    }
    return mzComStringC();
}

// Six significant digits per coordinate keep the text short. A solid whose box NX cannot give
// yields an empty text, so the warning is still written, only without a place.
mzComStringC boxText(tag_t solid) {
    double box[6] = {};
    if (UF_MODL_ask_bounding_box(solid, box) != 0) {
        return mzComStringC();
    }
    mzComStringC text;
    for (int i = 0; i < 6; ++i) {
        // The separator depends on the index: 0 opens the lower corner, 3 closes it and opens the
        // upper one, the others put a blank. A box from 0,0,0 to 10,20,5 becomes "(0 0 0)-(10 20
        // 5", and the return adds ") mm" or ") in".
        text += (i == 0 ? "(" : i == 3 ? ")-(" : " ") + mzComStringC::number(box[i], 'g', 6);
    }
    // The metric start value stands when the query leaves units unwritten.
    int units = UF_PART_METRIC;
    (void)UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units);
    return text + (units == UF_PART_METRIC ? ") mm" : ") in");
}

// The tags keep the order of NX's list, which solidName relies on when it takes the front one as
// the first feature. If either query fails the result is empty.
std::vector<tag_t> featuresOfSolid(tag_t solid) {
    uf_list_p_t features = 0;
    std::vector<tag_t> made;
    int count = 0;
    if (UF_MODL_ask_body_feats(solid, &features) == 0 &&
        UF_MODL_ask_list_count(features, &count) == 0) {
        for (int i = 0; i < count; ++i) {
            tag_t feature = NULL_TAG;
            (void)UF_MODL_ask_list_item(features, i, &feature);
            made.push_back(feature);
        }
    }
    // NX allocates the list for the caller, so it is released once its tags are copied, and also
    // when only the count failed.
    if (features != 0) {
        (void)UF_MODL_delete_list(&features);
    }
    return made;
}

// The solid as the user finds it: by the neutral feature that made it or brought it in (else
// NX's name of its first feature), and where it lies (its box, with the part's unit).
mzComStringC solidName(const ugPartC* ugPart, tag_t solid) {
    const std::vector<tag_t> made = featuresOfSolid(solid);
    mzComStringC name;
    if (ugPart != nullptr) {
        // A solid a foreign feature brought is named by that feature of the model.
        name = recordedName(ugPart->foreignSolids, solid);
        // The loop does not run when the foreign record already gave a name, and it ends at the
        // first feature that has a record.
        for (size_t i = 0; i < made.size() && name.isEmpty(); ++i) {
            name = recordedName(ugPart->featureTags, made[i]);
        }
    }
    if (name.isEmpty() && !made.empty()) {
        // The cast gives null when the tag's object is not a feature; the name then stays empty
        // and the text falls back to "without feature".
        auto* first =
            dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(made.front()));
        name = first != nullptr ? "'" + NXStr2Str(first->GetFeatureName()) + "'" : name;
    }
    return (name.isEmpty() ? mzComStringC("without feature") : name) + " at " + boxText(solid);
}

} // namespace

std::vector<tag_t> solidsBesideTargetBody(NXOpen::Part* part, const ugPartC* ugPart) {
    if (part == nullptr) {
        return {};
    }
    std::vector<tag_t> solids = getAllBodiesfromPart(part->Tag());
    NXOpen::Body* target = featureTargetBody(part, ugPart);
    // Without a target body the tag is NULL_TAG, which matches no body, so every solid of the part
    // stays in the list.
    const tag_t targetTag = target != nullptr ? target->Tag() : NULL_TAG;
    solids.erase(std::remove(solids.begin(), solids.end(), targetTag), solids.end());
    return solids;
}

std::vector<tag_t> solidsTheToolMeets(tag_t tool, const std::vector<tag_t>& solids) {
    std::vector<tag_t> met;
    for (tag_t solid : solids) {
        int result = 0;
        // A check that fails counts as not met, so an NX error on one solid adds nothing and the
        // others are still checked.
        if (UF_MODL_check_interference(solid, 1, &tool, &result) == 0 && result == kInterferes) {
            met.push_back(solid);
        }
    }
    return met;
}

std::vector<tag_t> solidsMetForAMoment(const std::function<tag_t()>& makeTool,
                                       const std::vector<tag_t>& solids) {
    // NULL_TAG becomes an empty list rather than a list holding a null tag, so no interference
    // check runs for a tool that was not made.
    return solidsMetByToolsForAMoment(
        [&] {
            const tag_t tool = makeTool();
            return tool != NULL_TAG ? std::vector<tag_t>{tool} : std::vector<tag_t>();
        },
        solids);
}

std::vector<tag_t> solidsMetByToolsForAMoment(const std::function<std::vector<tag_t>()>& makeTools,
                                              const std::vector<tag_t>& solids) {
    UF_UNDO_mark_id_t mark = 0;
    // Without a mark the tools could not be taken back out of the part, so makeTools is not called
    // at all and the answer is empty.
    if (UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark) != 0 || mark == 0) {
        return {};
    }
    std::vector<tag_t> met;
    // Both handlers swallow the exception so that control reaches the undo below; letting one
    // escape would leave the temporary tools in the part. met is declared outside the block, so it
    // outlives the rollback.
    try {
        const std::vector<tag_t> tools = makeTools();
        for (tag_t solid : solids) {
            for (tag_t tool : tools) {
                // The first tool that meets the solid ends the inner loop, so a solid crossed by
                // two copies of the tool is listed once.
                if (!solidsTheToolMeets(tool, {solid}).empty()) {
                    met.push_back(solid);
                    break;
                }
            }
        }
    } catch (const errorC& error) {
        MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace,
               "The cut's tool was not made again: " + error.message());
    } catch (...) {
        MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace,
               mzComStringC("The cut's tool was not made again"));
    }
    (void)UF_UNDO_undo_to_mark(mark, nullptr);
    (void)UF_UNDO_delete_mark(mark, nullptr);
    return met;
}

void warnSolidsLeftWhole(const ugPartC* ugPart, const mzComStringC& source,
                         const std::vector<tag_t>& met, const mzComStringC& place) {
    // An empty met writes nothing, so callers can pass the result of the check straight on.
    for (tag_t solid : met) {
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelLost, source,
            "the cut's tool passes through the solid of " + solidName(ugPart, solid) +
                ", which it leaves whole: a cut subtracts from one body only\n" + place);
    }
}
