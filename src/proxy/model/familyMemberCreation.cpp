// New part-family members from catalogue attributes (see familyMemberCreation.h): the checks,
// the column texts, and the member built under an undo mark that a failure returns to.

#include "proxy/model/familyMemberCreation.h"

#include "proxy/attributes/attributeImplT.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "buildercommon/undoMarkC.h"
#include "link/typedCalls.h"

#include "runtime/com/mzIDispatchC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

namespace fs = std::filesystem;
using NXOpen::PartFamily::FamilyAttribute;
using NXOpen::PartFamily::InstanceDefinition;
using NXOpen::PartFamily::MemberIdentifier;
using NXOpen::PartFamily::TemplateManager;

// NX's family attribute types of the columns this makes: user attributes and the two keys.
constexpr int kMemberUserAttributeColumn = 6;
constexpr int kMemberKeyColumn = 7;
constexpr int32_t kMemberNameLimit = 128;

// One attribute of the call: its name, its type constant and the text its cell gets.
struct memberColumnS {
    mzComStringC name;
    int32_t type = 0;
    mzComStringC text;
};

// What a failure must know to undo the call's work.
struct memberRunS {
    NXOpen::Part& part;
    const mzComStringC& memberName;
    bool familySaved = false; // the template's file has been written since the mark
    std::optional<madeMemberUndoC> memberUndo{}; // set just before NX makes the member part
    tag_t member = NULL_TAG;                     // the member part, once NX has made it
};

bool partHasUserAttribute(NXOpen::Part& part, const NXOpen::NXString& name) {
    return part.HasUserAttribute(name, NXOpen::NXObject::AttributeTypeAny, -1);
}

FamilyAttribute* familyColumnOf(TemplateManager& manager, int type, const mzComStringC& name) {
    return manager.GetPartFamilyAttribute(type, Str2NXStr(name));
}

void checkMemberName(const mzComStringC& name, const mzComStringC& modelName) {
    if (name == modelName) {
        throwProxyError(
            mzComStringC(u"Cannot add a family instance using same name as generic model"));
    }
    if (name.length() > kMemberNameLimit) {
        throwProxyError(
            mzComStringC(u"Cannot add a family instance using a name longer than 128 characters"));
    }
    if (!isMemberFileName(name)) {
        throwProxyError("Cannot add a family instance using the name '" + name +
                        "': not a valid file name");
    }
}

// The attributes' names and types in list order; the first of neither class "PARAMETER" nor
// "DIMENSION" is refused. Empty entries are passed over.
std::vector<memberColumnS> checkedMemberColumns(const attributeListT& attributes) {
    std::vector<memberColumnS> columns;
    for (uint64_t i = 0; i < attributes.count(); ++i) {
        const ProxyPtrT<cadAttributeC>& attribute = attributes.at(i);
        if (!attribute) {
            continue;
        }
        const mzComStringC name = attribute->GetName();
        const int32_t attributeClass = attribute->GetAttributeClass();
        if (!classContains(attributeClass, "PARAMETER") &&
            !classContains(attributeClass, "DIMENSION")) {
            throwProxyError(name + ": Cannot create a family instance using given attributes. "
                                   "Only parameters and dimensions are allowed");
        }
        columns.push_back({name, attribute->GetAttributeType(), mzComStringC()});
    }
    return columns;
}

void readMemberTexts(std::vector<memberColumnS>& columns, const KivoComApi::DictionaryObj& values) {
    for (memberColumnS& column : columns) {
        column.text = familyColumnText(
            KivoCadComm::getCollectionItem(values.dispatch(), column.name), column.type);
    }
}

// Each attribute naming a user attribute of the part that the family has no column for becomes
// a chosen column at the end.
void chooseUserAttributeColumns(TemplateManager& manager, NXOpen::Part& part,
                                const std::vector<memberColumnS>& columns) {
    for (const memberColumnS& column : columns) {
        try {
            if (partHasUserAttribute(part, Str2NXStr(column.name)) &&
                familyColumnOf(manager, kMemberUserAttributeColumn, column.name) == nullptr) {
                const int position = static_cast<int>(manager.GetChosenAttributes().size());
                manager.AddToChosenAttributes({Str2NXStr(column.name)},
                                              {kMemberUserAttributeColumn}, position);
            }
        } catch (const NXOpen::NXException& error) {
            throwProxyError("Failed to set the value of family attribute '" + column.name +
                            "' to '" + column.text + "': " + utf8ToString(error.Message()));
        }
    }
}

