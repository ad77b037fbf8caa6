// The feature-definition strategies: validity, name, status, owner, groups, patterns,
// geometry, product interface, reference set and layer of the object behind a feature proxy.

#include "proxy/model/FeatureDefinition.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/attributeCreation.h"
#include "proxy/model/attributeLists.h"
#include "proxy/model/featureMakers.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/selection/internal/nxObjectType.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugrefset.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/ProductInterface/InterfaceObjectCollection.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_group.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <string>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

int32_t featureState(const char* name) {
    return ScriptingRoot::constant(rootConstantTableE::FeatureStatus, name);
}

bool isSuppressedObject(tag_t tag, NXOpen::NXObject* object) {
    int type = 0;
    int subtype = 0;
    if (UF_OBJ_ask_type_and_subtype(tag, &type, &subtype) == 0 && type == kFeatureType) {
        auto* feature = dynamic_cast<NXOpen::Features::Feature*>(object);
        return feature != nullptr && feature->Suppressed();
    }
    auto* component = dynamic_cast<NXOpen::Assemblies::Component*>(object);
    if (component == nullptr) {
        return false; // neither feature nor component: nothing to suppress
    }
    return component->IsSuppressed() || !component->IsOccurrence() ||
           dynamic_cast<NXOpen::Part*>(component->Prototype()) == nullptr;
}

bool isHiddenObject(NXOpen::NXObject* object) {
    auto* displayable = dynamic_cast<NXOpen::DisplayableObject*>(object);
    return displayable != nullptr && displayable->IsBlanked();
}

// The object asked for its groups: a component itself, else the first object the feature
// made, else the tag itself.
tag_t groupedObjectOf(tag_t tag) {
    if (liveComponent(tag) != nullptr) {
        return tag;
    }
    int count = 0;
    tag_t* objects = nullptr;
    tag_t first = tag;
    if (UF_MODL_ask_feat_object(tag, &count, &objects) == 0 && count > 0 && objects != nullptr) {
        first = objects[0];
    }
    UF_free(objects);
    return first;
}

// The group's name, read by a builder made in the part that owns the group (NX refuses a
// builder of another part's group), else in fallback.
mzComStringC groupName(NXOpen::BasePart* fallback, tag_t group) {
    auto* groupObject = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(group));
    NXOpen::BasePart* owner = livePart(owningPartOf(group));
    NXOpen::GatewayGroupBuilder* builder =
        (owner != nullptr ? owner : fallback)->CreateGatewayGroupBuilder(groupObject);
    const mzComStringC name = NXStr2Str(builder->GroupName());
    builder->Destroy();
    return name;
}

[[noreturn]] void throwAddFailure(const char* source, const mzComStringC& description) {
    throwExecuteError(description, mzComStringC(source), 1);
}

} // namespace

ProxyPtrT<cadModelRepresentationC> FeatureDefinitionImplC::getOwner() {
    return ProxyPtrT<cadModelRepresentationC>(new ModelRepresentation(m_ownerTag, -1));
}

bool FeatureDefinitionImplC::isValid() {
    return liveObject(m_objectTag) != nullptr;
}

mzComStringC FeatureDefinitionImplC::getName() {
    NXOpen::NXObject* object = liveObject(m_objectTag);
    if (object == nullptr) {
        return mzComStringC();
    }
    const mzComStringC name = NXStr2Str(object->Name());
    return name.isEmpty() ? journalIdentifierOf(object) : name;
}

mzComVariantArrayC FeatureDefinitionImplC::getAttributes() {
    return KV_TRACED_HOOK("getAttributes()", [&]() {
        if (!isValid()) {
            return mzComVariantArrayC();
        }
        return featureAttributes(m_owner, m_objectTag);
    }());
}

mzComStringC FeatureDefinitionImplC::getFeatureType() {
    throwProxyError(mzComStringC(u"Invalid Operation"));
}

int32_t FeatureDefinitionImplC::getFeatureStatus() {
    NXOpen::NXObject* object = liveObject(m_objectTag);
    if (object == nullptr) {
        return featureState("INCOMPLETE") | featureState("FAILED");
    }
    int32_t status = featureState("REGENERATED");
    if (isHiddenObject(object)) {
        status |= featureState("HIDDEN");
    }
    if (isSuppressedObject(m_objectTag, object)) {
        status |= featureState("SUPPRESSED");
    }
    return status;
}

bool FeatureDefinitionImplC::isPatterned() {
    NXOpen::Assemblies::Component* component = liveComponent(m_objectTag);
    try {
        return component != nullptr && !component->FindComponentPatterns().empty();
    } catch (const NXOpen::NXException&) {
        return false;
    }
}

