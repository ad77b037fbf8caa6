// Family attributes of a part: the value of an attribute in one row of the family table,
// whether a name is a family attribute of a template or instance, and whether the second key
// attribute is OS_PART_NAME.
#include "vormlib/ugfamilies.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "proxies/cadExceptionC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf_fam.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <memory>
#include <vector>

using KivoCadProxies::cadExceptionC;
using NXOpen::PartFamily::FamilyAttribute;
using NXOpen::PartFamily::TemplateManager;

namespace {

// NX's object types of a family attribute and of a part attribute found by name.
constexpr int kFamilyAttributeType = 231;
constexpr int kPartAttributeObjectType = 246;
// Family attribute types: a user attribute of the part, an expression.
constexpr int kFamilyUserAttribute = 6;
constexpr int kFamilyExpression = 9;

using managerPtrT = std::unique_ptr<TemplateManager>;

// Null and objects that are no part both fail the cast and give an empty path, so an error text
// built from it then starts with ": ".
mzComStringC objectFullPath(const NXOpen::NXObject* object) {
    const auto* part = dynamic_cast<const NXOpen::BasePart*>(object);
    return part != nullptr ? NXStr2Str(part->FullPath()) : mzComStringC();
}

mzComStringC notFoundText(const NXOpen::NXObject* part, const mzComStringC& name) {
    return objectFullPath(part) + ": Unable to find family attribute '" + name +
           "' in the part family table.";
}

// The title is looked up without narrowing the attribute type. An NXException from the read is
// turned into a cadExceptionC on the row-below-0 road only, by chosenValueBody; valueInRow lets it
// pass unchanged.
mzComStringC attributeText(NXOpen::Part* part, const mzComStringC& name) {
    return NXStr2Str(
        part->GetUserAttributeAsString(Str2NXStr(name), NXOpen::NXObject::AttributeTypeAny, -1));
}

bool isTemplate(tag_t part) {
    // Starts as false because the call's return code is dropped: a failing call that writes
    // nothing then counts as "no template".
    logical answer = false;
    (void)UF_PART_is_family_template(part, &answer);
    return answer;
}

bool isInstance(tag_t part) {
    logical answer = false;
    (void)UF_PART_is_family_instance(part, &answer);
    return answer;
}

// The last position of a column named exactly name, -1 when none.
int lastPositionOf(const std::vector<FamilyAttribute*>& attributes, const mzComStringC& name) {
    int position = -1;
    // The loop runs to the end on purpose, so a later duplicate wins: columns A, B, A give 2 for
    // A. cellOfRow uses this number as an index into the row's values.
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (NXStr2Str(attributes[i]->Name()) == name) {
            position = static_cast<int>(i);
        }
    }
    return position;
}

bool hasAttributeNamed(const std::vector<FamilyAttribute*>& attributes, const mzComStringC& name) {
    return lastPositionOf(attributes, name) >= 0;
}

mzComStringC valueByName(NXOpen::Part* part, const mzComStringC& name) {
    // NULL_TAG starts the cycle, so the call gives the first object of that name. Only that one is
    // examined: when its type is neither of the two below, the method throws without trying the
    // next.
    tag_t object = NULL_TAG;
    const std::string utf8 = name.toUtf8();
    (void)UF_OBJ_cycle_by_name(utf8.c_str(), &object);
    if (object == NULL_TAG) {
        return {};
    }
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(object, &type, &subtype);
    if (type == kFamilyAttributeType) {
        const auto* attribute =
            dynamic_cast<FamilyAttribute*>(NXOpen::NXObjectManager::Get(object));
        // A tag that does not resolve to a FamilyAttribute falls through to the throw at the end,
        // since its type cannot also be the part attribute type.
        if (attribute != nullptr) {
            return NXStr2Str(attribute->Value());
        }
    }
    if (type == kPartAttributeObjectType) {
        return attributeText(part, name);
    }
    throw cadExceptionC(-1, mzComStringC("NX"), notFoundText(part, name));
}

