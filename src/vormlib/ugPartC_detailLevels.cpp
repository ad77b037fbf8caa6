// The levels of detail of a built part: per level a reference set holding a frozen copy of the
// part's body as it is with the level's excluded features suppressed.
#include "vormlib/ugPartC.h"

#include "vormlib/ugbodies.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "buildercommon/modelPlace.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dPartDetailLevelC.h"
#include "model/m3d/m3dPartDetailLevelEntryC.h"
#include "model/meta/nodeReadRecord.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/ExtractFaceBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_facet.h"
#include "uf_layer.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <cstdint>
#include <string>

namespace {

using namespace NXOpen;

// Copies the part's solid body once for each level HI, MED or LO that has a setting, and puts the
// copy in the reference set the setting names. createDetailLevels collects a level's excluded
// features, suppresses them through a scope guard, has the copy made meanwhile, and lets the guard
// restore the features before the next level starts. The copy is a faceted model by default, or an
// extracted body when an option asks for one. Suppression is state of the NX part that the levels
// share, so the order in which lists and guards are declared matters.
constexpr int32_t kLodNameLength = 376;

mzComStringC detailLevelsEngineOf(ugPartC& part) {
    return "Geometry engine; part '" + static_cast<mDocumentC&>(part).getName(-1) + "'";
}

// A null list counts as 0, so callers can pass a list that was never created. The count also stays
// 0 when NX sets none.
int listCount(uf_list_p_t list) {
    int count = 0;
    if (list != NULL_TAG) {
        (void)UF_MODL_ask_list_count(list, &count);
    }
    return count;
}

// The index is zero-based, as in the loop of addInstances. NULL_TAG comes back when NX fills in no
// item.
tag_t listItem(uf_list_p_t list, int index) {
    tag_t item = NULL_TAG;
    (void)UF_MODL_ask_list_item(list, index, &item);
    return item;
}

// A level's suppression for the time of its reference set: the excluded features suppressed
// when made, unsuppressed again and the features suppressed before the call suppressed again
// when it ends, whichever way that is.
class levelSuppressionC {
public:
    levelSuppressionC(uf_list_p_t excluded, uf_list_p_t suppressedBefore)
        : m_excluded(excluded), m_suppressedBefore(suppressedBefore) {
        // An empty or null exclusion list is not sent to NX; the level is then a copy of the body
        // as it stands.
        if (listCount(m_excluded) > 0) {
            (void)UF_MODL_suppress_feature(m_excluded);
        }
    }
    // The order matters because the two lists may overlap. With A and B excluded and B suppressed
    // beforehand, the first call brings back both and the second suppresses B again; the other way
    // round B would end unsuppressed.
    ~levelSuppressionC() {
        if (listCount(m_excluded) > 0) {
            (void)UF_MODL_unsuppress_feature(m_excluded);
        }
        if (listCount(m_suppressedBefore) > 0) {
            (void)UF_MODL_suppress_feature(m_suppressedBefore);
        }
    }
    // A copy would run the destructor a second time and change the suppression of the part while
    // the first guard is still in force.
    levelSuppressionC(const levelSuppressionC&) = delete;
    levelSuppressionC& operator=(const levelSuppressionC&) = delete;

private:
    // Both lists are borrowed. They are read again in the destructor, so their owners must be
    // declared before this object and outlive it.
    uf_list_p_t m_excluded;
    uf_list_p_t m_suppressedBefore;
};

// A list made with UF_MODL_create_list or answered by NX, deleted when the scope ends.
struct ownedListS {
    uf_list_p_t list = NULL_TAG;
    ownedListS() = default;
    // Copying is ruled out because two owners would delete the same NX list twice.
    ownedListS(const ownedListS&) = delete;
    ownedListS& operator=(const ownedListS&) = delete;
    ~ownedListS() {
        if (list != NULL_TAG) {
            (void)UF_MODL_delete_list(&list);
        }
    }
};

// Takes over the string NX allocated and frees it once the text is copied, so the caller must not
// use the pointer afterwards. A null type, as left by a failed query, gives an empty text that
// matches no feature kind.
mzComStringC lowered(char* type) {
    mzComStringC text = mzComStringC::fromUtf8(type != nullptr ? type : "", -1).toLower();
    UF_free(type);
    return text;
}

// The unsuppressed instances of an instance set.
void addInstances(tag_t set, uf_list_p_t features) {
    // The list answered by NX belongs to this scope; only the tags in it are passed on to the
    // caller's list.
    ownedListS instances;
    (void)UF_MODL_ask_instance(set, &instances.list);
    for (int i = 0; i < listCount(instances.list); ++i) {
        const tag_t instance = listItem(instances.list, i);
        // Starts at 0, so an instance for which NX sets no state counts as unsuppressed and is
        // added.
        int suppressed = 0;
        (void)UF_MODL_ask_suppress_feature(instance, &suppressed);
        if (suppressed == 0) {
            (void)UF_MODL_put_list_item(features, instance);
        }
    }
}

// Turns the tags found for one excluded name into features and appends them to the list. The first
// tag decides how the whole entry is treated: as an instance set, as features, or as other objects
// whose features must be looked up.
void addExcluded(ugPartC& part, const tagEntryS& entry, const mzComStringC& levelSetting,
                 uf_list_p_t features) {
    if (entry.tags.count() == 0) {
        return;
    }
    char* type = nullptr;
    // A zero return code means the tag is a feature. This also picks the path in the loop below,
    // where the other tags are not asked for their type again.
    const bool isFeature = UF_MODL_ask_feat_type(entry.tags.at(0), &type) == 0;
    const mzComStringC kind = lowered(type);
    if (isFeature &&
        (kind == mzComStringC("circular_iset") || kind == mzComStringC("linear_iset"))) {
        // An instance set is replaced by its instances, so those are what gets suppressed, and the
        // remaining tags of the entry are not looked at.
        addInstances(entry.tags.at(0), features);
        return;
    }
    for (uint64_t i = 0; i < entry.tags.count(); ++i) {
        tag_t feature = entry.tags.at(i);
        if (!isFeature) {
            // Reset for each tag, so a lookup that finds nothing is seen as NULL_TAG below instead
            // of passing on the object's own tag.
            feature = NULL_TAG;
            (void)UF_MODL_ask_object_feat(entry.tags.at(i), &feature);
        }
        if (feature == NULL_TAG) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, detailLevelsEngineOf(part),
                                "Non-feature object passed for suppression in LOD Reference Set '" +
                                    levelSetting + "'");
            // Only this tag is skipped; the other tags of the entry are still added.
            continue;
        }
        (void)UF_MODL_put_list_item(features, feature);
    }
}

