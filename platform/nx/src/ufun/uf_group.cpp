// C interface: groups of objects.
#include "uf_group.h"

#include "records/groupsC.h"
#include "records/recordedDataC.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// The type alone is not enough: the payload must also be recorded data whose model is "group". The
// null test covers records that carry another kind of payload.
bool isGroup(const objectRecordC& record) {
    const auto* data = record.as<recordedDataC>();
    return record.type == UF_group_type && data && data->model == "group";
}

// The member tags of a live group.
std::vector<tag_t> membersOf(const sessionC& session, tag_t group) {
    const objectRecordC& record = session.object(group);
    // Passing this test also guarantees that the recorded data is there, which the loop below
    // dereferences without a check.
    if (!isGroup(record)) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(group) + " is not a group");
    }
    std::vector<tag_t> members;
    tag_t part = session.owningPart(group);
    // Members are stored as local ids in text form, so each one is found again by scanning the
    // group's part: "42" matches the object whose localId is 42. Every search starts afresh from
    // NULL_TAG.
    for (const std::string& id : record.as<recordedDataC>()->all("member")) {
        tag_t member = session.nextObject(part, NULL_TAG, [&](const objectRecordC& candidate) {
            return std::to_string(candidate.localId) == id;
        });
        // An id without a matching object is left out, so the answer can be shorter than the
        // stored list.
        if (member != NULL_TAG) {
            members.push_back(member);
        }
    }
    return members;
}

// The groups of the part in creation order.
std::vector<tag_t> groupsOf(const sessionC& session, tag_t part) {
    std::vector<tag_t> groups;
    // NULL_TAG both starts the walk and marks its end; in between, the last group found is the
    // place to continue from.
    for (tag_t at = NULL_TAG;;) {
        at = session.nextObject(part, at, isGroup);
        if (at == NULL_TAG) {
            return groups;
        }
        groups.push_back(at);
    }
}

// Looks only one level up, among the groups of the object's own part, and resolves the members of
// each of them. UF_GROUP_ask_all_owning_groups repeats this to climb through nested groups.
std::vector<tag_t> directGroups(const sessionC& session, tag_t object) {
    std::vector<tag_t> found;
    for (tag_t group : groupsOf(session, session.owningPart(object))) {
        std::vector<tag_t> members = membersOf(session, group);
        if (std::find(members.begin(), members.end(), object) != members.end()) {
            found.push_back(group);
        }
    }
    return found;
}

} // namespace

extern "C" {

int UF_GROUP_create_group(tag_t* objects, int count, tag_t* group) {
    return ufCall("UF_GROUP_create_group", [&](sessionC& session) {
        required(group, "group");
        // Only an empty group needs the work part, as there is no member to take a part from; with
        // members, makeGroup gets NULL_TAG for the part.
        std::vector<tag_t> members = arrayArgument(objects, count, "objects");
        *group = makeGroup(session, members.empty() ? session.workPartOrFail() : NULL_TAG, members);
        return 0;
    });
}

int UF_GROUP_ungroup_all(tag_t group) {
    return ufCall("UF_GROUP_ungroup_all", [&](sessionC& session) {
        std::vector<tag_t> pending{group};
        std::vector<tag_t> groups;
        while (!pending.empty()) {
            tag_t at = pending.back();
            pending.pop_back();
            // A group reached by two routes is taken once. This ends the walk on circular nesting
            // and keeps a group from being deleted twice.
            if (std::find(groups.begin(), groups.end(), at) != groups.end()) {
                continue;
            }
            groups.push_back(at);
            for (tag_t member : membersOf(session, at)) {
                // Only nested groups are followed. Other members are not collected, so the loop
                // below does not delete them.
                if (isGroup(session.object(member))) {
                    pending.push_back(member);
                }
            }
        }
        // Deleting waits until the walk is over, because membersOf needs each group to exist while
        // it is read.
        for (tag_t at : groups) {
            session.deleteObject(at);
        }
        return 0;
    });
}

int UF_GROUP_ask_group_of_tag(tag_t object, tag_t* group) {
    return ufCall("UF_GROUP_ask_group_of_tag", [&](sessionC& session) {
        required(group, "group");
        session.object(object);
        // If several groups hold the object, the first in creation order is answered; none gives
        // NULL_TAG with code 0.
        std::vector<tag_t> found = directGroups(session, object);
        *group = found.empty() ? NULL_TAG : found.front();
        return 0;
    });
}

int UF_GROUP_ask_all_owning_groups(tag_t object, int* count, tag_t** groups) {
    return ufCall("UF_GROUP_ask_all_owning_groups", [&](sessionC& session) {
        required(count, "count");
        required(groups, "groups");
        session.object(object);
        std::vector<tag_t> found;
        std::vector<tag_t> pending{object};
        while (!pending.empty()) {
            tag_t at = pending.back();
            pending.pop_back();
            for (tag_t owner : directGroups(session, at)) {
                // Testing before queueing keeps the result free of duplicates and stops the climb
                // on circular nesting. For an object in group A, with A in group B, the first pass
                // finds A and the second finds B.
                if (std::find(found.begin(), found.end(), owner) == found.end()) {
                    found.push_back(owner);
                    pending.push_back(owner);
                }
            }
        }
        *groups = copyTagArray(session, found);
        *count = static_cast<int>(found.size());
        return 0;
    });
}

} // extern "C"
