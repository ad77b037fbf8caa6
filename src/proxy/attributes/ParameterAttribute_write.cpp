// The parameter attribute's read-only state and its writes (see ParameterAttribute.h): the
// family table, an expression's right-hand side with the model update, or the user attribute.

#include "proxy/attributes/ParameterAttribute.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadModelRepresentationC.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/Session.h"
#include "NXOpen/Update.h"
#include "uf_fam.h"

#include <memory>
#include <string>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

constexpr int kFamilyUserAttribute = 6;
constexpr int kUpdateNow = 0;

// Turns an NX error into the proxies' own exception. The text in what brings its own separators,
// since the three parts are joined directly. Being noreturn, it lets callers with a return value
// end their catch block here.
[[noreturn]] void throwWithNxMessage(const mzComStringC& name, const char16_t* what,
                                     const NXOpen::NXException& error) {
    throwAttributeError(name + what + mzComStringC::fromUtf8(error.Message()));
}

// Accepts the same forms as the boolean case of onGetValue, so "1" and "true" are true while "2"
// is false.
bool isTrueText(const mzComStringC& text) {
    return text.toInt() == 1 || text.toUpper() == mzComStringC(u"TRUE");
}

bool isFamilyTemplatePart(tag_t part) {
    logical isTemplate = false;
    if (UF_CALL_CARE(UF_PART_is_family_template(part, &isTemplate)) != 0) {
        // For a "FAMILY" attribute this answer sends onSetValue to the family table.
        return false; // a failed question counts as no template
    }
    return isTemplate;
}

// A null expression counts as writable; writeExpression then throws because no part holds it.
bool isReadOnlyExpression(NXOpen::Expression* expression) {
    return expression != nullptr && (expression->IsMeasurementExpression() ||
                                     expression->IsNoEdit() || expression->IsUserLocked());
}

} // namespace

void updateModelToAttributeMark() {
    NXOpen::Session* session = NXOpen::Session::GetSession();
    // DoUpdate takes this mark, so it is set first and deleted only once the update has returned.
    // Callers must have made their change before they call this function.
    const NXOpen::Session::UndoMarkId mark =
        session->SetUndoMark(NXOpen::Session::MarkVisibilityVisible, "UpdAttr");
    (void)session->UpdateManager()->DoUpdate(mark); // NX reports failed features itself
    session->DeleteUndoMark(mark, "");
}

bool ParameterAttribute::onIsReadOnly() {
    // Answered from the record alone, before NX is asked.
    if (m_data.name == mzComStringC(u"MIdent") || classContains(m_attributeClass, "FILEINFO")) {
        return true;
    }
    try {
        NXObject* object = liveObject(m_data.owner);
        if (m_data.isExpression) {
            return isReadOnlyExpression(expressionOfOwner(object, m_data.name));
        }
        const NXOpen::NXString title = Str2NXStr(m_data.name);
        // An object or attribute that is gone does not count as read-only, so onSetValue goes on
        // to the write, where a missing object is handled.
        if (object == nullptr || !object->HasUserAttribute(title, NXObject::AttributeTypeAny, -1)) {
            return false;
        }
        return object->GetUserAttribute(title, NXObject::AttributeTypeAny, -1).Locked;
    } catch (const NXOpen::NXException& error) {
        throwWithNxMessage(GetName(), u": Couldn't retrieve read only status: ", error);
    }
}

// The object a write goes to: the owner's, or for a family instance's representation its
// model definition's part (non-family attributes of an instance are refused).
NXObject* ParameterAttribute::writeTarget() {
    NXObject* object = liveObject(m_data.owner);
    auto* representation = dynamic_cast<cadModelRepresentationC*>(m_owner.get());
    // Both the C++ type and the exact class name must match; for any other owner the write goes to
    // the object of the record's own tag.
    if (representation == nullptr ||
        std::string(m_owner->classInfo()->m_className) != "ModelRepresentation") {
        return object;
    }
    // Starts as false and the call's result is dropped, so a failed question counts as no
    // instance.
    logical isInstance = false;
    (void)UF_CALL_CARE(UF_PART_is_family_instance(m_data.owner, &isInstance));
    // Throws instead of answering 0, and does so before onSetValue has written anything.
    if (isInstance && !classContains(m_attributeClass, "FAMILY")) {
        throwAttributeError(m_data.name +
                            u": Cannot change non-family attributes in part family instances.");
    }
    const ProxyPtrT<cadModelDefinitionC> model = representation->GetOwner();
    auto* nxModel = dynamic_cast<ModelDefinition*>(model.get());
    // This redirect holds for every "ModelRepresentation" owner that got past the check above,
    // family instance or not. Without a valid ModelDefinition the object of the record's tag stays
    // the target.
    if (nxModel != nullptr && nxModel->IsValid()) {
        object = liveObject(nxModel->getPartTag());
    }
    return object;
}

