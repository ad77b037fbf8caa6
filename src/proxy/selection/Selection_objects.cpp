// The NX selection's context and object: the context as a representation of its part, the
// object as the script object its NX type calls for, and both set from the plug-in's own
// objects.

#include "proxy/selection/Selection.h"

#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationPart.h"
#include "proxy/selection/internal/nxObjectType.h"
#include "proxy/topology/NXGeometryItemC.h"

#include "proxies/cadExceptionC.h"
#include "proxies/cadGeometryItemC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

[[noreturn]] void throwObjectTypeNotSupported() {
    throwProxyError(mzComStringC(u"Object Type Currently Not Supported"));
}

// The part of one of the plug-in's representations; anything else fails as the setters say.
tag_t partOfOwnRepresentation(cadObjectC* object) {
    auto* representation = dynamic_cast<ModelRepresentation*>(object);
    if (representation == nullptr) {
        throwProxyError(mzComStringC(u"Given Model Representation Is Invalid"));
    }
    return representationPartOf(representation->strategy().tag());
}

// A component of an assembly: owned by its parent's part, the root by the part it lives in.
ProxyPtrT<cadObjectC> componentObject(tag_t tag) {
    NXOpen::Assemblies::Component* component = liveComponent(tag);
    NXOpen::Assemblies::Component* parent = component != nullptr ? component->Parent() : nullptr;
    const NXOpen::BasePart* parentPart = prototypePart(parent);
    const tag_t owner = parent != nullptr ? (parentPart != nullptr ? parentPart->Tag() : NULL_TAG)
                                          : owningPartTag(component);
    return ProxyPtrT<cadObjectC>(new ComponentFeatureDefinition(owner, tag));
}

// An object without a C type counts only when it is a component assembly: its root component.
ProxyPtrT<cadObjectC> componentAssemblyObject(tag_t tag) {
    auto* assembly = dynamic_cast<NXOpen::Assemblies::ComponentAssembly*>(liveObject(tag));
    NXOpen::Assemblies::Component* root = assembly != nullptr ? assembly->RootComponent() : nullptr;
    if (root == nullptr) {
        throwObjectTypeNotSupported();
    }
    return ProxyPtrT<cadObjectC>(new ComponentFeatureDefinition(tag, root->Tag()));
}

ProxyPtrT<cadObjectC> solidOrPartObject(tag_t tag, int32_t subtype) {
    if (subtype == kFaceSubtype || subtype == kEdgeSubtype) {
        return ProxyPtrT<cadObjectC>(NXGeometryItemC::createGeometryItem(tag).get());
    }
    return ProxyPtrT<cadObjectC>(new ModelRepresentation(tag, -1));
}

ProxyPtrT<cadObjectC> featureObject(tag_t tag) {
    return ProxyPtrT<cadObjectC>(
        createFeatureDefinition(owningPartTag(liveObject(tag)), tag).get());
}

// The NX tag an object of the plug-in stands for, by its type name.
tag_t tagOfObject(const ProxyPtrT<cadObjectC>& object) {
    const mzComStringC type = object->GetObjectType();
    if (type == mzComStringC(u"cadFeatureDefinitionC")) {
        return tagOfFeatureDefinition(dynamic_cast<const cadFeatureDefinitionC*>(object.get()));
    }
    if (type == mzComStringC(u"cadModelRepresentationC")) {
        return partOfOwnRepresentation(object.get());
    }
    if (type == mzComStringC(u"cadGeometryItemC")) {
        return NXGeometryItemC::getNativeHandle(
            ProxyPtrT<cadGeometryItemC>(dynamic_cast<cadGeometryItemC*>(object.get())));
    }
    throw cadExceptionC(-1, mzComStringC(u"UGNX::SelectionImplC::setObject"),
                        mzComStringC(u"Object Type Currently Not Supported"));
}

} // namespace

ProxyPtrT<cadModelRepresentationC> SelectionImplC::getContext() {
    if (m_context == NULL_TAG) {
        return ProxyPtrT<cadModelRepresentationC>();
    }
    return ProxyPtrT<cadModelRepresentationC>(new ModelRepresentation(m_context, -1));
}

int32_t SelectionImplC::setContext(const ProxyPtrT<cadModelRepresentationC>& context) {
    const tag_t part = partOfOwnRepresentation(context.get());
    if (part == m_context) {
        return 1;
    }
    m_context = part;
    return resolve();
}

ProxyPtrT<cadObjectC> SelectionImplC::getObject() {
    if (liveObject(m_object) == nullptr) {
        throwObjectTypeNotSupported();
    }
    const nxObjectTypeS type = nxObjectTypeOf(m_object, -3);
    switch (type.m_type) {
    case kNoCType:
        return componentAssemblyObject(m_object);
    case kComponentType:
        return componentObject(m_object);
    case kSolidType:
    case kPartLikeType:
        return solidOrPartObject(m_object, type.m_subtype);
    case kFeatureType:
        return featureObject(m_object);
    default:
        throwObjectTypeNotSupported();
    }
}

int32_t SelectionImplC::setObject(const ProxyPtrT<cadObjectC>& object) {
    if (m_context == NULL_TAG) {
        throwProxyError(mzComStringC(u"Context not set. Enter a valid context model "
                                     u"representation before setting the target object."));
    }
    m_object = object ? tagOfObject(object) : NULL_TAG;
    return resolve();
}

} // namespace KivoCadProxies::UGNX