// The features of the level's exclusion list, from its last name to its first.
void excludedFeatures(ugPartC& part, m3dPartDetailLevelEntryC& level,
                      const mzComStringC& levelSetting, uf_list_p_t features) {
    m3dPartDetailLevelExcludeFeatureListC names = level.getExcludeFeatureList();
    for (int32_t i = names.count() - 1; i >= 0; --i) {
        const mzComStringC name = names.stringAt(i);
        tagEntryS entry;
        // Sketches are searched only when no feature has the name, so a feature wins over a sketch
        // of the same name.
        if (part.findFeatureTags(name, entry) == 0 && part.findSketchTags(name, entry) == 0) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, detailLevelsEngineOf(part),
                                "The level of detail '" + level.getName() + "' excludes '" + name +
                                    "', which names no feature or sketch of the part: nothing "
                                    "is left out for it\n" +
                                    modelPlace::placeOf(level.getNodeHandle()));
            // An unknown name does not stop the level; it is made with the remaining exclusions.
            continue;
        }
        addExcluded(part, entry, levelSetting, features);
    }
}

struct levelSettingS {
    mzComStringC name;
    int32_t layer = 0;
};

// "name:layer"; a text without ":" is both. A layer text that is no base-10 number gives 0.
levelSettingS splitLevelSetting(const mzComStringC& levelSetting) {
    // "HI_SET:25" gives the name "HI_SET" and layer 25, "25" gives the name "25" and layer 25, and
    // "HI_SET" alone gives layer 0, which placeDetailBody takes as no layer.
    levelSettingS setting;
    const int32_t colon = levelSetting.indexOf(mzComStringC(":"));
    setting.name = colon < 0 ? levelSetting : levelSetting.left(colon);
    const std::string layer = (colon < 0 ? levelSetting : levelSetting.mid(colon + 1)).toUtf8();
    try {
        size_t used = 0;
        const long value = std::stol(layer, &used, 10);
        // The whole text must be consumed, so "12x" gives 0 though stol reads 12 from it. The
        // range check is needed where long is wider than 32 bits.
        setting.layer = used == layer.size() && value >= INT32_MIN && value <= INT32_MAX
                            ? static_cast<int32_t>(value)
                            : 0;
    } catch (const std::exception&) {
        // stol throws for a text without a leading number, as in "HI_SET:", and for a value beyond
        // long; both count as no layer.
        setting.layer = 0;
    }
    return setting;
}