int32_t ParameterAttribute::onSetValue(mzComVariantC value) {
    // Validity comes first, so that NX is not asked about a record without a tag or name.
    // IsReadOnly can itself throw when NX fails.
    if (!IsValid() || IsReadOnly()) {
        return 0;
    }
    const mzComStringC text = attributeValueText(value);
    NXObject* object = writeTarget();
    // The template part itself does not go through the table: its "FAMILY" attributes are written
    // as an expression or a user attribute below. The question is put to the record's owner tag,
    // not to the target that writeTarget chose.
    if (classContains(m_attributeClass, "FAMILY") && !isFamilyTemplatePart(m_data.owner)) {
        if (writeFamilyAttribute(object, text) == 0) {
            return 0;
        }
    } else if (m_data.isExpression) {
        writeExpression(object, text);
    } else {
        writeUserAttribute(object, text);
    }
    // Reached only after a successful write, because the writers throw on failure and the family
    // branch has already returned on 0.
    m_data.value = text; // only what NX took
    return 1;
}

// 1 when the row of the owner's name took the text; 0, with nothing saved, when the part has
// no family column or row for it.
int32_t ParameterAttribute::writeFamilyAttribute(NXObject* object, const mzComStringC& text) {
    // The target may be the part itself or an object inside it; in the second case its owning part
    // is used.
    auto* part = dynamic_cast<NXOpen::Part*>(object);
    if (part == nullptr && object != nullptr) {
        part = dynamic_cast<NXOpen::Part*>(object->OwningPart());
    }
    if (part == nullptr) {
        return 0;
    }
    try {
        // Owned here, so the manager is released on each way out, an NX error included.
        const std::unique_ptr<NXOpen::PartFamily::TemplateManager> manager(
            part->NewPartFamilyTemplateManager());
        NXOpen::PartFamily::FamilyAttribute* attribute =
            manager->GetPartFamilyAttribute(kFamilyUserAttribute, Str2NXStr(m_data.name));
        manager->EditPartFamily();
        // The row is found by the name of the attribute's owner, the column by the attribute's own
        // name.
        const std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
            manager->GetInstanceDefinition(Str2NXStr(m_owner->GetName())));
        if (attribute == nullptr || row == nullptr) {
            return 0;
        }
        manager->SetValueOfAttribute(row.get(), attribute, Str2NXStr(text));
        manager->SavePartFamily();
        // From now on onGetValue returns the held text without asking NX; nothing sets this back.
        m_valueFixed = true;
        return 1;
    } catch (const NXOpen::NXException& error) {
        throwWithNxMessage(m_data.name, u": Failed to set part family attribute: ", error);
    }
}

void ParameterAttribute::writeExpression(NXObject* object, const mzComStringC& text) {
    try {
        NXOpen::Expression* expression = expressionOfOwner(object, m_data.name);
        if (expression == nullptr) {
            throwAttributeError(m_data.name + u": Failed to set attribute (expression): " +
                                mzComStringC(u"no part holds the expression"));
        }
        // The update must follow the new formula so that dependent features see it. The value is
        // not marked as fixed, so the next GetValue reads the result: "2*3" written to a "Number"
        // expression comes back as "6.000000000", unless the value was already fixed.
        expression->SetRightHandSide(Str2NXStr(text));
        updateModelToAttributeMark();
    } catch (const NXOpen::NXException& error) {
        throwWithNxMessage(m_data.name, u": Failed to set attribute (expression): ", error);
    }
}

void ParameterAttribute::writeUserAttribute(NXObject* object, const mzComStringC& text) {
    try {
        if (object == nullptr) {
            throwAttributeError(m_data.name + u": Failed to set attribute: " +
                                mzComStringC(u"the object is gone"));
        }
        // Starting from the existing attribute keeps its title, type and other fields; only the
        // value is changed before it is set again.
        NXObject::AttributeInformation information =
            object->GetUserAttribute(Str2NXStr(m_data.name), NXObject::AttributeTypeAny, -1);
        // The type NX holds decides which field takes the text, not the kind in the record.
        switch (information.Type) {
        case NXObject::AttributeTypeBoolean:
            information.BooleanValue = isTrueText(text);
            break;
        case NXObject::AttributeTypeInteger:
            information.IntegerValue = text.toInt();
            break;
        case NXObject::AttributeTypeReal:
            information.RealValue = text.toDouble();
            break;
        default:
            information.StringValue = Str2NXStr(text);
            break;
        }
        object->SetUserAttribute(information, kUpdateNow);
        // onGetValue now keeps the text as written: "2.5" for a real stays "2.5" in the record
        // instead of being rewritten with 14 decimals.
        m_valueFixed = true;
    } catch (const NXOpen::NXException& error) {
        throwWithNxMessage(m_data.name, u": Failed to set attribute: ", error);
    }
}

} // namespace KivoCadProxies::UGNX
