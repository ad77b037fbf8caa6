// AddAttribute of model definitions, representations and features (see attributeCreation.h):
// the owner's class rules, the type directive, the write through the catalogue attribute
// writer, the part family's update on a template, and the attribute read back from NX.

#include "proxy/model/attributeCreation.h"

#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/proxyInvokers.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "vormlib/ugattributes.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/PartFamily/FamilyAttribute.h"
#include "NXOpen/PartFamily/Template.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "uf_part.h"

#include <memory>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

using NXOpen::NXObject;

// Both texts start with a colon because the attribute name is put in front, and end with a space
// because a reason follows: "Width: Attribute creation failed. NX refused to write the attribute."
constexpr const char16_t* kCreationFailed = u": Attribute creation failed. ";
constexpr const char16_t* kClassNotSupported =
    u": Attribute creation failed. AttributeClass not supported. ";

// The mapAttribute type directive of the type constant; "" after the warning for any other.
mzComStringC creationTypeDirective(const attributeRequestS& request) {
    struct directiveRowS {
        const char* m_type;
        const char16_t* m_directive;
    };
    // The rows hold constant names rather than numbers; attributeTypeOf resolves each one during
    // the comparison, so a new type needs only a new row here.
    static constexpr directiveRowS kDirectives[] = {
        {"STRING", u"type.string"},
        {"DOUBLE", u"type.number"},
        {"SINT", u"type.integer"},
        {"BOOL", u"type.boolean"},
    };
    for (const directiveRowS& row : kDirectives) {
        if (request.attributeType == attributeTypeOf(row.m_type)) {
            return mzComStringC(row.m_directive);
        }
    }
    // An unknown type is no error: the caller gets a warning and the creation goes on without a
    // directive.
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, u"Attribute creation",
                        u"Type of attribute '" + request.name +
                            u"' was not recognized and set to 'string'.");
    return mzComStringC();
}

bool carriesUserAttribute(NXObject* object, const mzComStringC& name) {
    // The type wildcard makes a title count as taken whatever its type, so a numeric "Width" also
    // blocks a text "Width". Type and index must match those in readCreatedAttribute, so that the
    // check and the read-back address the same attribute.
    return object->HasUserAttribute(Str2NXStr(name), NXObject::AttributeTypeAny, -1);
}

// Writes the attribute onto the target; when NX wrote nothing (a locked or reserved title, a
// creation NX refused) there is nothing to read back, so that is the caller's error.
void writeCreatedAttribute(const attributeRequestS& request, const mzComStringC& directive,
                           const mzComStringC& text, tag_t target) {
    // Only these two outcomes stop the creation; any other result counts as written, and the
    // callers go on to read the attribute back.
    const attributeWriteE written = writeAttribute(request.name, text, directive, target);
    if (written == attributeWriteE::Refused || written == attributeWriteE::Failed) {
        throwProxyError(request.name + kCreationFailed + u"NX refused to write the attribute.");
    }
}

// The record of the object's attribute of that name; NX's error becomes the caller's.
parameterDataS readCreatedAttribute(NXObject* object, const mzComStringC& name,
                                    const char* callText) {
    // The returned record is built from what NX now holds, not from the request, so a value NX
    // stored differently shows up as stored. The call text is handed in by each caller because it
    // differs with the kind of owner.
    return KV_TRACED_HOOK_TURNING(
        NXOpen::NXException, callText,
        describeUserAttribute(
            object->GetUserAttribute(Str2NXStr(name), NXObject::AttributeTypeAny, -1), object));
}

ProxyPtrT<cadAttributeC> createdAttribute(cadObjectC* owner, const parameterDataS& data,
                                          int32_t attributeClass) {
    // The class is the one the caller asked for, passed through unchanged; it is not worked out
    // from the NX attribute.
    return ProxyPtrT<cadAttributeC>(
        new ParameterAttribute(proxyPtrFrom(owner), data, attributeClass));
}

bool isFamilyTemplateForCreation(tag_t part) {
    // Starts as false, so a query that leaves it unset makes the part count as an ordinary one,
    // for which the FAMILY class is refused.
    logical isTemplate = false;
    (void)UF_CALL_CARE(UF_PART_is_family_template(part, &isTemplate));
    return isTemplate;
}

