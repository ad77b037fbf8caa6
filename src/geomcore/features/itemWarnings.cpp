// The item walk's warnings (see itemWarnings.h).
#include "geomcore/features/itemWarnings.h"

#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/unreadNodes.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugPartC.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaTreeApi.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"

#include <vector>

namespace {

// The NX features among the tags recorded for the item from record first on (threads and
// patterns included).
std::vector<NXOpen::Features::Feature*> recordedFeatures(const ugPartC& part, metaTreePtrT item,
                                                         uint64_t first) {
    std::vector<NXOpen::Features::Feature*> features;
    // Starting at first leaves out records made before this run, even those of the same item; when
    // nothing was added since, the loop does not run and the list is empty.
    for (uint64_t i = first; i < part.featureTags.count(); ++i) {
        const tagEntryS& entry = part.featureTags.at(i);
        // Records in the range that belong to another node are skipped, so their warnings are not
        // told at this item's place.
        if (entry.feature.getNodeHandle() != item) {
            continue;
        }
        for (uint64_t t = 0; t < entry.tags.count(); ++t) {
            // The cast gives null for an object that is not a feature, and such tags drop out
            // below.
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

void warnItemPassedOver(const metaReaderC& reader, metaTreePtrT item) {
    // The zero test comes first, so that no node is looked up for a missing item.
    if (item == 0 || !metaApi::isNameNode(item)) {
        return;
    }
    if (isReadNowhereByDesign(mzComStringC("ITEMS"), metaApi::getTag(item))) {
        return;
    }
    tellUnreadNode(item, modelPlaceText(reader, item),
                   "'" + metaApi::getTag(item) + "' names no feature; the item is passed over");
}

// The count serves as the index of the next record: if it is 5 before an item that adds two
// records, passFeatureWarnings later reads records 5 and 6. data must point to a ugPartC, as the
// cast checks nothing.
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
        // A feature without messages adds no warning, and one with three adds three, each with the
        // item's place.
        for (const NXOpen::NXString& message : feature->GetFeatureWarningMessages()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(part),
                                "NX warns for feature '" + NXStr2Str(feature->GetFeatureName()) +
                                    "': " + NXStr2Str(message) + "\n" +
                                    modelPlaceText(reader, item));
        }
    }
}
