// DRILLING: a neutral drilling becomes an NX hole recorded under it; a drilling NX cannot make
// as a hole is replaced in the item list by its alternate features, which the item walk builds
// after it.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "geomcore/features/cutToolReach.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/unreadNodes.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugdrilling.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m2d/mDocumentC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/nodeReadRecord.h"

#include "NXOpen/Features/Feature.h"

#include <cstdint>
#include <vector>

namespace {

// The creator's status that hands the drilling over to its alternate features.
constexpr int32_t kBuildAlternateFeatures = 2;

// Whether the part's record of the node holds the tag already: the hole package records a
// threaded hole (and its thread) under the drilling itself.
bool isRecordedUnder(const ugPartC& part, unsigned int tag, metaTreePtrT node) {
    for (uint64_t i = 0; i < part.featureTags.count(); ++i) {
        const tagEntryS& entry = part.featureTags.at(i);
        if (entry.feature.getNodeHandle() != node) {
            continue;
        }
        for (uint64_t t = 0; t < entry.tags.count(); ++t) {
            if (entry.tags.at(t) == tag) {
                return true;
            }
        }
    }
    return false;
}

void buildDrilling(const metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "DRILLING");
    m3dFeatDrillingC drilling(commandNode(firstChild), 0);
    // The creator takes the drilling by value: a second view of the same node.
    const m3dFeatDrillingC forCreator(drilling, 0);
    int32_t status = 0;
    // The other solids, asked before the hole changes the part.
    const std::vector<tag_t> solidsBeside = solidsBesideCutTarget(part);
    // What NX refuses of the hole (and of its thread) is told at the drilling's place.
    NXOpen::Features::Feature* hole = nullptr;
    {
        const KivoCadXchg::creationPlaceScopeC place(
            modelPlaceText(reader, drilling.getNodeHandle()));
        hole = createDrilling(part, forCreator, nullptr, status);
    }
    if (hole != nullptr) {
        // Recorded once: a record listing the hole twice would colour and count it twice.
        if (!isRecordedUnder(part, hole->Tag(), drilling.getNodeHandle())) {
            part.addFeatureTag(hole->Tag(), drilling);
        }
        // NX made the hole: the alternate features stand in for nothing, and nothing of them is
        // lost (a search by name through the part's histories may have looked into them).
        nodeReads::markTold(
            metaObjectC(drilling.getNodeHandle(), 0).childNamedAt(mzComStringC("HISTORY")));
        warnSolidsTheDrillingMeets(part, drillingShaft(drilling), solidsBeside,
                                   modelPlaceText(reader, drilling.getNodeHandle()));
        return;
    }
    mzComStringC name;
    (void)drilling.getName(name);
    if (status == kBuildAlternateFeatures) {
        // The copies go into the list that holds the drilling; the item walk visits them next.
        // The creator has already warned that the hole is replaced. Without alternate features
        // nothing replaces it: the hole is lost, and said so.
        if (drilling.applyAlternateHistory() == 0) {
            tellLeftOut(drilling.getNodeHandle());
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, featureWarningSource(part),
                                "Drilling '" + name +
                                    "' has no alternate features; the hole is left out\n" +
                                    modelPlaceText(reader, drilling.getNodeHandle()));
        }
        return;
    }
    // A plain text: no location, and the display stays as it is.
    throw errorC("Unable to create drilling '" + name + "' in part '" +
                 static_cast<mDocumentC&>(part).getName(-1) + "'.");
}

} // namespace

void meta3dComFeatDrillingC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildDrilling(reader, node, data));
}