// The row's cell at the position; the row data are freed on every path.
mzComStringC cellOfRow(NXOpen::Part* part, NXOpen::PartFamily::Template* partFamily,
                       int32_t familyTableRow, int position) {
    // Starts empty so that the free call on the failure path gets defined contents even when NX
    // wrote nothing.
    UF_FAM_member_data_t memberData{0, nullptr};
    const int32_t code =
        UF_CALL_CARE(UF_FAM_ask_member_row_data(partFamily->Tag(), familyTableRow, &memberData));
    if (code != 0) {
        (void)UF_FAM_free_member_data(&memberData);
        throw cadExceptionC(code, mzComStringC("NX"),
                            objectFullPath(part) + ": Unable to read row " +
                                mzComStringC::number(familyTableRow) +
                                " of the part family table.");
    }
    mzComStringC value;
    // A row may hold fewer cells than there are chosen columns: position 3 with a value_count of 3
    // is past the end and gives an empty string, not an error.
    if (position < memberData.value_count && memberData.values != nullptr) {
        // Must be converted before the free call below, because the cell's text belongs to
        // memberData.
        value = utf8ToString(memberData.values[position]);
    }
    (void)UF_FAM_free_member_data(&memberData);
    return value;
}

// Finds the family and the manager that knows its columns, turns the name into a column position,
// then reads that cell of the row. With chosen columns A, B, C the name C gives position 2, and
// cellOfRow returns values[2] of the row.
mzComStringC valueInRow(NXOpen::Part* part, const mzComStringC& name, int32_t familyTableRow) {
    // Declared outside the branches because the column lookup further down still needs the manager
    // that one of them creates.
    managerPtrT manager;
    NXOpen::PartFamily::Template* family = nullptr;
    if (isTemplate(part->Tag())) {
        manager.reset(part->NewPartFamilyTemplateManager());
        family = manager->GetPartFamilyTemplate();
    } else if (NXOpen::PartFamily::Instance* instance = part->GetFamilyInstance()) {
        family = instance->Family();
        // The columns are the template's: an instance part holds no table of its own.
        tag_t owner = NULL_TAG;
        (void)UF_OBJ_ask_owning_part(family->Tag(), &owner);
        // When the owner does not resolve to a part, the manager is asked of the instance itself.
        auto* templatePart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(owner));
        manager.reset(
            (templatePart != nullptr ? templatePart : part)->NewPartFamilyTemplateManager());
    }
    // A plain part took neither branch, so manager is still null here and this return has to stay
    // ahead of the column lookup. The row number plays no role: rows 0 and 5 give the same
    // attribute.
    if (family == nullptr) {
        return attributeText(part, name);
    }
    const int position = lastPositionOf(manager->GetChosenAttributes(), name);
    if (position < 0) {
        throw cadExceptionC(-1, mzComStringC("NX"), notFoundText(part, name));
    }
    return cellOfRow(part, family, familyTableRow, position);
}

mzComStringC chosenValueBody(NXOpen::Part* part, const mzComStringC& name, int32_t familyTableRow) {
    if (familyTableRow >= 0) {
        return valueInRow(part, name, familyTableRow);
    }
    // Only the lookup by name is wrapped: an NXException raised in valueInRow reaches the caller
    // as it is.
    try {
        return valueByName(part, name);
    } catch (const NXOpen::NXException& error) {
        throw cadExceptionC(error.ErrorCode(), mzComStringC("NXOpen"),
                            notFoundText(part, name) + utf8ToString(error.Message()));
    }
}

// After an NX error on the template road: whether a fresh manager knows an expression column of
// that name; a second error keeps the answer so far.
bool templateAnswerAfterError(NXOpen::Part* part, const mzComStringC& name, bool answer) {
    try {
        managerPtrT manager(part->NewPartFamilyTemplateManager());
        // This result replaces the earlier answer and is not combined with it; answer counts only
        // when this lookup throws as well.
        return manager->GetPartFamilyAttribute(kFamilyExpression, Str2NXStr(name)) != nullptr;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Attribute creation",
                            mzComStringC("Unable to determine whether '") + name +
                                "' is a Family attribute: " + utf8ToString(error.Message()));
        return answer;
    }
}