void checkModelDefinitionClass(const attributeRequestS& request, bool isTemplate) {
    // Builds the mask of permitted class bits; FAMILY joins it only for a template, since only
    // there is a family to extend.
    int32_t allowed = attributeClassOf({"PARAMETER", "PLM", "CAD"});
    if (isTemplate) {
        allowed |= attributeClassOf({"FAMILY"});
    }
    // Any bit outside the mask refuses the request. PARAMETER with FAMILY passes on a template,
    // but on an ordinary part the FAMILY bit is left over and gets its own message, even if other
    // unsupported bits are set as well.
    if ((request.attributeClass & ~allowed) != 0) {
        if (classContains(request.attributeClass, "FAMILY") && !isTemplate) {
            throwProxyError(request.name + kClassNotSupported +
                            u"Cannot create a part family attribute without a part family "
                            u"present in part.");
        }
        throwProxyError(request.name + kClassNotSupported +
                        u"Only CAD, PLM and Parameter flags are allowed in ModelDefinitions.");
    }
    // The mask only forbids bits, so CAD or PLM alone gets past it, as does a class of 0; this
    // test is what makes PARAMETER mandatory.
    if (!classContains(request.attributeClass, "PARAMETER")) {
        throwProxyError(request.name + kCreationFailed +
                        u"AttributeClass must contain the 'Parameter' flag.");
    }
}

// Saves the family of the template with its members; a family attribute is appended to the
// chosen attributes first.
void updateFamilyWithAttribute(NXObject* object, const mzComStringC& name, bool isFamily) {
    auto* part = dynamic_cast<NXOpen::Part*>(object);
    if (part == nullptr) {
        return;
    }
    // The manager is owned here and declared before the instance definitions, so it is destroyed
    // after them.
    const std::unique_ptr<NXOpen::PartFamily::TemplateManager> manager(
        part->NewPartFamilyTemplateManager());
    if (isFamily) {
        // Positions count from 0, so the present size is the slot after the last one: with three
        // chosen attributes the new one goes to position 3. This happens before the members are
        // gathered, so the single save at the end covers the new attribute too.
        const int position = static_cast<int>(manager->GetChosenAttributes().size());
        manager->AddToChosenAttributes(
            {Str2NXStr(name)}, {NXOpen::PartFamily::FamilyAttribute::AttrTypeAttribute}, position);
        manager->EditPartFamily();
        manager->RefreshDefaultAttrs();
    }
    // Two parallel lists: the first owns the definitions, the second holds the bare pointers the
    // save call takes. The owners must stay alive until that call returns.
    std::vector<std::unique_ptr<NXOpen::PartFamily::InstanceDefinition>> owned;
    std::vector<NXOpen::PartFamily::InstanceDefinition*> rows;
    if (NXOpen::PartFamily::Template* family = manager->GetPartFamilyTemplate()) {
        for (NXOpen::PartFamily::InstanceDefinition* member : family->GetMembers()) {
            owned.emplace_back(manager->GetInstanceDefinition(member->Name()));
            // A member without a definition leaves a null in the owning list but is kept out of
            // the rows handed to NX.
            if (owned.back() != nullptr) {
                rows.push_back(owned.back().get());
            }
        }
    }
    // Runs for an ordinary attribute as well, not only a family one, and with an empty row list
    // when the manager has no template or no member gave a definition.
    manager->SaveFamilyAndUpdateMembers(true, rows);
}

ProxyPtrT<cadAttributeC> addToModelDefinition(ModelDefinition& owner, tag_t part,
                                              const attributeRequestS& request) {
    NXObject* object = liveObject(part);
    if (object == nullptr) {
        throwProxyError(
            mzComStringC(u"Attribute creation failed. Invalid ModelDefinition handle."));
    }
    // Determined before the class check because it decides whether FAMILY is allowed, and used
    // again after the write to decide on the family update.
    const bool isTemplate = isFamilyTemplateForCreation(part);
    checkModelDefinitionClass(request, isTemplate);
    const mzComStringC directive = creationTypeDirective(request);
    const mzComStringC text = attributeValueText(request.value);
    // An existing name is an error here, while the representation's addAttribute overwrites it.
    // The type was converted above, so a duplicate of unknown type also leaves the type warning
    // behind.
    if (carriesUserAttribute(object, request.name)) {
        throwProxyError(u"Attribute creation failed. Parameter with the given name '" +
                        request.name + u"' already exists.");
    }
    writeCreatedAttribute(request, directive, text, part);
    // Follows the write so that the part already carries the attribute when the family is edited
    // and its members are saved.
    if (isTemplate) {
        updateFamilyWithAttribute(object, request.name,
                                  classContains(request.attributeClass, "FAMILY"));
    }
    // Read back only after the family update, so the record shows the attribute as that update
    // left it.
    return createdAttribute(&owner,
                            readCreatedAttribute(object, request.name,
                                                 "basePart->GetUserAttribute(Str2NXStr("
                                                 "attributeName), "
                                                 "NXOpen::NXObject::AttributeTypeAny, -1)"),
                            request.attributeClass);
}

