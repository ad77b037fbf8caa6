// Part families in the object interface: the template manager, families, family attributes,
// member identifiers and instance definitions.
#include "NXOpen/PartFamily/TemplateManager.h"

#include "NXOpen/BasePart.h"
#include "nxopen/proxies.h"
#include "records/familyTableC.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace NXOpen {

namespace PartFamily {

namespace {

// For the methods that make no sense without a family. Those that have an answer for a part that
// is no template yet, such as GetChosenAttributes and AddToChosenAttributes, call familyOfPart
// themselves and branch on a zero tag.
tag_t familyOrFail(const sessionC& session, tag_t part) {
    tag_t family = familyOfPart(session, part);
    if (!family) {
        fail(NX_ERR_FAMILY_NOT_FOUND, "the part is no family template");
    }
    return family;
}

// Gives the attributes in column order. With keysOnly, columns of any type but kFamilyKey are left
// out: for key, other, key the result holds columns 0 and 2. The attribute object is asked for by
// the index in the table, not by the position in the result.
std::vector<FamilyAttribute*> attributesOf(sessionC& session, tag_t family, bool keysOnly) {
    const familyTableC& table = familyTable(session, family);
    std::vector<FamilyAttribute*> found;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (!keysOnly || table.columns[i].type == kFamilyKey) {
            found.push_back(proxyAs<FamilyAttribute>(
                session, familyAttributeObject(session, family, static_cast<int>(i))));
        }
    }
    return found;
}

// Translates an attribute into its column index in this family. An attribute that has no column
// here fails, so callers can index the cells of a row with the result without checking for a
// negative value.
int columnOrFail(const sessionC& session, tag_t family, const FamilyAttribute* attribute) {
    int column = columnOfAttribute(session, family, tagOf(attribute, "attribute"));
    if (column < 0) {
        fail(NX_ERR_FAMILY_COLUMN, "the attribute is no column of the family");
    }
    return column;
}

int rowOrFail(const sessionC& session, const InstanceDefinition* definition) {
    required(definition, "definition");
    // A definition holds the family tag and the member's name but no row number, so the row is
    // looked up again on each use. Rows may move between calls without harm, but a member whose
    // name has left the table fails here.
    int row = familyTable(session, definition->FamilyTag()).row(definition->Name().str());
    if (row < 0) {
        fail(NX_ERR_FAMILY_ROW, "family member '" + definition->Name().str() + "' is gone");
    }
    return row;
}

// Pairs key i with value i as column index and text: keys in columns 0 and 3 with values "M8" and
// "40" give (0, "M8") and (3, "40"). Values are indexed by the count of keys, so both lists must
// have the same length, which CreateMemberIdentifier checks. Each key is matched against the
// family again here, at the time of use.
std::vector<std::pair<int, std::string>> keyCells(const sessionC& session, tag_t family,
                                                  const MemberIdentifier* identifier) {
    required(identifier, "identifier");
    std::vector<std::pair<int, std::string>> cells;
    for (size_t i = 0; i < identifier->Keys().size(); ++i) {
        cells.emplace_back(columnOrFail(session, family, identifier->Keys()[i]),
                           identifier->Values()[i].str());
    }
    return cells;
}

// Columns chosen for a part that is no template yet, inserted at position among those chosen
// before (a column chosen already stays as it is), checked and given their attribute objects.
void chooseBeforeFamily(sessionC& session, tag_t part,
                        std::vector<std::pair<std::string, int>>& chosen,
                        const std::vector<std::pair<std::string, int>>& columns, int position) {
    // A position equal to the size is allowed and appends. With three columns chosen, 0 to 3 are
    // accepted and 4 fails.
    if (position < 0 || position > static_cast<int>(chosen.size())) {
        fail(NX_ERR_INVALID_ARGUMENT, "column position " + std::to_string(position));
    }
    // Runs before chosen is changed, so columns refused here do not get into the list.
    prepareFamilyColumns(session, part, columns);
    std::vector<std::pair<std::string, int>> added;
    // Two columns are the same only if both name and type agree, and repeats within the request
    // are dropped too. With A and B chosen, a request for B, C, C at position 1 adds C once and
    // gives A, C, B.
    for (const auto& column : columns) {
        if (std::find(chosen.begin(), chosen.end(), column) == chosen.end() &&
            std::find(added.begin(), added.end(), column) == added.end()) {
            added.push_back(column);
        }
    }
    chosen.insert(chosen.begin() + position, added.begin(), added.end());
}

InstanceDefinition* definitionOf(const sessionC& session, tag_t family, int row) {
    // Lookups report a missing row as a negative number, and this turns it into a null definition.
    // Callers that want a failure instead go through rowOrFail.
    if (row < 0) {
        return nullptr;
    }
    return new InstanceDefinition(family,
                                  familyTable(session, family).rows[static_cast<size_t>(row)].name);
}

} // namespace

