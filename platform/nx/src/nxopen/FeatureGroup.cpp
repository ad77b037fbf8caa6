// Feature sets of the object interface: adding members to an existing set.
#include "NXOpen/Features/Feature.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// The local ids of the new members; refuses what the set cannot take before anything changes.
std::vector<uint32_t> newMembersOf(sessionC& session, tag_t group,
                                   const std::vector<NXOpen::Features::Feature*>& features) {
    const featureDataC& data = featureOf(session, group);
    if (data.type != "FSET") {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "the feature is no feature set");
    }
    const tag_t part = session.tagEntry(group)->part;
    // A working copy that grows with each accepted feature, so a repeat within the request is
    // caught too: with 4 in the set and 7, 7 requested, the second 7 is refused.
    std::vector<uint32_t> members = data.ids("members");
    std::vector<uint32_t> added;
    for (const NXOpen::Features::Feature* feature : features) {
        if (feature == nullptr) {
            fail(NX_ERR_INVALID_ARGUMENT, "a member is null");
        }
        // Called for its check that the tag belongs to a feature; the result is not used.
        featureOf(session, feature->Tag());
        const tagEntryC* entry = session.tagEntry(feature->Tag());
        // Local ids mean something only within one part. Without this test, an id from another
        // part could be mistaken for an object of this one.
        if (entry->part != part) {
            fail(NX_ERR_INVALID_ARGUMENT, "a member belongs to another part");
        }
        const bool known =
            std::find(members.begin(), members.end(), entry->localId) != members.end();
        // The set is not listed among its own members, so adding it to itself needs a test of its
        // own.
        if (known || feature->Tag() == group) {
            fail(NX_ERR_ALREADY_GROUP_MEMBER, "'" + session.object(feature->Tag()).name +
                                                  "' is already a member of the feature set");
        }
        members.push_back(entry->localId);
        added.push_back(entry->localId);
    }
    return added;
}

} // namespace

namespace NXOpen {
namespace Features {

void FeatureGroup::AddMembersWithRelocation(const std::vector<Feature*>& features, bool, bool) {
    openCall("FeatureGroup::AddMembersWithRelocation", [&](sessionC& session) {
        const std::vector<uint32_t> added = newMembersOf(session, Tag(), features);
        changePayload<featureDataC>(session, Tag(), "a feature set", [&](featureDataC& group) {
            // The new ids go behind the present ones and the order is kept: 4, 5 and a new 7 give
            // 4, 5, 7. An empty request leaves the list as it was.
            std::vector<uint32_t> members = group.ids("members");
            members.insert(members.end(), added.begin(), added.end());
            group.params["members"] = paramC::ofIds(members);
        });
    });
}

} // namespace Features
} // namespace NXOpen