// Makes the default kind of copy. The model is updated first so that the facets follow the
// suppression just made, and the result is cut loose from the solid so that it keeps its shape
// when the features return.
tag_t facetedCopy(tag_t body, const mzComStringC& levelSetting) {
    (void)UF_MODL_update();
    UF_FACET_parameters_t parameters{};
    (void)UF_FACET_ask_default_parameters(&parameters);
    tag_t model = NULL_TAG;
    (void)UF_FACET_facet_solid(body, &parameters, &model);
    (void)UF_CALL_CARE(UF_FACET_disassoc_from_solid(model));
    // The name carries the whole setting, layer included: "HI_SET:25" gives "QTR_LOD_HI_SET:25".
    // With the 8 characters of the prefix the cut keeps it to 384 characters, counted before the
    // conversion to UTF-8.
    const NXString name = Str2NXStr("QTR_LOD_" + levelSetting.left(kLodNameLength));
    (void)UF_OBJ_set_name(model, name.GetUTF8Text());
    return model;
}

// Destroys the builder on each way out of extractedCopy, an exception from the commit included.
// The pointer is used unchecked, so it must not be null.
struct destroyExtractS {
    Features::ExtractFaceBuilder* builder;
    ~destroyExtractS() { builder->Destroy(); }
};

// Makes the copy as an extract feature in the session's work part and answers the tag of the
// feature's body, or NULL_TAG when there is no work part, no such body or no feature.
tag_t extractedCopy(ugPartC& part, tag_t body, const mzComStringC& name) {
    mDocumentCreationOptionSettingsC settings =
        readCreationOptions(static_cast<mDocumentC&>(part)).getSettings();
    const ugSaveLayerC layer(mzComStringC("solid"), settings);
    Part* work = Session::GetSession()->Parts()->Work();
    auto* source = dynamic_cast<Body*>(NXObjectManager::Get(body));
    if (work == nullptr || source == nullptr) {
        return NULL_TAG;
    }
    Features::ExtractFaceBuilder* builder = work->Features()->CreateExtractFaceBuilder(nullptr);
    const destroyExtractS destroy{builder};
    builder->SetType(Features::ExtractFaceBuilder::ExtractTypeBody);
    // This setting and the one below keep the copy as the body is at this moment; a copy that
    // followed its source would take the excluded features back when the suppression ends.
    builder->SetFixAtCurrentTimestamp(true);
    builder->SetAssociative(false);
    builder->SetInheritDisplayProperties(true);
    builder->BodyToExtract()->ReplaceRules(
        {work->ScRuleFactory()->CreateRuleBodyDumb({source}, true)}, false);
    Features::Feature* feature = builder->CommitFeature();
    if (feature == nullptr) {
        return NULL_TAG;
    }
    feature->SetName(makeNXObjectName(name));
    tag_t extracted = NULL_TAG;
    (void)UF_MODL_ask_feat_body(feature->Tag(), &extracted);
    return extracted;
}

void addToExistingSet(tag_t set, tag_t detailBody) {
    auto* refSet = dynamic_cast<ReferenceSet*>(NXObjectManager::Get(set));
    auto* member = dynamic_cast<NXObject*>(NXObjectManager::Get(detailBody));
    if (refSet != nullptr && member != nullptr) {
        refSet->AddObjectsToReferenceSet({member});
    }
}