enum FamilyAttribute::AttrType FamilyAttribute::AttrType() const {
    return openCall("FamilyAttribute::AttrType", [&](sessionC& session) {
        const recordedDataC& data = recordedOf(session, Tag(), "familyAttribute");
        // The type is recorded as text, so it is parsed back to a number before the cast. The word
        // enum is needed in the cast because the method AttrType hides the type of the same name.
        return static_cast<enum AttrType>(std::stoi(lastValue(data, "type")));
    });
}

NXString FamilyAttribute::Value() const {
    return openCall("FamilyAttribute::Value", [&](sessionC& session) {
        // An attribute does not carry its family, so the family is reached through the part that
        // owns the attribute.
        tag_t family = familyOrFail(session, session.owningPart(Tag()));
        const familyTableC& table = familyTable(session, family);
        int column = columnOrFail(session, family, this);
        // The value is read from the row last applied. No applied row, or an index past the end of
        // the table, gives an empty string, and the check must come before the row is indexed.
        if (table.appliedRow < 0 || table.appliedRow >= static_cast<int>(table.rows.size())) {
            return NXString("");
        }
        return NXString(
            table.rows[static_cast<size_t>(table.appliedRow)].cells[static_cast<size_t>(column)]);
    });
}

Template::~Template() {
    // The template owns the definitions it handed out through GetMembers, so they end with it and
    // callers must not delete them.
    for (InstanceDefinition* member : m_members) {
        delete member;
    }
}

std::vector<InstanceDefinition*> Template::GetMembers() {
    return openCall("Template::GetMembers", [&](sessionC& session) {
        const familyTableC& table = familyTable(session, Tag());
        // Definitions from the previous call are deleted here, so pointers kept from it are no
        // longer valid after a second call.
        for (InstanceDefinition* member : m_members) {
            delete member;
        }
        m_members.clear();
        for (const familyRowC& row : table.rows) {
            m_members.push_back(new InstanceDefinition(Tag(), row.name));
        }
        // The caller gets a copy of the vector, but the pointers in it still belong to the
        // template.
        return m_members;
    });
}

std::vector<FamilyAttribute*> Template::GetAttributes() {
    return openCall("Template::GetAttributes",
                    [&](sessionC& session) { return attributesOf(session, Tag(), false); });
}

Template* Instance::Family() {
    return openCall("Instance::Family", [&](sessionC& session) {
        return proxyAs<Template>(session, memberFamily(session, Tag()).first);
    });
}

void InstanceDefinition::SetValueOfAttribute(FamilyAttribute* attribute, const NXString& value) {
    openCall("InstanceDefinition::SetValueOfAttribute", [&](sessionC& session) {
        // The row is resolved before the column, so a member that is gone is reported ahead of an
        // attribute that does not belong to the family.
        int row = rowOrFail(session, this);
        setFamilyCell(session, m_family, row, columnOrFail(session, m_family, attribute),
                      value.str());
    });
}

NXString InstanceDefinition::GetValueOfAttribute(FamilyAttribute* attribute) const {
    return openCall("InstanceDefinition::GetValueOfAttribute", [&](sessionC& session) {
        int row = rowOrFail(session, this);
        int column = columnOrFail(session, m_family, attribute);
        return NXString(familyTable(session, m_family)
                            .rows[static_cast<size_t>(row)]
                            .cells[static_cast<size_t>(column)]);
    });
}

void TemplateManager::CreatePartFamily() {
    openCall("TemplateManager::CreatePartFamily", [&](sessionC& session) {
        // The family has to exist first, because the columns chosen earlier are added to it by its
        // tag.
        tag_t family = createFamily(session, m_part);
        // Columns picked while the part was no template go in at position 2, the same parameter
        // through which AddToChosenAttributes passes its position to an existing family.
        if (!m_chosenBeforeFamily.empty()) {
            addFamilyColumns(session, family, m_chosenBeforeFamily, 2);
        }
        // Cleared only after the columns were added, so the choices are still there if adding them
        // fails. From now on familyOfPart finds the family and new choices go straight to its
        // table.
        m_chosenBeforeFamily.clear();
    });
}

void TemplateManager::EditPartFamily() {
    // Checks that the part is a family template and changes nothing.
    openCall("TemplateManager::EditPartFamily",
             [&](sessionC& session) { familyOrFail(session, m_part); });
}

void TemplateManager::SavePartFamily() {
    openCall("TemplateManager::SavePartFamily",
             [&](sessionC& session) { saveFamily(session, familyOrFail(session, m_part)); });
}

