// A part family (the table of a template part), the family-instance object of a member part,
// and the values a caller holds while editing the table: member identifiers (key values) and
// instance definitions (rows). Identifiers and definitions are the caller's: it deletes them.
#pragma once

#include "../NXObject.h"
#include "FamilyAttribute.h"

#include <vector>

namespace NXOpen {
namespace PartFamily {

class InstanceDefinition;

class Template : public NXObject {
public:
    using NXObject::NXObject;
    ~Template() override;

    /* The rows in table order. The definitions belong to the family object and stay valid
       until the next GetMembers call on it or the session ends: the caller does not delete
       them. */
    std::vector<InstanceDefinition*> GetMembers();
    /* The columns in table order (the two keys first). */
    std::vector<FamilyAttribute*> GetAttributes();

private:
    std::vector<InstanceDefinition*> m_members;
};

// The family-instance object of a member part.
class Instance : public NXObject {
public:
    using NXObject::NXObject;

    /* The family of the template; a template that is not loaded throws
       NX_ERR_PART_NOT_LOADED. */
    Template* Family();
};

// The key values that identify a row.
class MemberIdentifier {
public:
    MemberIdentifier(std::vector<FamilyAttribute*> keys, std::vector<NXString> values)
        : m_keys(std::move(keys)), m_values(std::move(values)) {}

    const std::vector<FamilyAttribute*>& Keys() const { return m_keys; }
    const std::vector<NXString>& Values() const { return m_values; }

private:
    std::vector<FamilyAttribute*> m_keys;
    std::vector<NXString> m_values;
};

// A row of the table, by name (stays valid while the row exists).
class InstanceDefinition {
public:
    InstanceDefinition(tag_t family, std::string name)
        : m_family(family), m_name(std::move(name)) {}

    NXString Name() const { return NXString(m_name); }
    /* The row's cell of the column; an attribute of another family throws
       NX_ERR_FAMILY_COLUMN, a row that is gone NX_ERR_FAMILY_ROW. */
    void SetValueOfAttribute(FamilyAttribute* attribute, const NXString& value);
    NXString GetValueOfAttribute(FamilyAttribute* attribute) const;

    tag_t FamilyTag() const { return m_family; }

private:
    tag_t m_family;
    std::string m_name;
};

} // namespace PartFamily
} // namespace NXOpen
