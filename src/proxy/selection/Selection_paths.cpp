// The NX selection's component path: the path as text and as a list of component names, read
// by walking the context's representations and set by looking the names up below the context.

#include "proxy/selection/Selection.h"

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/nxModelObjects.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/proxyConversions.h"

namespace KivoCadProxies::UGNX {

namespace {

// The representation the component places, as its model names it; null when it has no model.
ProxyPtrT<cadModelRepresentationC> placedRepresentation(cadComponentFeatureDefinitionC& component) {
    const ProxyPtrT<cadModelDefinitionC> model = component.GetReferencedModel();
    return model ? model->GetRepresentationByName(component.GetRepresentationName())
                 : ProxyPtrT<cadModelRepresentationC>();
}

// The component of the representation with that NX tag; null when it has none.
ProxyPtrT<cadComponentFeatureDefinitionC> componentWithTag(cadModelRepresentationC& holder,
                                                           tag_t tag) {
    const mzComVariantArrayC components = holder.GetComponents();
    for (int32_t i = 0; i < components.count(); ++i) {
        const ProxyPtrT<cadComponentFeatureDefinitionC> component =
            wrapScriptObject<cadComponentFeatureDefinitionC>(variantToDispatch(components[i]));
        if (component && tagOfFeatureDefinition(component.get()) == tag) {
            return component;
        }
    }
    return ProxyPtrT<cadComponentFeatureDefinitionC>();
}

[[noreturn]] void throwNoContextForPath() {
    throwProxyError(mzComStringC(u"Context not set. Before setting the component path enter a "
                                 u"valid context model representation."));
}

} // namespace

mzComStringC SelectionImplC::getComponentPath() {
    const mzComVariantArrayC names = getComponentPathList();
    mzComStringC path(u"/");
    for (int32_t i = 0; i < names.count(); ++i) {
        mzComStringC name;
        (void)names[i].toString(&name);
        path += name;
        path += u"/";
    }
    return path;
}

mzComVariantArrayC SelectionImplC::getComponentPathList() {
    ProxyPtrT<cadModelRepresentationC> current = getContext();
    mzComVariantArrayC names;
    if (!current) {
        return names;
    }
    for (const tag_t tag : m_componentPath) {
        if (!current) {
            break; // a component without a representation ends the readable path
        }
        const ProxyPtrT<cadComponentFeatureDefinitionC> component = componentWithTag(*current, tag);
        if (!component) {
            m_componentPath.clear();
            return mzComVariantArrayC();
        }
        (void)names.append(mzComVariantC(component->GetName()));
        current = placedRepresentation(*component);
    }
    return names;
}

int32_t SelectionImplC::setComponentPath(const mzComStringC& path) {
    // A leading "/" is the root's; a path written without it keeps its first name.
    mzComStringC rest = path.startsWith('/') ? path.mid(1) : path;
    mzComVariantArrayC names;
    while (!rest.isEmpty()) {
        (void)names.append(mzComVariantC(rest.splitFirst(mzComStringC(u"/"))));
    }
    return setComponentPathList(names);
}

std::vector<tag_t> SelectionImplC::pathFromNames(const mzComVariantArrayC& list) {
    ProxyPtrT<cadModelRepresentationC> current = getContext();
    if (!current) {
        throwNoContextForPath();
    }
    std::vector<tag_t> path;
    for (int32_t i = 0; i < list.count(); ++i) {
        mzComStringC name;
        (void)list[i].toString(&name);
        const ProxyPtrT<cadFeatureDefinitionC> feature =
            current ? current->GetFeatureByName(name) : ProxyPtrT<cadFeatureDefinitionC>();
        auto* component = dynamic_cast<cadComponentFeatureDefinitionC*>(feature.get());
        if (component == nullptr) {
            throwProxyError("Invalid Component Path. Couldn't find component '" + name +
                            "' under '" + (current ? current->GetName() : mzComStringC()) + "'.");
        }
        path.push_back(tagOfFeatureDefinition(component));
        current = placedRepresentation(*component);
    }
    return path;
}

int32_t SelectionImplC::setComponentPathList(const mzComVariantArrayC& list) {
    // Built aside and taken only when every name was found: a failed set keeps the old path.
    m_componentPath = pathFromNames(list);
    return resolve();
}

} // namespace KivoCadProxies::UGNX
