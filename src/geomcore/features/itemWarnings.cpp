// The item walk's warnings (see itemWarnings.h).
#include "geomcore/features/itemWarnings.h"

#include "geomcore/features/featureBuilderUtils.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugPartC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaTreeApi.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"

#include <vector>

namespace {

// The items the features build when they need them: no feature of their own, never warned.
constexpr const char* kBuiltOnDemand[] = {"SKETCH", "PLANE"};

// What the warnings of the walk name as their source: the part, when the walk has one.
mzComStringC itemWarningSource(void* data) {
    return data != nullptr ? featureWarningSource(*static_cast<ugPartC*>(data))
                           : mzComStringC("Geometry engine");
}

bool isBuiltOnDemand(const mzComStringC& keyword) {
    for (const char* onDemand : kBuiltOnDemand) {
        if (keyword == mzComStringC(onDemand)) {
            return true;
        }
    }
    return false;
}

// The NX features among the tags recorded for the item from record first on (threads and
// patterns included).
std::vector<NXOpen::Features::Feature*> recordedFeatures(const ugPartC& part, metaTreePtrT item,
                                                         uint64_t first) {
    std::vector<NXOpen::Features::Feature*> features;
    for (uint64_t i = first; i < part.featureTags.count(); ++i) {
        const tagEntryS& entry = part.featureTags.at(i);
        if (entry.feature.getNodeHandle() != item) {
            continue;
        }
        for (uint64_t t = 0; t < entry.tags.count(); ++t) {
            auto* feature = dynamic_cast<NXOpen::Features::Feature*>(
                NXOpen::NXObjectManager::Get(entry.tags.at(t)));
            if (feature != nullptr) {
                features.push_back(feature);
            }
        }
    }
    return features;
}

} // namespace

void warnItemPassedOver(const metaReaderC& reader, metaTreePtrT item, void* data) {
    if (item == 0 || !metaApi::isNameNode(item)) {
        return;
    }
    const mzComStringC keyword = metaApi::getTag(item);
    if (isBuiltOnDemand(keyword)) {
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, itemWarningSource(data),
                        "'" + keyword + "' names no feature; the item is passed over\n" +
                            modelPlaceText(reader, item));
}

uint64_t featureRecordCount(void* data) {
    return data != nullptr ? static_cast<ugPartC*>(data)->featureTags.count() : 0;
}

void passFeatureWarnings(const metaReaderC& reader, metaTreePtrT item, void* data,
                         uint64_t firstRecord) {
    if (data == nullptr) {
        return;
    }
    ugPartC& part = *static_cast<ugPartC*>(data);
    for (NXOpen::Features::Feature* feature : recordedFeatures(part, item, firstRecord)) {
        for (const NXOpen::NXString& message : feature->GetFeatureWarningMessages()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(part),
                                "NX warns for feature '" + NXStr2Str(feature->GetFeatureName()) +
                                    "': " + NXStr2Str(message) + "\n" +
                                    modelPlaceText(reader, item));
        }
    }
}
