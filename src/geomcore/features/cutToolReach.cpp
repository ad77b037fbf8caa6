// The solids a cut's tool passes through beside its one target (see cutToolReach.h).
#include "geomcore/features/cutToolReach.h"

#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/internal/buildSupport.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/uggeomtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatCutC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <algorithm>

namespace {

using cutBooleanT = NXOpen::GeometricUtilities::BooleanOperation;

// UF_MODL_check_interference's answer for a tool that shares volume with the target.
constexpr int kInterferes = 1;

// The body the creators subtract from (featureTargetBody's rule).
tag_t cutTarget(const ugPartC& part) {
    auto* work =
        dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(UF_ASSEM_ask_work_part()));
    NXOpen::Body* target = featureTargetBody(work, &part);
    return target != nullptr ? target->Tag() : NULL_TAG;
}

// The cut's tool as a body of its own: the same section, depth and direction, no boolean with
// the part. No part object is handed over, so nothing is recorded or linked to expressions.
tag_t makeToolBody(metaTreePtrT cut, m3dSketchC& sketch, featureLookupC& find, bool extrusion) {
    NXOpen::Features::Feature* tool = nullptr;
    if (extrusion) {
        m3dFeatCutExtrudeC view(cut, 0);
        tool = ugFeatureExtrude(view, sketch, find.tags, nullptr, cutBooleanT::BooleanTypeCreate);
    } else {
        m3dFeatCutRotateC view(cut, 0);
        tool = ugFeatureRevolve(view, sketch, find.tags, nullptr, cutBooleanT::BooleanTypeCreate);
    }
    tag_t body = NULL_TAG;
    if (tool != nullptr) {
        (void)UF_MODL_ask_feat_body(tool->Tag(), &body);
    }
    return body;
}

// The solids of the list the tool shares volume with.
std::vector<tag_t> solidsTheToolMeets(tag_t tool, const std::vector<tag_t>& solids) {
    std::vector<tag_t> met;
    for (tag_t solid : solids) {
        int result = 0;
        if (UF_MODL_check_interference(solid, 1, &tool, &result) == 0 && result == kInterferes) {
            met.push_back(solid);
        }
    }
    return met;
}

// The neutral feature whose record holds the tag (an NX feature, or a foreign feature's solid):
// "BASE 'plate'"; "" when none does.
mzComStringC recordedName(const pageMemC<tagEntryS>& records, tag_t tag) {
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

mzComStringC boxText(tag_t solid) {
    double box[6] = {};
    if (UF_MODL_ask_bounding_box(solid, box) != 0) {
        return mzComStringC();
    }
    mzComStringC text;
    for (int i = 0; i < 6; ++i) {
        text += (i == 0 ? "(" : i == 3 ? ")-(" : " ") + mzComStringC::number(box[i], 'g', 6);
    }
    int units = UF_PART_METRIC;
    (void)UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units);
    return text + (units == UF_PART_METRIC ? ") mm" : ") in");
}

// The solid as the user finds it: by the neutral feature that made it or brought it in (else
// NX's name of its first feature), and where it lies (its box, with the part's unit).
mzComStringC solidName(const ugPartC& part, tag_t solid) {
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
    if (features != 0) {
        (void)UF_MODL_delete_list(&features);
    }
    // A solid a foreign feature brought is named by that feature of the model.
    mzComStringC name = recordedName(part.foreignSolids, solid);
    for (size_t i = 0; i < made.size() && name.isEmpty(); ++i) {
        name = recordedName(part.featureTags, made[i]);
    }
    if (name.isEmpty() && !made.empty()) {
        auto* first =
            dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(made.front()));
        name = first != nullptr ? "'" + NXStr2Str(first->GetFeatureName()) + "'" : name;
    }
    return (name.isEmpty() ? mzComStringC("without feature") : name) + " at " + boxText(solid);
}

// One warning per solid the cut's tool passes through and leaves whole.
void warnSolidsLeftWhole(ugPartC& part, const std::vector<tag_t>& met, const mzComStringC& place) {
    for (tag_t solid : met) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(part),
                            "the cut's tool passes through the solid of " + solidName(part, solid) +
                                ", which it leaves whole: a cut subtracts from one body only\n" +
                                place);
    }
}

// The drilling's shaft as a cylinder body of its own (no boolean with the part).
tag_t makeShaftBody(const drillShaftS& shaft) {
    auto* work =
        dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(UF_ASSEM_ask_work_part()));
    if (work == nullptr) {
        return NULL_TAG;
    }
    NXOpen::Features::CylinderBuilder* builder = work->Features()->CreateCylinderBuilder(nullptr);
    const auto number = [](double value) {
        return Str2NXStr(mzComStringC::number(value, 'g', 15));
    };
    builder->Diameter()->SetRightHandSide(number(shaft.diameter));
    builder->Height()->SetRightHandSide(number(shaft.length));
    builder->Axis()->SetPoint(work->Points()->CreatePoint(toPoint3d(shaft.start)));
    builder->Axis()->SetDirection(
        work->Directions()->CreateDirection(toPoint3d(shaft.start), toVector3d(shaft.direction),
                                            NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->BooleanOption()->SetType(cutBooleanT::BooleanTypeCreate);
    tag_t body = NULL_TAG;
    try {
        NXOpen::NXObject* made = builder->Commit();
        if (made != nullptr) {
            (void)UF_MODL_ask_feat_body(made->Tag(), &body);
        }
    } catch (...) {
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    return body;
}

// The solids the tool meets, asked with the tool made for the moment (by makeTool) and undone
// again.
template <class makeToolT>
std::vector<tag_t> solidsMetUnderMark(const makeToolT& makeTool, const std::vector<tag_t>& solids) {
    UF_UNDO_mark_id_t mark = 0;
    if (UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark) != 0 || mark == 0) {
        return {};
    }
    std::vector<tag_t> met;
    try {
        const tag_t tool = makeTool();
        if (tool != NULL_TAG) {
            met = solidsTheToolMeets(tool, solids);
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

} // namespace

std::vector<tag_t> solidsBesideCutTarget(const ugPartC& part) {
    std::vector<tag_t> solids = getAllBodiesfromPart(UF_ASSEM_ask_work_part());
    const tag_t target = cutTarget(part);
    solids.erase(std::remove(solids.begin(), solids.end(), target), solids.end());
    return solids;
}

void warnSolidsTheCutLeftWhole(metaTreePtrT cut, m3dSketchC& sketch, featureLookupC& find,
                               ugPartC& part, bool extrusion, const std::vector<tag_t>& solids,
                               const mzComStringC& place) {
    if (solids.empty()) {
        return;
    }
    const auto tool = [&] { return makeToolBody(cut, sketch, find, extrusion); };
    warnSolidsLeftWhole(part, solidsMetUnderMark(tool, solids), place);
}

void warnSolidsTheToolMeets(ugPartC& part, tag_t tool, const std::vector<tag_t>& solids,
                            const mzComStringC& place) {
    if (solids.empty() || tool == NULL_TAG) {
        return;
    }
    warnSolidsLeftWhole(part, solidsTheToolMeets(tool, solids), place);
}

void warnSolidsTheDrillingMeets(ugPartC& part, const drillShaftS& shaft,
                                const std::vector<tag_t>& solids, const mzComStringC& place) {
    if (solids.empty() || !(shaft.length > 0.0) || !(shaft.diameter > 0.0)) {
        return;
    }
    const auto tool = [&] { return makeShaftBody(shaft); };
    warnSolidsLeftWhole(part, solidsMetUnderMark(tool, solids), place);
}
