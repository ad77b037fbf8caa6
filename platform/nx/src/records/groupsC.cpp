// Groups of objects.
#include "records/groupsC.h"

#include "records/recordedDataC.h"
#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include <algorithm>

namespace nxstandin {

namespace {

// Members are stored as the decimal text of their local id, so this gives the form that both
// functions below write to and compare with the "member" values. Only a PartObject owned by the
// given part passes; for others it fails before an id is returned.
std::string memberId(const sessionC& session, tag_t part, tag_t member) {
    session.object(member);
    const tagEntryC* entry = session.tagEntry(member);
    if (session.owningPart(member) != part || entry->kind != tagEntryC::kindE::PartObject) {
        fail(NX_ERR_INVALID_ARGUMENT,
             "object " + std::to_string(member) + " is not an object of the group's part");
    }
    return std::to_string(entry->localId);
}

} // namespace

tag_t makeGroup(sessionC& session, tag_t part, const std::vector<tag_t>& members,
                const std::string& name) {
    // The first member decides the part and the argument counts only for an empty group; memberId
    // then holds the remaining members to that part.
    if (!members.empty()) {
        part = session.owningPart(members[0]);
    }
    session.part(part);
    auto data = std::make_shared<recordedDataC>();
    data->model = "group";
    for (tag_t member : members) {
        data->values.emplace_back("member", memberId(session, part, member));
    }
    checkObjectName(name);
    objectRecordC record;
    record.type = UF_group_type;
    record.name = name;
    record.payload = std::move(data);
    return session.addObject(part, std::move(record));
}

void addToGroup(sessionC& session, tag_t group, const std::vector<tag_t>& members) {
    const auto* old = session.object(group).as<recordedDataC>();
    if (session.object(group).type != UF_group_type || !old || old->model != "group") {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(group) + " is not a group");
    }
    // The work goes into a copy that replaces the payload at the end, so a member refused halfway
    // leaves the group as it was.
    auto data = std::make_shared<recordedDataC>(*old);
    tag_t part = session.owningPart(group);
    std::vector<std::string> held = data->all("member");
    for (tag_t member : members) {
        std::string id = memberId(session, part, member);
        // held grows along with the loop, so a tag given twice in one call is added once.
        if (std::find(held.begin(), held.end(), id) == held.end()) {
            held.push_back(id);
            data->values.emplace_back("member", id);
        }
    }
    session.editObject(group).payload = std::move(data);
}

} // namespace nxstandin