ProxyPtrT<cadAttributeC> addToFeature(FeatureDefinition& owner, FeatureDefinitionImplC& strategy,
                                      const attributeRequestS& request) {
    NXObject* object = liveObject(strategy.objectTag());
    if (object == nullptr) {
        throwProxyError(mzComStringC(u"Attribute creation failed. Invalid Feature handle."));
    }
    // Features take neither PLM nor FAMILY. Unlike for a model definition no bit is required, so
    // CAD alone, or a class of 0, is accepted.
    if ((request.attributeClass & ~attributeClassOf({"PARAMETER", "CAD"})) != 0) {
        throwProxyError(mzComStringC(u"Attribute creation failed. AttributeClass not supported. "
                                     u"Only CAD and Parameter flags are allowed at "
                                     u"FeatureDefinitions."));
    }
    // Tested before the type is converted, so a duplicate name on a feature is refused without a
    // type warning.
    if (carriesUserAttribute(object, request.name)) {
        throwProxyError(u"Attribute creation failed. An attribute with the given name + '" +
                        request.name + u"' + already exists in '" + strategy.getName() + u"'.");
    }
    writeCreatedAttribute(request, creationTypeDirective(request),
                          attributeValueText(request.value), strategy.objectTag());
    return createdAttribute(dynamic_cast<cadObjectC*>(&owner),
                            readCreatedAttribute(object, request.name,
                                                 "attrOwner->GetUserAttribute(Str2NXStr("
                                                 "attributeName), "
                                                 "NXOpen::NXObject::AttributeTypeAny, -1)"),
                            request.attributeClass);
}

} // namespace

// The entry point NX3dModelDefinitionImplC::addAttribute uses; the rules themselves sit in
// addToModelDefinition, which is local to this file, and its exceptions pass through the traced
// hook.
ProxyPtrT<cadAttributeC> addModelDefinitionAttribute(ModelDefinition& owner, tag_t part,
                                                     const attributeRequestS& request) {
    return KV_TRACED_HOOK("addAttribute(name, attributeClass, attributeType, value)",
                          addToModelDefinition(owner, part, request));
}

ProxyPtrT<cadAttributeC> addFeatureAttribute(FeatureDefinition& owner,
                                             FeatureDefinitionImplC& strategy,
                                             const attributeRequestS& request) {
    return KV_TRACED_HOOK("addAttribute(name, attributeClass, attributeType, value)",
                          addToFeature(owner, strategy, request));
}

// ---- the representation strategies ----------------------------------------------------------

// A name the part lacks goes to the model definition, with all its rules; an attribute the
// part has is set to the new value without a class check.
ProxyPtrT<cadAttributeC> GenericModelRepresentationImplC::addAttribute(const mzComStringC& name,
                                                                       int32_t attributeClass,
                                                                       int32_t attributeType,
                                                                       const mzComVariantC& value) {
    return KV_TRACED_HOOK("addAttribute(name, attributeClass, attributeType, value)", [&]() {
        requireValid();
        NXObject* object = liveObject(m_pHandle);
        // Still needed after requireValid: a family-instance object can count as valid through its
        // family alone, without a live NX object behind the tag, and the calls below dereference
        // the pointer.
        if (object == nullptr) {
            throwProxyError(mzComStringC(u"Call Failed. Representation Handle Is Not Valid."));
        }
        const attributeRequestS request{name, attributeClass, attributeType, value};
        parameterDataS data;
        if (!carriesUserAttribute(object, name)) {
            // Goes through the owner's public AddAttribute, so class rules, duplicate check and
            // family update all apply. The attribute it returns belongs to the model definition,
            // so only its data is taken from it.
            const ProxyPtrT<cadAttributeC> added =
                getOwner()->AddAttribute(name, attributeClass, attributeType, value);
            auto* parameter = dynamic_cast<ParameterAttribute*>(added.get());
            // Catches both a null result and an attribute of another class, since the cast gives
            // null for either and native() is needed next.
            if (parameter == nullptr) {
                throwProxyError(name + kCreationFailed +
                                u"The model definition made no attribute.");
            }
            data = parameter->native();
        } else {
            // Writes straight to the object, so neither the model definition's rules nor its
            // family update take part in changing an existing value.
            writeCreatedAttribute(request, creationTypeDirective(request),
                                  attributeValueText(value), m_pHandle);
            data = readCreatedAttribute(object, name,
                                        "docObj->GetUserAttribute(Str2NXStr(attributeName), "
                                        "NXOpen::NXObject::AttributeTypeAny, -1)");
        }
        // Both branches meet here, so the caller gets a fresh attribute owned by this
        // representation, whichever way the value was written.
        return createdAttribute(&m_owner, data, attributeClass);
    }());
}

ProxyPtrT<cadAttributeC> FamilyModelRepresentationImplC::addAttribute(const mzComStringC&, int32_t,
                                                                      int32_t,
                                                                      const mzComVariantC&) {
    // Thrown without looking at the tag or the arguments, so an invalid representation gets this
    // same message instead of the one about its handle.
    throwProxyError(mzComStringC(u"Invalid Operation. Cannot add attribute to a family instance."));
}

} // namespace KivoCadProxies::UGNX