void removeFromOtherSets(ugPartC& part, tag_t levelSet, tag_t detailBody) {
    tag_t set = NULL_TAG;
    // The cycle starts from NULL_TAG and goes on from the set found last, so set must not be
    // changed inside the loop. Only members are removed, never a set itself.
    while (UF_OBJ_cycle_objs_in_part(part.ugActivePart, UF_reference_set_type, &set) == 0 &&
           set != NULL_TAG) {
        if (set == levelSet) {
            continue;
        }
        const int code = UF_ASSEM_remove_ref_set_members(set, 1, &detailBody);
        if (code != 0) {
            // UF failure messages take up to 132 characters and the terminating zero.
            char message[133] = {};
            (void)UF_get_fail_message(code, message);
            MZ_CREATION_LOSS(
                KivoCadXchg::warnLevelDegraded, detailLevelsEngineOf(part),
                "Failed to remove LOD from a temporary reference set: " +
                    mzComStringC::fromUtf8(message, -1) + "\n" +
                    modelPlace::placeOf(static_cast<mDocumentC&>(part).getNodeHandle()));
        }
    }
}

// Puts the finished copy into the level's set and then gives it its layer, colour and blanked
// state. The other sets are cleared last, when levelSet holds the tag of the set to spare, be it
// found or newly created.
void placeDetailBody(ugPartC& part, tag_t detailBody, tag_t existingSet,
                     const levelSettingS& setting) {
    const double origin[3] = {0.0, 0.0, 0.0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t levelSet = existingSet;
    const NXString name = Str2NXStr(setting.name);
    if (existingSet == NULL_TAG) {
        (void)UF_CALL_LOSS(UF_ASSEM_create_ref_set(name.GetUTF8Text(), origin, identity,
                                                   &detailBody, 1, &levelSet),
                           "The level of detail '" + setting.name +
                               "' is not made: its reference set is not created");
    } else {
        // A set of the level's name that was there already receives the copy; otherwise the
        // copy, taken out of every other set, would end in none.
        addToExistingSet(existingSet, detailBody);
    }
    // Layer 0 stands for no usable layer in the setting; the copy then stays on the layer it was
    // made on.
    if (setting.layer != 0) {
        (void)UF_CALL_CARE(UF_LAYER_set_status(setting.layer, UF_LAYER_ACTIVE_LAYER));
        (void)UF_CALL_LOSS(UF_OBJ_set_layer(detailBody, setting.layer),
                           "The level of detail '" + setting.name + "' is not put on layer " +
                               mzComStringC::number(setting.layer));
    }
    (void)UF_CALL_CARE(UF_OBJ_set_color(detailBody, part.partColorIndex));
    (void)UF_CALL_CARE(UF_OBJ_set_blank_status(detailBody, UF_OBJ_BLANKED));
    removeFromOtherSets(part, levelSet, detailBody);
}

// Makes one level while its exclusions are in force. Gives 1 when a copy was placed and 0 when the
// body is gone or no copy came about.
int32_t createDetailedRefSetBody(ugPartC& part, tag_t body, const mzComStringC& levelSetting) {
    // Suppressing every feature that builds the solid takes the body away with them, so its tag
    // must be checked before it is copied.
    if (UF_OBJ_ask_status(body) != UF_OBJ_ALIVE) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, detailLevelsEngineOf(part),
                            "Unable to create reference set '" + levelSetting +
                                "' set because all its solid features have been suppressed.");
        return 0;
    }
    const levelSettingS setting = splitLevelSetting(levelSetting);
    const NXString name = Str2NXStr(setting.name);
    // Stays NULL_TAG when the part has no set of that name, which later decides between creating a
    // set and adding to one.
    tag_t existingSet = NULL_TAG;
    (void)UF_CALL_CARE(UF_OBJ_cycle_by_name_and_type(part.ugActivePart, name.GetUTF8Text(),
                                                     UF_reference_set_type, false, &existingSet));
    const int32_t extracted = readCreationOptions(static_cast<mDocumentC&>(part))
                                  .getSettings()
                                  .getSetting(mzComStringC("createLODWithExtractedBodies"), 0)
                                  .getValueInt(0);
    // The faceted copy is named after the whole setting, the extracted one after the name part
    // only.
    const tag_t detailBody =
        extracted == 0 ? facetedCopy(body, levelSetting) : extractedCopy(part, body, setting.name);
    if (detailBody != NULL_TAG) {
        placeDetailBody(part, detailBody, existingSet, setting);
        return 1;
    }
    // Without a copy the set is still created, empty, so that the level's name exists in the part.
    // A set already there is left as it is.
    if (existingSet == NULL_TAG) {
        MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, detailLevelsEngineOf(part),
                         "Empty refset created.\n" +
                             modelPlace::placeOf(static_cast<mDocumentC&>(part).getNodeHandle()));
        const double origin[3] = {0.0, 0.0, 0.0};
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t levelSet = NULL_TAG;
        (void)UF_CALL_CARE(
            UF_ASSEM_create_ref_set(name.GetUTF8Text(), origin, identity, nullptr, 0, &levelSet));
    }
    return 0;
}

