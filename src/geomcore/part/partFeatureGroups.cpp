// The feature groups of a built part: each "feature_group" option "type:name:embed:parent:..."
// gathers the features the build made for one kind of object into a named feature set, nested
// in its chain of parent sets. The template's features (time stamp up to the template's last
// feature) never move.
#include "geomcore/part/partExtras.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/modelPlace.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXException.h"
#include "NXOpen/TaggedObject.h"

#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <algorithm>
#include <vector>

namespace partSteps {

namespace {

using KivoCadXchg::warnLevel;
using KivoCadXchg::warnLevelDegraded;
using KivoCadXchg::warnLevelLost;
using KivoCadXchg::warnLevelNote;
using KivoCadXchg::warnLevelSubstituted;

constexpr int kSolidType = 70;
constexpr int kFeatureType = 205;
// NX's code for a feature that is a member of the group already.
constexpr int kAlreadyMember = 674983;

/// One "feature_group" value; parents holds the parent chain still to be read.
struct groupOptionS {
    mzComStringC objectType;
    mzComStringC name;
    int embedElements = 0;
    /// The third field when it is written but no whole number (it reads as 0); "" otherwise.
    mzComStringC unreadEmbed;
    mzComStringC parents;
};

/// The members of a group: features, or the per-body sets made for them.
struct groupMembersS {
    std::vector<tag_t> features;
    bool perBodySets = false;
};

groupOptionS parseOption(mzComStringC value) {
    groupOptionS option;
    option.objectType = value.splitFirst(mzComStringC(":"));
    option.name = value.splitFirst(mzComStringC(":"));
    bool ok = false;
    const mzComStringC embedText = value.splitFirst(mzComStringC(":"));
    const int32_t embed = embedText.toInt(&ok);
    option.embedElements = ok ? embed : 0;
    if (!ok && !embedText.isEmpty()) {
        option.unreadEmbed = embedText;
    }
    option.parents = value;
    return option;
}

void warnFeatureGroup(warnLevel level, const mzComStringC& message) {
    MZ_CREATION_WARNING(level, "Geometry engine; document '" + workPartLeaf() + "'", message);
}

// A group the option asks for that is not made: a loss at the level the group's steps keep,
// told with the option's place in the model.
void tellGroupNotMade(const mzComStringC& message, const mzComStringC& place) {
    MZ_CREATION_LOSS(warnLevelDegraded, "Geometry engine; document '" + workPartLeaf() + "'",
                     place.isEmpty() ? message : message + "\n" + place);
}

mzComStringC quoted(const mzComStringC& text) {
    return "'" + text + "'";
}

int templateBoundary(tag_t lastTemplateFeature) {
    int stamp = -1;
    if (lastTemplateFeature != NULL_TAG &&
        UF_MODL_ask_time_stamp_of_feature(lastTemplateFeature, &stamp) != 0) {
        stamp = -1;
    }
    return stamp;
}

// Made after the template and shown in the part navigator.
bool isGroupable(tag_t feature, int boundary) {
    int stamp = -1;
    logical browseable = false;
    return UF_MODL_ask_time_stamp_of_feature(feature, &stamp) == 0 && stamp > boundary &&
           UF_MODL_is_browseable_feature(feature, &browseable) == 0 && browseable;
}

void addOnce(std::vector<tag_t>& features, tag_t feature) {
    if (std::find(features.begin(), features.end(), feature) == features.end()) {
        features.push_back(feature);
    }
}

std::vector<tag_t> keptBodyFeatures(tag_t body, int boundary) {
    std::vector<tag_t> kept;
    uf_list_p_t list = 0;
    if (UF_CALL_CARE_TEXTS("UF_MODL_ask_body_feats(ugSolids[solidIndex], &featureList)",
                           "UF_MODL_ask_body_feats(ugSolids[solidIndex], &featureList)",
                           UF_MODL_ask_body_feats(body, &list)) != 0) {
        return kept;
    }
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    for (int i = 0; i < count; ++i) {
        tag_t feature = NULL_TAG;
        if (UF_CALL_CARE_TEXTS("UF_MODL_ask_list_item(featureList, i, &ugFeatures[featureCount])",
                               "UF_MODL_ask_list_item(featureList, i, &ugFeatures[featureCount])",
                               UF_MODL_ask_list_item(list, i, &feature)) == 0 &&
            isGroupable(feature, boundary)) {
            addOnce(kept, feature);
        }
    }
    (void)UF_CALL_CARE_TEXTS("UF_MODL_delete_list(&featureList)",
                             "UF_MODL_delete_list(&featureList)", UF_MODL_delete_list(&list));
    return kept;
}

tag_t createSet(const mzComStringC& name, std::vector<tag_t>& members, int embedElements,
                int32_t& status) {
    tag_t set = NULL_TAG;
    status = UF_CALL_CARE_TEXTS(
        "UF_MODL_create_set_of_feature(featGroupName, ugFeatures, featureCount, embedElements, "
        "&featureGroup)",
        "UF_MODL_create_set_of_feature(featGroupName, ugFeatures, featureCount, embedElements, "
        "&featureGroup)",
        UF_MODL_create_set_of_feature(const_cast<char*>(Str2NXStr(name).GetUTF8Text()),
                                      members.data(), static_cast<int>(members.size()),
                                      embedElements, &set));
    return status == 0 ? set : NULL_TAG;
}

// With two or more bodies keeping features, each body's features go into a set of their own,
// named after the group and the body's position among them.
groupMembersS bodyMembers(const pageMemC<unsigned int>& bodies, const groupOptionS& option,
                          int boundary, int32_t& status) {
    std::vector<std::vector<tag_t>> perBody;
    for (uint64_t i = 0; i < bodies.count(); ++i) {
        std::vector<tag_t> kept = keptBodyFeatures(bodies.at(i), boundary);
        if (!kept.empty()) {
            perBody.push_back(std::move(kept));
        }
    }
    groupMembersS members;
    if (perBody.size() == 1) {
        members.features = perBody.front();
        return members;
    }
    members.perBodySets = !perBody.empty();
    for (size_t solidIndex = 0; solidIndex < perBody.size(); ++solidIndex) {
        const mzComStringC setName =
            option.name + mzComStringC::number(static_cast<int32_t>(solidIndex + 1));
        const tag_t set = createSet(setName, perBody[solidIndex], option.embedElements, status);
        if (set != NULL_TAG) {
            members.features.push_back(set);
        }
    }
    return members;
}

groupMembersS objectMembers(const pageMemC<unsigned int>& objects, int boundary) {
    groupMembersS members;
    for (uint64_t i = 0; i < objects.count(); ++i) {
        const tag_t object = objects.at(i);
        int type = 0;
        int subtype = 0;
        (void)UF_OBJ_ask_type_and_subtype(object, &type, &subtype);
        tag_t feature = object;
        if (type != kFeatureType &&
            (UF_CALL_CARE_TEXTS("UF_MODL_ask_object_feat(ugObjects[i], &ugFeatures[featureCount])",
                                "UF_MODL_ask_object_feat(ugObjects[i], &ugFeatures[featureCount])",
                                UF_MODL_ask_object_feat(object, &feature)) != 0 ||
             feature == NULL_TAG)) {
            continue;
        }
        if (isGroupable(feature, boundary)) {
            addOnce(members.features, feature);
        }
    }
    return members;
}

tag_t setFromName(const mzComStringC& name) {
    tag_t set = NULL_TAG;
    if (UF_MODL_ask_set_from_name(const_cast<char*>(Str2NXStr(name).GetUTF8Text()), &set) != 0) {
        return NULL_TAG;
    }
    return set;
}

// Throws NX's exception when NX refuses a member.
void addMembers(tag_t group, const std::vector<tag_t>& members) {
    auto* featureGroup =
        dynamic_cast<NXOpen::Features::FeatureGroup*>(NXOpen::NXObjectManager::Get(group));
    if (featureGroup == nullptr) {
        return;
    }
    std::vector<NXOpen::Features::Feature*> features;
    for (tag_t member : members) {
        features.push_back(
            dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(member)));
    }
    featureGroup->AddMembersWithRelocation(features, false, false);
}

void extendGroup(tag_t group, const groupOptionS& option, const groupMembersS& members) {
    try {
        addMembers(group, members.features);
    } catch (const NXOpen::NXException& error) {
        warnFeatureGroup(warnLevelLost,
                         "Failed to add features to feature group \"" + option.name +
                             "\". Failure reason: " + mzComStringC::fromUtf8(error.Message()));
    }
}

void addToParent(tag_t parent, tag_t group, const mzComStringC& groupName,
                 const mzComStringC& parentName) {
    try {
        addMembers(parent, {group});
    } catch (const NXOpen::NXException& error) {
        if (error.ErrorCode() == kAlreadyMember) {
            return;
        }
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
                   "Failed to add feature group \"" + groupName + "\" to feature group \"" +
                       parentName +
                       "\". Failure reason: " + mzComStringC::fromUtf8(error.Message()));
        (void)reportUFError(error.ErrorCode(), __FILE__, __PRETTY_FUNCTION__, __LINE__,
                            "AddMembersWithRelocation(parentFeatGroupName, featGroupName)", 1);
    }
}