void TemplateManager::RefreshDefaultAttrs() {
    openCall("TemplateManager::RefreshDefaultAttrs",
             [&](sessionC& session) { familyOrFail(session, m_part); });
}

Template* TemplateManager::GetPartFamilyTemplate() {
    return openCall("TemplateManager::GetPartFamilyTemplate", [&](sessionC& session) {
        // Called only for its check that the part is still open; the result is not used.
        session.part(m_part);
        return proxyAs<Template>(session, familyOfPart(session, m_part));
    });
}

FamilyAttribute* TemplateManager::GetPartFamilyAttribute(int type, const NXString& name) {
    return openCall("TemplateManager::GetPartFamilyAttribute", [&](sessionC& session) {
        tag_t family = familyOfPart(session, m_part);
        // A part without a family has no such attribute and the answer is null. The part is looked
        // up first, so that a closed part does not pass for one that merely has no family.
        if (!family) {
            session.part(m_part);
            return static_cast<FamilyAttribute*>(nullptr);
        }
        // Name and type must both match, so an existing name asked for with another type also
        // gives null.
        int column = familyTable(session, family).column(name.str(), type);
        return column < 0 ? nullptr
                          : proxyAs<FamilyAttribute>(
                                session, familyAttributeObject(session, family, column));
    });
}

std::vector<FamilyAttribute*> TemplateManager::GetChosenAttributes() {
    return openCall("TemplateManager::GetChosenAttributes", [&](sessionC& session) {
        // The answer has two sources. Once the part is a template, the columns of its table are
        // the chosen attributes; before that, the list gathered by AddToChosenAttributes is, with
        // attribute objects that belong to the part instead of a family.
        if (tag_t family = familyOfPart(session, m_part)) {
            return attributesOf(session, family, false);
        }
        session.part(m_part);
        std::vector<FamilyAttribute*> chosen;
        for (const auto& [name, type] : m_chosenBeforeFamily) {
            chosen.push_back(proxyAs<FamilyAttribute>(
                session, partFamilyAttributeObject(session, m_part, name, type)));
        }
        return chosen;
    });
}

std::vector<FamilyAttribute*> TemplateManager::GetAllKeyAttrs() {
    return openCall("TemplateManager::GetAllKeyAttrs", [&](sessionC& session) {
        return attributesOf(session, familyOrFail(session, m_part), true);
    });
}

void TemplateManager::AddToChosenAttributes(const std::vector<NXString>& names,
                                            const std::vector<int>& types, int position) {
    openCall("TemplateManager::AddToChosenAttributes", [&](sessionC& session) {
        // The loop below indexes types by the position in names, so unequal lengths must be
        // refused first.
        if (names.size() != types.size()) {
            fail(NX_ERR_INVALID_ARGUMENT, "names and types differ in length");
        }
        std::vector<std::pair<std::string, int>> columns;
        for (size_t i = 0; i < names.size(); ++i) {
            columns.emplace_back(names[i].str(), types[i]);
        }
        // An existing family takes the columns at once. Otherwise they wait in
        // m_chosenBeforeFamily until CreatePartFamily adds them.
        if (tag_t family = familyOfPart(session, m_part)) {
            addFamilyColumns(session, family, columns, position);
            return;
        }
        chooseBeforeFamily(session, m_part, m_chosenBeforeFamily, columns, position);
    });
}

MemberIdentifier* TemplateManager::CreateMemberIdentifier(const std::vector<FamilyAttribute*>& keys,
                                                          const std::vector<NXString>& values,
                                                          const NXString&) {
    return openCall("TemplateManager::CreateMemberIdentifier", [&](sessionC& session) {
        tag_t family = familyOrFail(session, m_part);
        if (keys.size() != values.size()) {
            fail(NX_ERR_INVALID_ARGUMENT, "keys and values differ in length");
        }
        // The column numbers are not kept; the call is made only to refuse attributes of another
        // family now instead of when the identifier is used.
        for (const FamilyAttribute* key : keys) {
            columnOrFail(session, family, key);
        }
        return new MemberIdentifier(keys, values);
    });
}

InstanceDefinition* TemplateManager::AddInstanceDefinitionUsingMemberIdentifier(
    MemberIdentifier* identifier, InstanceDefinition* previous, const NXString& name) {
    return openCall("TemplateManager::AddInstanceDefinitionUsingMemberIdentifier",
                    [&](sessionC& session) {
                        tag_t family = familyOrFail(session, m_part);
                        // A base of -1 tells addFamilyRow that there is no previous member. A
                        // previous definition whose row is gone fails instead of being treated as
                        // none.
                        int base = previous ? rowOrFail(session, previous) : -1;
                        // The key cells are worked out as an argument, so an identifier that does
                        // not fit the family fails before a row is added.
                        int row = addFamilyRow(session, family, name.str(), base,
                                               keyCells(session, family, identifier));
                        return definitionOf(session, family, row);
                    });
}

