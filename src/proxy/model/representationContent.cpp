// What a representation holds: its features in NX's order followed by its components, one
// feature or component by name, and the components of its assembly structure.

#include "proxy/model/ModelRepresentation.h"

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/representationPart.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/proxyConversions.h"

#include "buildercommon/nxText.h"
#include "vormlib/workPartSwitchC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/ViewCollection.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <optional>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

using componentListT = std::vector<NXOpen::Assemblies::Component*>;

// The part's root component; a part whose assembly NX cannot give yet is loaded fully and
// asked again. Null for a part that is no assembly.
NXOpen::Assemblies::Component* rootComponentOf(NXOpen::BasePart& part) {
    try {
        return part.ComponentAssembly()->RootComponent();
    } catch (const NXOpen::NXException&) {
        delete part.LoadFully();
        return part.ComponentAssembly()->RootComponent();
    }
}

// The children of the part's first occurrence anywhere in the session; nothing when it occurs
// nowhere.
std::optional<componentListT> childrenOfFirstOccurrence(tag_t part) {
    tag_t* occurrences = nullptr;
    const int count = UF_ASSEM_ask_occs_of_part(NULL_TAG, part, &occurrences);
    std::optional<componentListT> children;
    if (count > 0 && occurrences != nullptr) {
        if (NXOpen::Assemblies::Component* first = liveComponent(occurrences[0])) {
            children = first->GetChildren();
        }
    }
    UF_free(occurrences);
    return children;
}

// The components of the part: its root component's children, or those of its first
// occurrence when the part is built in somewhere.
componentListT componentsOfPart(tag_t partTag) {
    NXOpen::BasePart* part = livePart(partTag);
    NXOpen::Assemblies::Component* root = part != nullptr ? rootComponentOf(*part) : nullptr;
    if (root == nullptr) {
        return {};
    }
    std::optional<componentListT> placed = childrenOfFirstOccurrence(partTag);
    return placed ? *placed : root->GetChildren();
}

ProxyPtrT<cadComponentFeatureDefinitionC> componentProxy(tag_t owner,
                                                         NXOpen::Assemblies::Component* child) {
    return kindProxy<cadComponentFeatureDefinitionC>(featureKindE::Component, owner, child->Tag(),
                                                     "ComponentFeatureDefinition");
}

// The first feature of the objects named so, when each of them has one: the feature of the
// last; else nothing, and lookup becomes the journal identifier of the first object without
// a feature.
tag_t featureOfNamedObjects(const mzComStringC& name, mzComStringC& lookup) {
    const NXOpen::NXString text = Str2NXStr(name);
    tag_t feature = NULL_TAG;
    for (tag_t object = NULL_TAG;;) {
        if (UF_OBJ_cycle_by_name(text.GetUTF8Text(), &object) != 0 || object == NULL_TAG) {
            return feature;
        }
        tag_t owner = NULL_TAG;
        (void)UF_MODL_ask_object_feat(object, &owner);
        if (owner == NULL_TAG) {
            lookup = journalIdentifierOf(liveObject(object));
            return NULL_TAG;
        }
        feature = owner;
    }
}

// A name with ":" names a component: the first component whose name it is, else the first
// child of the root component that NX shows under it. Null otherwise.
ProxyPtrT<cadFeatureDefinitionC> componentNamed(tag_t owner, tag_t partTag,
                                                const mzComStringC& name) {
    if (!name.contains(':')) {
        return ProxyPtrT<cadFeatureDefinitionC>();
    }
    for (NXOpen::Assemblies::Component* child : componentsOfPart(partTag)) {
        ProxyPtrT<cadComponentFeatureDefinitionC> proxy = componentProxy(owner, child);
        if (proxy->GetName() == name) {
            return proxy;
        }
    }
    NXOpen::BasePart* part = livePart(partTag);
    NXOpen::Assemblies::Component* root = part != nullptr ? rootComponentOf(*part) : nullptr;
    const componentListT children = root != nullptr ? root->GetChildren() : componentListT{};
    for (NXOpen::Assemblies::Component* child : children) {
        if (NXStr2Str(child->DisplayName()) == name) {
            return componentProxy(owner, child);
        }
    }
    return ProxyPtrT<cadFeatureDefinitionC>();
}

} // namespace

mzComVariantArrayC NX3dModelRepresentationImplC::getComponents() {
    if (!isValid()) {
        if (m_isFamilyTableMember) {
            return mzComVariantArrayC();
        }
        throwProxyError(mzComStringC(u"Representation Handle Is Not Valid."));
    }
    mzComVariantArrayC components;
    for (NXOpen::Assemblies::Component* child : componentsOfPart(representationPartOf(m_pHandle))) {
        (void)components.append(objectToVariant(componentProxy(m_pHandle, child)));
    }
    return components;
}

mzComVariantArrayC NX3dModelRepresentationImplC::getFeatures() {
    requireValid();
    const tag_t partTag = representationPartOf(m_pHandle);
    mzComVariantArrayC features;
    {
        const workPartSwitchC displayed(partTag);
        NXOpen::BasePart* display = NXOpen::Session::GetSession()->Parts()->BaseDisplay();
        NXOpen::BasePart* part = livePart(partTag);
        if (display == nullptr || display->Views()->WorkView() == nullptr || part == nullptr) {
            return features;
        }
        part->Features()->LoadFeatureDataForSelection();
        for (NXOpen::Features::Feature* feature : part->Features()->GetFeatures()) {
            const ProxyPtrT<cadFeatureDefinitionC> proxy =
                createFeatureDefinition(m_pHandle, feature->Tag());
            if (proxy) {
                (void)features.append(objectToVariant(proxy));
            }
        }
    }
    const mzComVariantArrayC components = getComponents();
    for (int32_t i = 0; i < components.count(); ++i) {
        (void)features.append(components[i]);
    }
    return features;
}

ProxyPtrT<cadFeatureDefinitionC>
NX3dModelRepresentationImplC::getFeatureByName(const mzComStringC& name) {
    if (!isValid()) {
        if (m_isFamilyTableMember) {
            return ProxyPtrT<cadFeatureDefinitionC>();
        }
        throwProxyError(mzComStringC(u"Representation Handle Is Not Valid."));
    }
    const tag_t partTag = representationPartOf(m_pHandle);
    mzComStringC lookup = name;
    {
        // Names are looked up in the work part: the representation's part for the walk.
        const quietWorkPartC workPart(partTag);
        const tag_t named = featureOfNamedObjects(name, lookup);
        if (named != NULL_TAG) {
            return createFeatureDefinition(m_pHandle, named);
        }
    }
    NXOpen::BasePart* part = livePart(partTag);
    if (part == nullptr) {
        return componentNamed(m_pHandle, partTag, name);
    }
    try {
        part->Features()->LoadFeatureDataForSelection();
        NXOpen::Features::Feature* feature = part->Features()->FindObject(Str2NXStr(lookup));
        return createFeatureDefinition(m_pHandle, feature->Tag());
    } catch (const NXOpen::NXException&) {
        return componentNamed(m_pHandle, partTag, name);
    }
}

} // namespace KivoCadProxies::UGNX