// Tells an unknown level from a known one without a setting, since levelSettingOf answers an empty
// text for both. The comparison is with the exact upper-case names.
bool isLevelName(const mzComStringC& levelName) {
    for (const char* known : {"HI", "MED", "LO"}) {
        if (levelName == mzComStringC(known)) {
            return true;
        }
    }
    return false;
}

mzComStringC levelSettingOf(const mzComStringC& levelName, const mzComStringC& hi,
                            const mzComStringC& med, const mzComStringC& lo) {
    if (levelName == mzComStringC("HI")) {
        return hi;
    }
    if (levelName == mzComStringC("MED")) {
        return med;
    }
    if (levelName == mzComStringC("LO")) {
        return lo;
    }
    return mzComStringC("");
}

} // namespace

void ugPartC::createDetailLevels(const mzComStringC& hi, const mzComStringC& med,
                                 const mzComStringC& lo) {
    const tag_t body = getSolidBody(ugActivePart);
    if (body == NULL_TAG) {
        return;
    }
    // Taken before any level suppresses something, so it holds the part's own state, to which each
    // level's guard returns.
    ownedListS suppressedBefore;
    (void)UF_MODL_ask_suppress_list(&suppressedBefore.list);
    m3dPartDetailLevelEntriesC levels = getDetailLevel().getEntries();
    for (int32_t i = 0; i < levels.count(); ++i) {
        m3dPartDetailLevelEntryC level = levels.getEntry(i);
        const mzComStringC levelSetting = levelSettingOf(level.getName(), hi, med, lo);
        if (!isLevelName(level.getName())) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, detailLevelsEngineOf(*this),
                                "The level of detail '" + level.getName() +
                                    "' is none of HI, MED and LO: it is not made\n" +
                                    modelPlace::placeOf(level.getNodeHandle()));
            nodeReads::markTold(level.getNodeHandle());
            continue;
        }
        if (levelSetting.isEmpty()) {
            // A known level with an empty setting is skipped without a warning.
            continue;
        }
        // Declared before the guard on purpose: locals are destroyed in reverse order, so the
        // guard can still read the list when it restores the features. Without an exclusion list
        // in the level it stays null and nothing is suppressed.
        ownedListS excluded;
        if (level.hasChildNamed(m3dPartDetailLevelExcludeFeatureListC::keyword()) != 0) {
            (void)UF_MODL_create_list(&excluded.list);
            excludedFeatures(*this, level, levelSetting, excluded.list);
        }
        const levelSuppressionC suppression(excluded.list, suppressedBefore.list);
        createDetailedRefSet(body, levelSetting);
    }
}

// The result of createDetailedRefSetBody is dropped here, so a caller learns of a level not made
// only through the warnings.
void ugPartC::createDetailedRefSet(const unsigned int& body, const mzComStringC& levelSetting) {
    (void)UG_PUBLIC_FUNCTION("createDetailedRefSet",
                             createDetailedRefSetBody(*this, body, levelSetting));
}
