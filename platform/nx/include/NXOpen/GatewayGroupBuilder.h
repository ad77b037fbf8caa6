// Groups made through the object interface (BasePart::CreateGatewayGroupBuilder): a new group
// of the objects added, or, over an existing group, its name and the objects added to it. The
// options are kept as given.
#pragma once

#include "Builder.h"
#include "NXString.h"
#include "SelectObjectList.h"

namespace NXOpen {

class GroupBuilder : public Builder {
public:
    /* group: an existing group of the part, or 0 for a new one. */
    GroupBuilder(tag_t part, tag_t group);

    /* The name set, or the existing group's name. */
    NXString GroupName() const;
    void SetGroupName(const NXString& name);
    void SetActiveGroupOption(bool active);
    void SetActionType(int type);
    void SetGroupDisplayProperties(bool display);
    SelectNXObjectList* ObjectsInGroup() { return &m_objects; }
    /* The new group (also for an empty list), or the existing group renamed and given the
       objects; objects of another part throw NX_ERR_INVALID_ARGUMENT and nothing changes. */
    NXObject* Commit() override;

    bool ActiveGroupOption() const { return m_active; }
    int ActionType() const { return m_actionType; }
    bool GroupDisplayProperties() const { return m_display; }

private:
    tag_t m_group;
    bool m_named = false;
    NXString m_name;
    bool m_active = false;
    int m_actionType = 0;
    bool m_display = true;
    SelectNXObjectList m_objects;
};

class GatewayGroupBuilder : public GroupBuilder {
public:
    using GroupBuilder::GroupBuilder;
};

} // namespace NXOpen
