// The Teamcenter side of a part: checking parts in and the database attributes of its item
// (DB_PART_NO and DB_PART_REV answer the item's number and revision and cannot be set; other
// titles such as DB_PART_NAME and DB_PART_DESC are stored in the item).
#pragma once

#include "../BasePart.h"
#include "../ErrorList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NXOpen::PDM {

// Reads and writes the database attributes of one part's item. Owned by the PdmPart that made
// it (freed with the session).
class DatabaseAttributeManager {
public:
    explicit DatabaseAttributeManager(tag_t part) : m_part(part) {}

    /* The value set here and not stored yet, else the item's; a title the item does not have
       throws NX_ERR_PDM_NOT_FOUND, a part outside the vault NX_ERR_PDM_NOT_FOUND. */
    NXString GetAttribute(const NXString& title);
    /* Kept until StoreAttributes; DB_PART_NO and DB_PART_REV throw NX_ERR_ATTRIBUTE_LOCKED. */
    void SetAttribute(const NXString& title, const NXString& value);
    /* Writes the values set into the item. */
    void StoreAttributes();
    /* Drops the values set (with refresh) and reads the item again. */
    void LoadAttributes(bool refresh);

private:
    tag_t m_part;
    std::map<std::string, std::string> m_pending;
};

// The options of a check-in.
struct CheckinInput {
    bool SaveParts = false;
    bool CheckinComponents = false;
    bool KeepCheckedOut = false;
};

// Owned by the session (one per part).
class PdmPart {
public:
    explicit PdmPart(tag_t part) : m_part(part) {}

    /* Records the check-in of the parts with the input's flags; the returned list (caller
       deletes) holds one entry per part that is not loaded. */
    ErrorList* CheckinParts(const std::vector<BasePart*>& parts, const CheckinInput& input);
    /* A new manager (owned by this object). */
    DatabaseAttributeManager* NewDatabaseAttributeManager();

private:
    tag_t m_part;
    std::vector<std::unique_ptr<DatabaseAttributeManager>> m_managers;
};

} // namespace NXOpen::PDM