// Each parent holds the group before it: extended when it exists, made otherwise. A group
// that could not be made ends the chain.
void buildParents(groupOptionS option, int32_t& status) {
    mzComStringC groupName = option.name;
    mzComStringC parentName = option.parents.splitFirst(mzComStringC(":"));
    while (!parentName.isEmpty()) {
        tag_t group = setFromName(groupName);
        if (group == NULL_TAG) {
            return;
        }
        const tag_t parent = setFromName(parentName);
        if (parent != NULL_TAG) {
            addToParent(parent, group, groupName, parentName);
        } else {
            std::vector<tag_t> single{group};
            (void)createSet(parentName, single, option.embedElements, status);
        }
        groupName = parentName;
        parentName = option.parents.splitFirst(mzComStringC(":"));
    }
}

void buildFeatureGroup(tag_t part, const mzComStringC& value, const mzComStringC& place,
                       int boundary, int32_t& status) {
    const groupOptionS option = parseOption(value);
    if (option.name.isEmpty()) {
        tellGroupNotMade("Blank feature group for object type " + quoted(option.objectType) +
                             " skipped.",
                         place);
        return;
    }
    if (!option.unreadEmbed.isEmpty()) {
        warnFeatureGroup(warnLevelSubstituted, "The embed field " + quoted(option.unreadEmbed) +
                                                   " of feature group " + quoted(option.name) +
                                                   " is no whole number: it reads as 0.\n" + place);
    }
    pageMemC<unsigned int> objects;
    const uint64_t count = getObjectsByType(part, option.objectType, objects);
    if (count == 0) {
        tellGroupNotMade("No objects of type " + quoted(option.objectType) +
                             " found to add to feature group " + quoted(option.name) + ".",
                         place);
        return;
    }
    warnFeatureGroup(warnLevelNote, "Adding " + mzComStringC::number(static_cast<uint32_t>(count)) +
                                        " object(s) of type " + quoted(option.objectType) +
                                        " to feature group " + quoted(option.name) + ".");
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(objects.at(0), &type, &subtype);
    groupMembersS members = type == kSolidType && subtype == 0
                                ? bodyMembers(objects, option, boundary, status)
                                : objectMembers(objects, boundary);
    if (members.features.empty()) {
        // Only the template's or hidden features: an empty group is nothing NX can make.
        tellGroupNotMade("No features of type " + quoted(option.objectType) +
                             " made after the template to add to feature group " +
                             quoted(option.name) + ".",
                         place);
        return;
    }
    const tag_t existing = setFromName(option.name);
    if (existing != NULL_TAG) {
        extendGroup(existing, option, members);
    } else {
        (void)createSet(option.name, members.features, option.embedElements, status);
    }
    buildParents(option, status);
}

int32_t createFeatureGroupsBody(tag_t part, mDocumentCreationOptionSettingsC& settings,
                                tag_t lastTemplateFeature) {
    int32_t status = 1;
    if (settings.getValues(mzComStringC("feature_group")).isEmpty()) {
        return status;
    }
    const int boundary = templateBoundary(lastTemplateFeature);
    for (int32_t i = 0; i < settings.settingCount(); ++i) {
        mDocumentCreationOptionSettingC setting = settings.settingAt(i);
        if (setting.getKey().toUpper() == mzComStringC("FEATURE_GROUP")) {
            const mzComStringC place =
                modelPlace::placeInText(setting.getNodeHandle(), settings.getNodeHandle());
            buildFeatureGroup(part, setting.getValue(), place, boundary, status);
        }
    }
    return status;
}

} // namespace

int32_t createFeatureGroups(tag_t part, mDocumentCreationOptionSettingsC& settings,
                            tag_t lastTemplateFeature) {
    return UG_PUBLIC_FUNCTION("createFeatureGroups(part,creationSettings, lastTemplateFeature)",
                              createFeatureGroupsBody(part, settings, lastTemplateFeature));
}

} // namespace partSteps
