// The builder of a Teamcenter create operation: what the new part is (a master or an
// alternative representation of a master part), its item type and the logical objects whose
// attributes name the item (DB_PART_NO, DB_PART_REV, DB_PART_NAME, DB_PART_DESC, or the
// alternative representation's "Item:revision:ItemRevision:*:UGALTREP:object_name"). The
// settings are read by FileNew::Commit; every call is recorded in order.
#pragma once

#include "../BasePart.h"
#include "../NXObject.h"

#include <string>
#include <vector>

namespace NXOpen::PDM {

// An object the operation will create, before it exists: it holds user attributes only.
class LogicalObject : public NXObject {
public:
    using NXObject::NXObject;
};

class PartOperationBuilder {
public:
    PartOperationBuilder(const PartOperationBuilder&) = delete;
    PartOperationBuilder& operator=(const PartOperationBuilder&) = delete;

    void SetOperationSubType(int subType);
    int OperationSubType() const { return m_subType; }
    /* The logical objects of the operation (one, made on the first call). */
    std::vector<LogicalObject*> CreateLogicalObjects();
    /* Records that the objects' specifications were made (objects of another builder throw
       NX_ERR_INVALID_ARGUMENT). */
    void CreateSpecificationsForLogicalObjects(const std::vector<LogicalObject*>& objects);
    /* Lets the operation give the objects the attributes they were not given. */
    void AutoAssignAttributes(const std::vector<LogicalObject*>& objects);
    void Destroy();

    // Read by FileNew::Commit.
    const std::vector<tag_t>& LogicalObjectTags() const { return m_logicalObjects; }
    bool AutoAssigned() const { return m_autoAssigned; }
    bool SpecificationsCreated() const { return m_specifications; }
    /* Every call in order ("SetModelType=altrep" ...). */
    const std::vector<std::string>& Journal() const { return m_journal; }

protected:
    PartOperationBuilder();
    virtual ~PartOperationBuilder();
    void Note(const std::string& entry) { m_journal.push_back(entry); }

private:
    int m_subType = 0;
    std::vector<tag_t> m_logicalObjects;
    bool m_autoAssigned = false;
    bool m_specifications = false;
    std::vector<std::string> m_journal;
};

class PartOperationCreateBuilder : public PartOperationBuilder {
public:
    PartOperationCreateBuilder() = default;

    /* The master part of an alternative representation. */
    void SetMasterPart(BasePart* master);
    BasePart* MasterPart() const;
    /* "master" or "altrep"; another text throws NX_ERR_INVALID_ARGUMENT. */
    void SetModelType(const NXString& modelType);
    NXString ModelType() const { return m_modelType; }
    void SetItemType(const NXString& itemType);
    NXString ItemType() const { return m_itemType; }

private:
    tag_t m_master = NULL_TAG;
    NXString m_modelType = "master";
    NXString m_itemType = "Item";
};

} // namespace NXOpen::PDM
