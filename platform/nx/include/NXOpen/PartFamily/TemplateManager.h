// Edits the part family of a template part: made by Part::NewPartFamilyTemplateManager and
// deleted by the caller. Every change goes into the template part at once; the Save… calls
// write the template's file only when it has one already (a family save makes no new file).
// Columns chosen while the part is no template yet wait in the manager for CreatePartFamily.
#pragma once

#include "Template.h"

#include <string>
#include <utility>
#include <vector>

namespace NXOpen {
namespace PartFamily {

class TemplateManager {
public:
    explicit TemplateManager(tag_t part) : m_part(part) {}

    /* Makes the part a template whose table has the key columns "OS_PART_NAME" and
       "DB_PART_NO" (type 7), then the columns this manager chose before; a part that is a
       template already throws NX_ERR_INVALID_ARGUMENT. */
    void CreatePartFamily();
    /* Opens the table for editing (the part must be a template: NX_ERR_FAMILY_NOT_FOUND). */
    void EditPartFamily();
    void SavePartFamily();
    /* Counted only: the stand-in keeps no default attributes. */
    void RefreshDefaultAttrs();
    /* The family, nullptr when the part is no template. */
    Template* GetPartFamilyTemplate();
    /* The column of that type and name, nullptr when the table has none (or the part no
       table yet). */
    FamilyAttribute* GetPartFamilyAttribute(int type, const NXString& name);
    /* The columns in table order (the two keys first); before the family exists, the columns
       this manager chose. */
    std::vector<FamilyAttribute*> GetChosenAttributes();
    std::vector<FamilyAttribute*> GetAllKeyAttrs();
    /* Adds columns at position (0..count): a type-9 name must be an expression of the part and a
       type-12 name a feature's "Name(timestamp)" (blanks as "_"), else NX_ERR_FAMILY_COLUMN and
       nothing is added; a column that exists stays as it is. On a part that is no template
       the columns are checked the same way and wait for CreatePartFamily. */
    void AddToChosenAttributes(const std::vector<NXString>& names, const std::vector<int>& types,
                               int position);
    /* New (the caller deletes it); keys and values of unequal length throw
       NX_ERR_INVALID_ARGUMENT. The third argument is not looked at. */
    MemberIdentifier* CreateMemberIdentifier(const std::vector<FamilyAttribute*>& keys,
                                             const std::vector<NXString>& values,
                                             const NXString& unused);
    /* A new row named name with the cells of previous (nullptr: empty) and the identifier's
       key values; a name that exists throws NX_ERR_INVALID_NAME. New (the caller deletes it). */
    InstanceDefinition* AddInstanceDefinitionUsingMemberIdentifier(MemberIdentifier* identifier,
                                                                   InstanceDefinition* previous,
                                                                   const NXString& name);
    /* The first row with the identifier's key values, nullptr when none. New (the caller
       deletes it). */
    InstanceDefinition* GetInstanceDefinitionUsingMemberIdentifier(MemberIdentifier* identifier);
    /* The row of that name, nullptr when none. New (the caller deletes it). */
    InstanceDefinition* GetInstanceDefinition(const NXString& name);
    void SetValueOfAttribute(InstanceDefinition* definition, FamilyAttribute* attribute,
                             const NXString& value);
    NXString GetValueOfAttribute(InstanceDefinition* definition, FamilyAttribute* attribute);
    /* Applies the row to the template (expressions get the cell, features whose cell is "NO"
       are suppressed and the others unsuppressed, user attributes get the cell), rebuilds it
       and saves the family. */
    void SaveFamilyAndApplyValues(InstanceDefinition* definition);
    /* Saves the family and gives the loaded members of the rows their row's values again. */
    void SaveFamilyAndUpdateMembers(bool update, const std::vector<InstanceDefinition*>& rows);
    /* The member part of the row (loaded, opened from the save folder, or made and saved
       there as "<row name>.prt"); answers its full path. */
    NXString EstablishFamilyInstance(InstanceDefinition* definition);
    void SetSaveDirectory(const NXString& folder);

private:
    tag_t m_part;
    std::vector<std::pair<std::string, int>> m_chosenBeforeFamily; // name, type
};

} // namespace PartFamily
} // namespace NXOpen
