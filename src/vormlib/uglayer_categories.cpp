// The layer states and layer categories that a built part gets from its creation options.
#include "vormlib/uglayer.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "uf_layer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFirstLayer = 1;
constexpr int32_t kFirstStatus = 1;
constexpr int32_t kLastStatus = 4;

bool namesCategory(const layerSettingS& setting, const mzComStringC& name) {
    for (uint64_t i = 0; i < setting.categories.count(); ++i) {
        if (setting.categories.at(i) == name) {
            return true;
        }
    }
    return false;
}

// The default category name first (when set), then every category of every setting; sorted
// with case and without repeats.
std::vector<mzComStringC> categoryNames(const pageMemC<layerSettingS>& layers,
                                        const mzComStringC& defaultName) {
    std::vector<mzComStringC> names;
    if (!defaultName.isEmpty()) {
        names.push_back(defaultName);
    }
    for (uint64_t i = 0; i < layers.count(); ++i) {
        const pageMemC<mzComStringC>& categories = layers.at(i).categories;
        for (uint64_t k = 0; k < categories.count(); ++k) {
            names.push_back(categories.at(k));
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void fillLayerMask(const pageMemC<layerSettingS>& layers, const mzComStringC& name,
                   const mzComStringC& defaultName, logical (&mask)[kLastNXLayer]) {
    std::fill(std::begin(mask), std::end(mask), false);
    for (uint64_t i = 0; i < layers.count(); ++i) {
        const layerSettingS& setting = layers.at(i);
        const bool belongs = namesCategory(setting, name) || name == defaultName;
        if (!belongs || setting.objectType.isEmpty() || setting.layerNumber < kFirstLayer ||
            setting.layerNumber > kLastNXLayer) {
            continue;
        }
        mask[setting.layerNumber - kFirstLayer] = true;
    }
}

void createCategory(const pageMemC<layerSettingS>& layers, const mzComStringC& name,
                    const mzComStringC& defaultName) {
    const std::string utf8Name = name.toUtf8();
    UF_LAYER_category_info_t categoryInfo{};
    categoryInfo.name = utf8Name.c_str();
    categoryInfo.descr = utf8Name.c_str();
    fillLayerMask(layers, name, defaultName, categoryInfo.layer_mask);
    tag_t categoryTag = NULL_TAG;
    (void)UF_CALL_CARE(UF_LAYER_ask_category_tag(categoryInfo.name, &categoryTag));
    if (categoryTag != NULL_TAG) {
        return; // an existing category keeps its layers and description
    }
    (void)UF_CALL_CARE_TEXTS("UF_LAYER_create_category( &categoryInfo, &categoryTag )",
                             "UF_LAYER_create_category( &categoryInfo, &categoryTag )",
                             UF_LAYER_create_category(&categoryInfo, &categoryTag));
}

} // namespace

void setLayerStatus(mDocumentCreationOptionSettingsC& settings) {
    pageMemC<layerSettingS> layers;
    readLayerSettings(settings, &layers);
    for (uint64_t i = 0; i < layers.count(); ++i) {
        const layerSettingS& actLayer = layers.at(i);
        const int32_t ugLayerStatus = actLayer.status;
        if (ugLayerStatus < kFirstStatus || ugLayerStatus > kLastStatus) {
            continue;
        }
        (void)UF_CALL_CARE_TEXTS("UF_LAYER_set_status( actLayer.layerNumber, ugLayerStatus )",
                                 "UF_LAYER_set_status( actLayer.layerNumber, ugLayerStatus )",
                                 UF_LAYER_set_status(actLayer.layerNumber, ugLayerStatus));
    }
}

void createLayerCategory(mDocumentCreationOptionSettingsC& settings) {
    const mzComStringC defaultName =
        settings.getSetting(mzComStringC("defaultCategoryName"), 0).getValue();
    pageMemC<layerSettingS> layers;
    readLayerSettings(settings, &layers);
    for (const mzComStringC& name : categoryNames(layers, defaultName)) {
        createCategory(layers, name, defaultName);
    }
}
