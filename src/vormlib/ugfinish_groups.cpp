// Feature groups and the removal of a build's auxiliary objects.
#include "vormlib/ugfinish.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "uf.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

namespace {

// Objects of this type take the feature route in removeParamsBody; the rest are deleted directly.
constexpr int32_t kSketchType = 134;

// The feature of each object in order; an object whose feature NX cannot name is left out.
int featuresOf(const pageMemC<unsigned int>& objects, tag_t* ugFeatures) {
    // Doubles as the next free slot, so skipped objects leave no gaps: of three objects where the
    // second has no feature, slots 0 and 1 are filled and 2 is returned. The caller's array must
    // hold at least objects.count() tags. Two objects of one feature enter its tag twice, as
    // duplicates are not filtered.
    int featureCount = 0;
    for (uint64_t i = 0; i < objects.count(); ++i) {
        const tag_t object = objects.at(i);
        int type = 0;
        int subtype = 0;
        (void)UF_CALL(UF_OBJ_ask_type_and_subtype(object, &type, &subtype));
        // A feature tag is already what the set needs, so the lookup by object is skipped.
        if (type == UF_feature_type) {
            ugFeatures[featureCount++] = object;
            continue;
        }
        tag_t featureTag = NULL_TAG;
        if (UF_CALL_CARE_TEXTS("UF_MODL_ask_object_feat(features[i], &featureTag)",
                               "UF_MODL_ask_object_feat(features[i], &featureTag)",
                               UF_MODL_ask_object_feat(object, &featureTag)) != 0 ||
            featureTag == NULL_TAG) {
            // Whatever NX left in the slot would name a wrong feature, or none.
            continue;
        }
        ugFeatures[featureCount++] = featureTag;
    }
    return featureCount;
}

// Deletes a sketch by way of its feature: the feature is looked up, put into a one-item UF list,
// because UF_MODL_delete_feature takes a list, and the list itself is freed afterwards.
void deleteSketchFeature(tag_t sketch) {
    tag_t feat = NULL_TAG;
    (void)UF_CALL_CARE_TEXTS("UF_MODL_ask_object_feat( paramsToRemove[i], &feat)",
                             "UF_MODL_ask_object_feat( paramsToRemove[i], &feat)",
                             UF_MODL_ask_object_feat(sketch, &feat));
    uf_list_p_t paramList = NULL_TAG;
    (void)UF_CALL_CARE_TEXTS("UF_MODL_create_list(&paramList)", "UF_MODL_create_list(&paramList)",
                             UF_MODL_create_list(&paramList));
    (void)UF_CALL_CARE_TEXTS("UF_MODL_put_list_item(paramList, feat)",
                             "UF_MODL_put_list_item(paramList, feat)",
                             UF_MODL_put_list_item(paramList, feat));
    (void)UF_CALL_CARE_TEXTS("UF_MODL_delete_feature(paramList)",
                             "UF_MODL_delete_feature(paramList)",
                             UF_MODL_delete_feature(paramList));
    (void)UF_CALL_CARE_TEXTS("UF_MODL_delete_list(&paramList)", "UF_MODL_delete_list(&paramList)",
                             UF_MODL_delete_list(&paramList));
}

int32_t removeParamsBody(pageMemC<unsigned int>& paramsToRemove) {
    for (uint64_t i = 0; i < paramsToRemove.count(); ++i) {
        const tag_t object = paramsToRemove.at(i);
        int type = 0;
        int subtype = 0;
        (void)UF_OBJ_ask_type_and_subtype(object, &type, &subtype);
        // Asked afresh at each turn, not once up front, since deleting an earlier entry can take
        // later ones of the list with it; those are then no longer alive and are skipped.
        if (UF_OBJ_ask_status(object) != UF_OBJ_ALIVE) {
            continue;
        }
        if (type != kSketchType) {
            (void)UF_CALL(UF_OBJ_delete_object(object));
            continue;
        }
        deleteSketchFeature(object);
    }
    return 0;
}

} // namespace

int32_t addFeaturesToFeatureGroup(pageMemC<unsigned int> objects, mzComStringC groupName) {
    int allocation = 0;
    // One slot more than there are objects, so an empty list still asks for a non-zero size.
    auto* ugFeatures = static_cast<tag_t*>(UF_allocate_memory(
        static_cast<unsigned int>(sizeof(tag_t) * (objects.count() + 1)), &allocation));
    if (ugFeatures == nullptr) {
        // The code is forced to be non-zero, because 0 would tell the caller that the set was
        // made.
        return reportUFError(allocation != 0 ? allocation : 1, __FILE__, __PRETTY_FUNCTION__,
                             __LINE__, "UF_allocate_memory(featureCount * sizeof(tag_t), &error)",
                             1);
    }
    const int featureCount = featuresOf(objects, ugFeatures);
    // The name is made unique among features, since the set is itself a feature.
    groupName = createUniqueName(groupName, UF_feature_type);
    tag_t featureGroupTag = NULL_TAG;
    const int32_t code = UF_CALL_CARE_TEXTS(
        "UF_MODL_create_set_of_feature((char*)Str2NXStr(groupName).GetUTF8Text(), ugFeatures, "
        "featureCount, 1, &featureGroupTag)",
        "UF_MODL_create_set_of_feature((char*)Str2NXStr(groupName).GetUTF8Text(), ugFeatures, "
        "featureCount, TRUE, &featureGroupTag)",
        UF_MODL_create_set_of_feature(const_cast<char*>(Str2NXStr(groupName).GetUTF8Text()),
                                      ugFeatures, featureCount, 1, &featureGroupTag));
    // NX's result is already held in code, so the array is released on success and on refusal
    // alike.
    UF_free(ugFeatures);
    return code;
}

void removeParams(pageMemC<unsigned int>& paramsToRemove) {
    (void)UG_PUBLIC_FUNCTION("removeParams( paramsToRemove )", removeParamsBody(paramsToRemove));
}
