// Groups through the object interface and the product interface of parts.
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/ProductInterface/InterfaceObjectCollection.h"

#include "NXOpen/BasePart.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/groupsC.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace NXOpen {

namespace {

// Entries are written and read back under this one model name; if the two differed, Commit would
// not find the entries it had made and would add them again.
const char* const kInterfaceModel = "productInterface";

// The local id of an object of part, as groups and interface entries keep it.
std::string localIdOf(const sessionC& session, tag_t part, tag_t object) {
    session.object(object);
    const tagEntryC* entry = session.tagEntry(object);
    // Both tests are needed: the object must lie in this part and must be a part object, not
    // another kind of tag. The builders below also call this just for the check and drop the id.
    if (session.owningPart(object) != part || entry->kind != tagEntryC::kindE::PartObject) {
        fail(NX_ERR_INVALID_ARGUMENT,
             "object " + std::to_string(object) + " is not an object of the part");
    }
    return std::to_string(entry->localId);
}

} // namespace

// A null group asks for a new one, and NULL_TAG then carries that choice to Commit. A given group
// must be of the group type and belong to this very part.
GatewayGroupBuilder* BasePart::CreateGatewayGroupBuilder(NXObject* group) {
    return openCall("BasePart::CreateGatewayGroupBuilder", [&](sessionC& session) {
        session.part(Tag());
        tag_t existing = group ? group->Tag() : NULL_TAG;
        if (existing && (session.typeOf(existing).first != UF_group_type ||
                         session.owningPart(existing) != Tag())) {
            fail(NX_ERR_WRONG_OBJECT_TYPE,
                 "tag " + std::to_string(existing) + " is not a group of the part");
        }
        return new GatewayGroupBuilder(Tag(), existing);
    });
}

GroupBuilder::GroupBuilder(tag_t part, tag_t group) : Builder(part), m_group(group) {}

NXString GroupBuilder::GroupName() const {
    return openCall("GroupBuilder::GroupName", [&](sessionC& session) {
        // A name set on the builder shows at once, before Commit. Until then an existing group
        // answers with its current name, and a new one with the builder's own initial name.
        if (m_named || !m_group) {
            return m_name;
        }
        return NXString(session.object(m_group).name);
    });
}

void GroupBuilder::SetGroupName(const NXString& name) {
    openCall("GroupBuilder::SetGroupName", [&](sessionC&) {
        // The name is checked before it is stored, so a refused one leaves both m_name and m_named
        // as they were.
        checkObjectName(name.str());
        m_name = name;
        m_named = true;
    });
}

void GroupBuilder::SetActiveGroupOption(bool active) {
    openCall("GroupBuilder::SetActiveGroupOption", [&](sessionC&) { m_active = active; });
}

void GroupBuilder::SetActionType(int type) {
    openCall("GroupBuilder::SetActionType", [&](sessionC&) { m_actionType = type; });
}

void GroupBuilder::SetGroupDisplayProperties(bool display) {
    openCall("GroupBuilder::SetGroupDisplayProperties", [&](sessionC&) { m_display = display; });
}

NXObject* GroupBuilder::Commit() {
    return openCall("GroupBuilder::Commit", [&](sessionC& session) {
        std::vector<tag_t> members;
        for (NXObject* object : m_objects.GetArray()) {
            // Called for its check alone. All members pass through it before a group is made or
            // changed, so one foreign object stops the commit with the group untouched.
            localIdOf(session, Part(), object->Tag());
            members.push_back(object->Tag());
        }
        if (!m_group) {
            tag_t made = makeGroup(session, Part(), members, m_name.str());
            SetCommitted({made});
            return proxyAs<NXObject>(session, made);
        }
        addToGroup(session, m_group, members);
        // Without this test, adding members to an existing group would overwrite its name with the
        // builder's unset one.
        if (m_named) {
            session.editObject(m_group).name = m_name.str();
        }
        SetCommitted({m_group});
        return proxyAs<NXObject>(session, m_group);
    });
}

namespace ProductInterface {

void ObjectBuilder::AddProductInterfaceObject(NXObject* object) {
    openCall("ObjectBuilder::AddProductInterfaceObject", [&](sessionC& session) {
        tag_t tag = tagOf(object, "object");
        // A wrong object is refused when added rather than at Commit. The tag is kept, not the
        // local id, and Commit looks the id up again.
        localIdOf(session, Part(), tag);
        m_objects.push_back(tag);
    });
}

NXObject* ObjectBuilder::Commit() {
    return openCall("ObjectBuilder::Commit", [&](sessionC& session) {
        // Collects the local ids the part's interface already holds, so that objects exposed
        // earlier are skipped.
        std::vector<std::string> held;
        for (tag_t entry : recordedObjects(session, Part(), kInterfaceModel)) {
            held.push_back(lastValue(recordedOf(session, entry, kInterfaceModel), "object"));
        }
        std::vector<tag_t> made;
        for (tag_t object : m_objects) {
            std::string id = localIdOf(session, Part(), object);
            if (std::find(held.begin(), held.end(), id) != held.end()) {
                continue;
            }
            // Noting the new id also catches repeats within m_objects: with 9 already held, ids 7,
            // 7 and 9 make a single entry, for 7.
            held.push_back(id);
            made.push_back(addRecordedObject(session, Part(), UF_stand_in_product_interface_type,
                                             kInterfaceModel, "", {{"object", id}}));
        }
        SetCommitted(made);
        // The result is the last entry made, while the committed list has all the new ones. When
        // every object was already held, the list is empty and the result null, which is not a
        // failure.
        return made.empty() ? nullptr : proxyAs<NXObject>(session, made.back());
    });
}

ObjectBuilder* InterfaceObjectCollection::CreateObjectBuilderWithBuilderVersion(int version) {
    return openCall(
        "InterfaceObjectCollection::CreateObjectBuilderWithBuilderVersion", [&](sessionC& session) {
            session.part(m_part);
            // Version 0 is the only one accepted; any other number fails before a builder is made.
            if (version != 0) {
                fail(NX_ERR_INVALID_ARGUMENT, "builder version " + std::to_string(version));
            }
            return new ObjectBuilder(m_part);
        });
}

} // namespace ProductInterface

ProductInterface::InterfaceObjectCollection* Part::ProductInterface() {
    return openCall("Part::ProductInterface", [&](sessionC& session) {
        return partFront<NXOpen::ProductInterface::InterfaceObjectCollection>(session, Tag(),
                                                                              "interface");
    });
}

} // namespace NXOpen