// The member's row, keyed by its name, based on the family's last row; the family saved.
std::unique_ptr<InstanceDefinition> addMemberRow(TemplateManager& manager, memberRunS& run) {
    std::vector<FamilyAttribute*> keys;
    std::vector<NXOpen::NXString> keyValues;
    for (const char16_t* key : {u"OS_PART_NAME", u"DB_PART_NO"}) {
        if (FamilyAttribute* column = familyColumnOf(manager, kMemberKeyColumn, key)) {
            keys.push_back(column);
            keyValues.push_back(Str2NXStr(run.memberName));
        }
    }
    const std::unique_ptr<MemberIdentifier> identifier(
        manager.CreateMemberIdentifier(keys, keyValues, NXOpen::NXString("")));
    NXOpen::PartFamily::Template* family = manager.GetPartFamilyTemplate();
    const std::vector<InstanceDefinition*> members =
        family != nullptr ? family->GetMembers() : std::vector<InstanceDefinition*>();
    std::unique_ptr<InstanceDefinition> row(manager.AddInstanceDefinitionUsingMemberIdentifier(
        identifier.get(), members.empty() ? nullptr : members.back(), Str2NXStr(run.memberName)));
    run.familySaved = true;
    manager.SavePartFamily();
    return row;
}

// The attributes' texts in their columns, then the part's user attribute of the name in every
// chosen column the row leaves empty.
void writeMemberCells(TemplateManager& manager, InstanceDefinition& row, NXOpen::Part& part,
                      const std::vector<memberColumnS>& columns) {
    for (const memberColumnS& column : columns) {
        if (FamilyAttribute* cell =
                familyColumnOf(manager, kMemberUserAttributeColumn, column.name)) {
            row.SetValueOfAttribute(cell, Str2NXStr(column.text));
        }
    }
    for (FamilyAttribute* chosen : manager.GetChosenAttributes()) {
        const NXOpen::NXString name = chosen->Name();
        if (row.GetValueOfAttribute(chosen).str().empty() && partHasUserAttribute(part, name)) {
            row.SetValueOfAttribute(
                chosen,
                part.GetUserAttribute(name, NXOpen::NXObject::AttributeTypeAny, -1).StringValue);
        }
    }
}

// The loaded part of the name NX gave the member, else that part opened.
NXOpen::BasePart* memberPartNamed(const NXOpen::NXString& name) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    try {
        return parts->FindObject(name);
    } catch (const NXOpen::NXException&) {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* opened = parts->Open(name, &status);
        delete status;
        return opened;
    }
}

// The member part of the row, made into the template's folder and saved there as
// "<member>.prt"; an unsaved member is refused.
tag_t establishMemberPart(TemplateManager& manager, InstanceDefinition& row, memberRunS& run) {
    const fs::path folder = fs::path(fullPathOf(&run.part).toUtf8()).parent_path();
    const NXOpen::NXString file((folder / (run.memberName.toUtf8() + ".prt")).string());
    manager.SetSaveDirectory(NXOpen::NXString(folder.string()));
    run.memberUndo.emplace(folder);
    NXOpen::BasePart* member = memberPartNamed(manager.EstablishFamilyInstance(&row));
    if (member == nullptr) {
        throwProxyError("Failed to save part family instance '" + run.memberName +
                        "': NX made no member part");
    }
    run.member = member->Tag();
    const mzComStringC failure = saveFailureOf([&]() { return member->SaveAs(file); });
    if (!failure.isEmpty()) {
        throwProxyError("Failed to save part family instance '" + run.memberName + "': " + failure);
    }
    return member->Tag();
}

