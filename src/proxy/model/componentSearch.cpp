// The component search of representations (see componentSearch.h).

#include "proxy/model/componentSearch.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/proxyConversions.h"

namespace KivoCadProxies::UGNX {

namespace {

ProxyPtrT<cadSelectionC> managerSelection(cadScriptingRootC* root) {
    const ProxyPtrT<cadSelectionManagerC> manager =
        root != nullptr ? root->GetSelectionManager() : ProxyPtrT<cadSelectionManagerC>();
    if (!manager) {
        throwProxyError(mzComStringC(u"Cannot search components: there is no active scripting "
                                     u"root with a selection manager"));
    }
    return manager->CreateSelection();
}

selectionMakerFn& installedSelectionMaker() {
    static selectionMakerFn maker = &managerSelection;
    return maker;
}

// What a place must show: the wanted model's name and member name.
struct wantedPlaceS {
    mzComStringC m_model;
    mzComStringC m_member;
};

// The representation a component names in its model; never creates a family member.
ProxyPtrT<cadModelRepresentationC> representationOfComponent(cadComponentFeatureDefinitionC& c) {
    const ProxyPtrT<cadModelDefinitionC> model = c.GetReferencedModel();
    if (!model) {
        return ProxyPtrT<cadModelRepresentationC>();
    }
    const mzComStringC name = c.GetRepresentationName();
    if (auto* native = dynamic_cast<ModelDefinition*>(model.get())) {
        return native->findRepresentationByName(name);
    }
    return model->GetRepresentationByName(name);
}

struct searchS {
    cadModelRepresentationC& m_self;
    ProxyPtrT<cadScriptingRootC> m_root;
    wantedPlaceS m_wanted;
    mzComVariantArrayC m_found;

    bool matches(cadComponentFeatureDefinitionC& component,
                 const ProxyPtrT<cadModelRepresentationC>& representation) {
        const ProxyPtrT<cadModelDefinitionC> model = component.GetReferencedModel();
        return model && representation && model->GetName() == m_wanted.m_model &&
               representation->GetFamilyTableMemberName() == m_wanted.m_member;
    }

    void addPlace(const ProxyPtrT<cadComponentFeatureDefinitionC>& component,
                  const mzComStringC& path) {
        const ProxyPtrT<cadSelectionC> selection = installedSelectionMaker()(m_root.get());
        if (!selection) {
            return;
        }
        (void)selection->SetContext(ProxyPtrT<cadModelRepresentationC>(&m_self));
        (void)selection->SetComponentPath(path);
        (void)selection->SetObject(ProxyPtrT<cadObjectC>(component.get()));
        if (selection->IsValid()) {
            (void)m_found.append(objectToVariant(selection));
        }
    }

    void below(cadModelRepresentationC& start, const mzComStringC& path, int32_t depth) {
        const mzComVariantArrayC components = start.GetComponents();
        for (int32_t i = 0; i < components.count(); ++i) {
            const ProxyPtrT<cadComponentFeatureDefinitionC> component =
                wrapScriptObject<cadComponentFeatureDefinitionC>(variantToDispatch(components[i]));
            if (!component) {
                continue;
            }
            const ProxyPtrT<cadModelRepresentationC> representation =
                representationOfComponent(*component);
            if (matches(*component, representation)) {
                addPlace(component, path);
            }
            if (depth != 0 && representation) {
                below(*representation, path + component->GetName() + "/", depth - 1);
            }
        }
    }
};

} // namespace

selectionMakerFn installSelectionMaker(selectionMakerFn maker) {
    const selectionMakerFn previous = installedSelectionMaker();
    installedSelectionMaker() = maker != nullptr ? maker : &managerSelection;
    return previous;
}

mzComVariantArrayC searchComponents(cadModelRepresentationC& self,
                                    const ProxyPtrT<cadSelectionC>& selection,
                                    const ProxyPtrT<cadModelRepresentationC>& wanted,
                                    int32_t depth) {
    const ProxyPtrT<cadModelDefinitionC> wantedModel = wanted ? wanted->GetOwner() : nullptr;
    searchS search{self,
                   self.GetScriptingRoot(),
                   {wantedModel ? wantedModel->GetName() : mzComStringC(),
                    wanted ? wanted->GetFamilyTableMemberName() : mzComStringC()},
                   mzComVariantArrayC()};
    if (!selection) {
        search.below(self, mzComStringC(u"/"), depth);
        return search.m_found;
    }
    const ProxyPtrT<cadObjectC> held = selection->GetObject();
    auto* component = dynamic_cast<cadComponentFeatureDefinitionC*>(held.get());
    if (component == nullptr) {
        throwProxyError(mzComStringC(u"Selection does not hold a component"));
    }
    const ProxyPtrT<cadModelRepresentationC> start = representationOfComponent(*component);
    if (start) {
        search.below(*start, selection->GetComponentPath() + component->GetName() + "/", depth);
    }
    return search.m_found;
}

} // namespace KivoCadProxies::UGNX