mzComVariantArrayC FeatureDefinitionImplC::getPatternNames() {
    mzComVariantArrayC names;
    if (NXOpen::Assemblies::Component* component = liveComponent(m_objectTag)) {
        for (const NXOpen::Assemblies::ComponentPattern* pattern :
             component->FindComponentPatterns()) {
            (void)names.append(mzComVariantC(mzComStringC(std::to_string(pattern->Tag()).c_str())));
        }
    }
    return names;
}

bool FeatureDefinitionImplC::isGrouped() {
    tag_t group = NULL_TAG;
    return isValid() && UF_GROUP_ask_group_of_tag(m_objectTag, &group) == 0 && group != NULL_TAG;
}

mzComVariantArrayC FeatureDefinitionImplC::getGroupNames() {
    mzComVariantArrayC names;
    NXOpen::NXObject* object = liveObject(m_objectTag);
    if (object == nullptr) {
        return names;
    }
    const tag_t asked = groupedObjectOf(m_objectTag);
    NXOpen::BasePart* fallback = object->OwningPart();
    if (fallback == nullptr) {
        fallback = NXOpen::Session::GetSession()->Parts()->BaseWork();
    }
    int count = 0;
    tag_t* groups = nullptr;
    if (UF_GROUP_ask_all_owning_groups(asked, &count, &groups) == 0 && fallback != nullptr) {
        for (int i = 0; i < count; ++i) {
            (void)names.append(mzComVariantC(groupName(fallback, groups[i])));
        }
    }
    UF_free(groups);
    auto* feature = dynamic_cast<NXOpen::Features::Feature*>(object);
    if (feature != nullptr && feature->ContainerFeature() != nullptr) {
        (void)names.append(mzComVariantC(NXStr2Str(feature->GetFeatureName())));
    }
    return names;
}

ProxyPtrT<cadFeatureDefinitionGeometryC> FeatureDefinitionImplC::getGeometry() {
    return makeFeatureGeometry(m_objectTag);
}

int32_t FeatureDefinitionImplC::addToProductInterface() {
    NXOpen::NXObject* object = liveObject(m_objectTag);
    if (object == nullptr) {
        return 1;
    }
    auto* part = dynamic_cast<NXOpen::Part*>(object->OwningPart());
    if (part == nullptr) {
        return 1;
    }
    NXOpen::ProductInterface::ObjectBuilder* builder = nullptr;
    try {
        builder = part->ProductInterface()->CreateObjectBuilderWithBuilderVersion(0);
        builder->AddProductInterfaceObject(object);
        (void)builder->Commit();
        builder->Destroy();
    } catch (const NXOpen::NXException& error) {
        if (builder != nullptr) {
            builder->Destroy();
        }
        throwAddFailure("addToProductInterface",
                        mzComStringC("Failed to add object '") + journalIdentifierOf(object) +
                            "' to the '" + fullPathOf(part) +
                            " Product Interface: " + utf8ToString(error.Message()));
    }
    return 0;
}

int32_t FeatureDefinitionImplC::setReferenceSet(const mzComStringC& name) {
    mzComStringC reason(u"Reference Set not found");
    NXOpen::NXObject* object = liveObject(m_objectTag);
    if (object == nullptr) {
        // NX must not be handed a null object: the feature's object is gone.
        reason = mzComStringC(u"The object no longer exists");
    } else if (NXOpen::ReferenceSet* set = findReferenceSet(partOrOwningPart(m_ownerTag), name)) {
        try {
            set->AddObjectsToReferenceSet({object});
            return 0;
        } catch (const NXOpen::NXException& error) {
            reason = utf8ToString(error.Message());
        }
    }
    const ProxyPtrT<cadModelRepresentationC> owner = getOwner();
    throwAddFailure("setReferenceSet", mzComStringC("Failed to add object '") + getName() +
                                           "' to the Reference Set '" + name + "' in '" +
                                           owner->GetName() + "'. Reason: " + reason);
}

int32_t FeatureDefinitionImplC::setLayer(int32_t layer) {
    if (layer < 1 || layer > 256) {
        return 2;
    }
    if (liveObject(m_objectTag) == nullptr) {
        return 1;
    }
    return UF_OBJ_set_layer(m_objectTag, layer) == 0 ? 0 : 3;
}

ProxyPtrT<cadAttributeC> GenericFeatureDefinitionImplC::addAttribute(const mzComStringC& name,
                                                                     int32_t attributeClass,
                                                                     int32_t attributeType,
                                                                     const mzComVariantC& value) {
    return addFeatureAttribute(m_owner, *this, {name, attributeClass, attributeType, value});
}

ProxyPtrT<cadAttributeC> FamilyFeatureDefinitionImplC::addAttribute(const mzComStringC&, int32_t,
                                                                    int32_t, const mzComVariantC&) {
    throw cadExceptionC(-1, mzComStringC(u"FamilyInstanceFeature"),
                        mzComStringC(u"Cannot add an attribute to a family instance feature"));
}

} // namespace KivoCadProxies::UGNX