InstanceDefinition*
TemplateManager::GetInstanceDefinitionUsingMemberIdentifier(MemberIdentifier* identifier) {
    return openCall(
        "TemplateManager::GetInstanceDefinitionUsingMemberIdentifier", [&](sessionC& session) {
            tag_t family = familyOrFail(session, m_part);
            int row =
                rowOfKeys(familyTable(session, family), keyCells(session, family, identifier));
            // When no row matches the keys the result is null, not a failure, so this can be used
            // to ask whether a member exists.
            return definitionOf(session, family, row);
        });
}

InstanceDefinition* TemplateManager::GetInstanceDefinition(const NXString& name) {
    return openCall("TemplateManager::GetInstanceDefinition", [&](sessionC& session) {
        tag_t family = familyOrFail(session, m_part);
        // An unknown name gives null through the negative row, unlike the methods that take a
        // definition, which fail when its row is gone.
        return definitionOf(session, family, familyTable(session, family).row(name.str()));
    });
}

void TemplateManager::SetValueOfAttribute(InstanceDefinition* definition,
                                          FamilyAttribute* attribute, const NXString& value) {
    // Only the null check happens here. The definition's own method makes the openCall and finds
    // row and column in the family the definition belongs to.
    required(definition, "definition")->SetValueOfAttribute(attribute, value);
}

NXString TemplateManager::GetValueOfAttribute(InstanceDefinition* definition,
                                              FamilyAttribute* attribute) {
    return required(definition, "definition")->GetValueOfAttribute(attribute);
}

void TemplateManager::SaveFamilyAndApplyValues(InstanceDefinition* definition) {
    openCall("TemplateManager::SaveFamilyAndApplyValues", [&](sessionC& session) {
        tag_t family = familyOrFail(session, m_part);
        // The row is applied to the template part itself, not to a member, and the save comes
        // second so that it follows the change.
        applyFamilyRow(session, family, rowOrFail(session, definition), m_part);
        saveFamily(session, family);
    });
}

void TemplateManager::SaveFamilyAndUpdateMembers(bool update,
                                                 const std::vector<InstanceDefinition*>& rows) {
    openCall("TemplateManager::SaveFamilyAndUpdateMembers", [&](sessionC& session) {
        tag_t family = familyOrFail(session, m_part);
        // The family is saved whatever update says and before any member is touched.
        saveFamily(session, family);
        for (const InstanceDefinition* definition : rows) {
            // Resolved even when update is false, so a definition whose row is gone still fails
            // the call.
            int row = rowOrFail(session, definition);
            // The member is looked for by the path worked out from its family and row. One that is
            // not found in the session is skipped: it is neither opened nor created here.
            tag_t member = session.findPart(memberPath(session, family, row));
            if (update && member) {
                applyFamilyRow(session, family, row, member);
            }
        }
    });
}

NXString TemplateManager::EstablishFamilyInstance(InstanceDefinition* definition) {
    return openCall("TemplateManager::EstablishFamilyInstance", [&](sessionC& session) {
        tag_t family = familyOrFail(session, m_part);
        // Unlike SaveFamilyAndUpdateMembers, which passes over members it does not find, this asks
        // establishMember for the part, and the caller gets its full path.
        tag_t member = establishMember(session, family, rowOrFail(session, definition));
        return NXString(session.part(member).fullPath);
    });
}

void TemplateManager::SetSaveDirectory(const NXString& folder) {
    openCall("TemplateManager::SetSaveDirectory", [&](sessionC& session) {
        setFamilySaveDirectory(session, familyOrFail(session, m_part), folder.str());
    });
}

} // namespace PartFamily

PartFamily::TemplateManager* Part::NewPartFamilyTemplateManager() {
    return openCall("Part::NewPartFamilyTemplateManager", [&](sessionC& session) {
        // Fails for a closed part before a manager is made. Each call returns a new manager that
        // knows its part by tag, so its methods look the part up again and must cope with it
        // having been closed since.
        session.part(Tag());
        return new PartFamily::TemplateManager(Tag());
    });
}

PartFamily::Instance* Part::GetFamilyInstance() {
    return openCall("Part::GetFamilyInstance", [&](sessionC& session) {
        session.part(Tag());
        return proxyAs<PartFamily::Instance>(session, memberLinkOf(session, Tag()));
    });
}

} // namespace NXOpen