tag_t buildMember(memberRunS& run, std::vector<memberColumnS>& columns,
                  const KivoComApi::DictionaryObj& values) {
    logical isTemplate = false;
    (void)UF_PART_is_family_template(run.part.Tag(), &isTemplate);
    const std::unique_ptr<TemplateManager> manager(run.part.NewPartFamilyTemplateManager());
    readMemberTexts(columns, values);
    // The columns are chosen first, so that a new family is made with them and an edited one
    // is opened with them.
    chooseUserAttributeColumns(*manager, run.part, columns);
    if (!isTemplate) {
        manager->CreatePartFamily();
    }
    manager->EditPartFamily();
    const std::unique_ptr<InstanceDefinition> row = addMemberRow(*manager, run);
    writeMemberCells(*manager, *row, run.part, columns);
    manager->SavePartFamily();
    return establishMemberPart(*manager, *row, run);
}

// Back to the mark: the member part closed and its file removed when this call made them, the
// family and the part as they were; a template file written since is written again from the
// restored part, so that file and session agree.
void undoMemberRun(const undoMarkC& mark, const memberRunS& run) noexcept {
    if (run.memberUndo) {
        run.memberUndo->discard(run.member);
    }
    if (mark.markId == 0) {
        return;
    }
    (void)UF_UNDO_undo_to_mark(static_cast<UF_UNDO_mark_id_t>(mark.markId), nullptr);
    if (run.familySaved) {
        (void)saveFailureOf([&]() { return run.part.Save(false, false); });
    }
}

} // namespace

mzComStringC familyColumnText(const mzComVariantC& value, int32_t attributeType) {
    if (attributeType == attributeTypeOf("BOOL")) {
        int64_t number = 0;
        return mzComStringC(value.toInt64(&number) == 0 && number != 0 ? u"TRUE" : u"FALSE");
    }
    if (attributeType == attributeTypeOf("DOUBLE")) {
        double number = 0;
        return value.toDouble(&number) == 0 ? mzComStringC::number(number, 'f', 14)
                                            : mzComStringC();
    }
    if (attributeType == attributeTypeOf("SINT") || attributeType == attributeTypeOf("UINT")) {
        int64_t number = 0;
        return value.toInt64(&number) == 0 ? mzComStringC::fromInt64(number) : mzComStringC();
    }
    if (attributeType == attributeTypeOf("STRING")) {
        return attributeValueText(resolveWrappedValue(value));
    }
    return mzComStringC();
}

bool isMemberFileName(const mzComStringC& name) {
    const std::string text = name.toUtf8();
    if (text.empty() || text.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        if (unit < 0x20 || unit == 0x7F || std::strchr("<>:\"/\\|?*", c) != nullptr) {
            return false;
        }
    }
    return true;
}

ProxyPtrT<cadModelRepresentationC> addFamilyMember(tag_t part, const mzComStringC& modelName,
                                                   const mzComStringC& memberName,
                                                   const attributeListT& attributes,
                                                   const KivoComApi::DictionaryObj& values) {
    checkMemberName(memberName, modelName);
    std::vector<memberColumnS> columns = checkedMemberColumns(attributes);
    if (isFamilyInstance(part)) {
        throwProxyError(
            mzComStringC(u"Invalid Operation. Cannot add family members to a family instance."));
    }
    const mzComStringC failure =
        "Failed to create a part family instance '" + memberName + "' in '" + modelName + "': ";
    auto* templatePart = dynamic_cast<NXOpen::Part*>(liveObject(part));
    if (templatePart == nullptr) {
        throwProxyError(failure + "the model is no loaded part");
    }
    const undoMarkC mark;
    memberRunS run{*templatePart, memberName};
    try {
        return ProxyPtrT<cadModelRepresentationC>(
            new ModelRepresentation(buildMember(run, columns, values), -1));
    } catch (const NXOpen::NXException& error) {
        undoMemberRun(mark, run);
        throwProxyError(failure + utf8ToString(error.Message()));
    } catch (...) {
        undoMemberRun(mark, run);
        throw;
    }
}

} // namespace KivoCadProxies::UGNX