bool templateHasAttribute(NXOpen::Part* part, const mzComStringC& name) {
    // The returned load status has to be disposed by the caller; its content is not looked at. The
    // call stands outside the try block, so an NXException from loading leaves the method.
    if (NXOpen::PartLoadStatus* status = part->LoadThisPartFully()) {
        status->Dispose();
    }
    // Lives outside the try block so that the handler can pass on what was learned before the
    // error.
    bool known = false;
    try {
        managerPtrT manager(part->NewPartFamilyTemplateManager());
        // Asked before the chosen columns: if reading those throws, known already holds this
        // answer.
        known = manager->GetPartFamilyAttribute(kFamilyUserAttribute, Str2NXStr(name)) != nullptr;
        return hasAttributeNamed(manager->GetChosenAttributes(), name) || known;
    } catch (const NXOpen::NXException&) {
        return templateAnswerAfterError(part, name, known);
    }
}

NXOpen::PartFamily::Template* familyOfInstance(NXOpen::Part* part) {
    try {
        return part->GetFamilyInstance()->Family();
    } catch (const NXOpen::NXException& error) {
        tag_t templatePart = NULL_TAG;
        (void)loadPartFamilyTemplate(part->Tag(), templatePart);
        // The tag decides, not the return value, since loadPartFamilyTemplate gives 0 both for a
        // template already loaded and for one not found. Without a template the first NX error is
        // the one reported.
        if (templatePart == NULL_TAG) {
            throw cadExceptionC(error.ErrorCode(), mzComStringC("NXOpen"),
                                objectFullPath(part) + ": " + utf8ToString(error.Message()));
        }
        return part->GetFamilyInstance()->Family();
    }
}

bool isAttributeChosenBody(NXOpen::NXObject* object, const mzComStringC& name) {
    auto* part = dynamic_cast<NXOpen::Part*>(object);
    // Covers null as well as objects that are no part.
    if (part == nullptr) {
        return false;
    }
    const bool asTemplate = isTemplate(part->Tag());
    const bool asInstance = isInstance(part->Tag());
    // Tested before the instance case, so a part that is both is answered from its own template
    // data and familyOfInstance is not called.
    if (asTemplate) {
        return templateHasAttribute(part, name);
    }
    if (!asInstance) {
        return false;
    }
    // Compares with the attributes the family itself lists, whereas a template is checked against
    // its chosen columns.
    return hasAttributeNamed(familyOfInstance(part)->GetAttributes(), name);
}

int32_t checkFamilyPartNameKeyBody(NXOpen::Part* part) {
    // Answered before a manager is created, so under Teamcenter the part's family data stay
    // untouched.
    if (isTCActive() != 0) {
        return 0;
    }
    managerPtrT manager;
    try {
        manager.reset(part->NewPartFamilyTemplateManager());
    } catch (const NXOpen::NXException& error) {
        throw cadExceptionC(
            error.ErrorCode(), mzComStringC("NXOpen"),
            objectFullPath(part) +
                ": Unable to access PartFamilyTemplateManager in part family table." +
                utf8ToString(error.Message()));
    }
    if (!manager) {
        return -1;
    }
    const std::vector<FamilyAttribute*> keys = manager->GetAllKeyAttrs();
    // The size test must come first, as it guards keys[1]. Order matters: keys X, OS_PART_NAME
    // give 1, while OS_PART_NAME, X or a single key give 0.
    return keys.size() >= 2 && NXStr2Str(keys[1]->Name()) == mzComStringC("OS_PART_NAME") ? 1 : 0;
}

} // namespace

mzComStringC getChosenAttributeValueFromFamilyTable(NXOpen::Part* part, mzComStringC name,
                                                    int32_t familyTableRow) {
    return UG_PUBLIC_FUNCTION(
        "getChosenAttributeValueFromFamilyTable(part, attributeName, familyTableRow)",
        chosenValueBody(part, name, familyTableRow));
}

bool isAttributeChosen(NXOpen::NXObject* part, mzComStringC name) {
    return UG_PUBLIC_FUNCTION("isAttributeChosen(part, attributeName)",
                              isAttributeChosenBody(part, name));
}

int32_t checkFamilyPartNameKey(NXOpen::Part* part) {
    return UG_PUBLIC_FUNCTION("checkFamilyPartNameKey(part)", checkFamilyPartNameKeyBody(part));
}
