// cadObjectC: the adapter stubs of "AddAttribute", the method table, the default ToString, the
// wrap of script objects as model objects by their reported type, and the attribute check of
// "AddAttribute" answers.

#include "proxies/cadObjectC.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

namespace {

ProxyPtrT<cadAttributeC> addAttribute4(cadObjectC& self, const mzComStringC& attributeName,
                                       int32_t attributeClass, int32_t attributeType,
                                       const mzComVariantC& attributeValue) {
    return self.AddAttribute(attributeName, attributeClass, attributeType, attributeValue);
}

// The fifth argument is a script object when it holds one, else an empty one (never refused).
ProxyPtrT<cadAttributeC> addAttribute5(cadObjectC& self, const mzComStringC& attributeName,
                                       int32_t attributeClass, int32_t attributeType,
                                       const mzComVariantC& attributeValue,
                                       const mzComVariantC& scriptObject) {
    return self.AddAttribute(attributeName, attributeClass, attributeType, attributeValue,
                             variantToScriptObject(scriptObject));
}

ProxyPtrT<cadObjectC> wrapPlainObject(const mzIDispatchC& script) {
    return ProxyPtrT<cadObjectC>(new cadObjectVBST<cadObjectC>(script));
}

// The typed wrap of interface I, answered as a model object.
template <class I> ProxyPtrT<cadObjectC> wrapAs(const mzIDispatchC& script) {
    return ProxyPtrT<cadObjectC>(wrapScriptObject<I>(script).get());
}

// The model-object types a script object may report, with the wrap each gets.
struct objectTypeS {
    const char16_t* m_type;
    ProxyPtrT<cadObjectC> (*m_wrap)(const mzIDispatchC& script);
};

// clang-format off
const objectTypeS kObjectTypes[] = {
    {u"cadObjectC",              &wrapPlainObject},
    {u"cadAttributeC",           &wrapAs<cadAttributeC>},
    {u"cadDocumentC",            &wrapAs<cadDocumentC>},
    {u"cadModelDefinitionC",     &wrapAs<cadModelDefinitionC>},
    {u"cadModelRepresentationC", &wrapAs<cadModelRepresentationC>},
    {u"cadFeatureDefinitionC",   &wrapAs<cadFeatureDefinitionC>},
    {u"cadGeometryC",            &wrapAs<cadGeometryC>},
    {u"cadGeometryItemC",        &wrapAs<cadGeometryItemC>},
};
// clang-format on

} // namespace

const proxyClassInfo* cadObjectC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadObjectC::GetScriptingRoot>            ("GetScriptingRoot"),
        proxyMethod<&cadObjectC::ToString>                    ("ToString"),
        proxyMethod<&cadObjectC::IsValid>                     ("IsValid"),
        proxyMethod<&cadObjectC::GetObjectType>               ("GetObjectType"),
        proxyMethod<&cadObjectC::GetName>                     ("GetName"),
        proxyMethod<&cadObjectC::GetAttributes>               ("GetAttributes"),
        proxyMethod<&cadObjectC::GetAttributesFilteredByFlags>("GetAttributesFilteredByFlags"),
        proxyMethod<&cadObjectC::GetAttributesFilteredByName> ("GetAttributesFilteredByName"),
        proxyMethod<&addAttribute4>                           ("AddAttribute"),
        proxyMethod<&addAttribute5>                           ("AddAttribute"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadObjectC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

mzComStringC cadObjectC::ToString() {
    // Asked one by one: a script-backed object sees GetName, IsValid, GetObjectType in this order.
    const mzComStringC name = GetName();
    const bool valid = IsValid();
    const mzComStringC type = GetObjectType();
    return type + "{ Valid: " + (valid ? "1" : "0") + ", Name: " + name + " }";
}

ProxyPtrT<cadObjectC> wrapAsObject(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadObjectC>();
    }
    if (cadObjectC* native = nativeProxy<cadObjectC>(script)) {
        return ProxyPtrT<cadObjectC>(native);
    }
    const mzComStringC type = scriptObjectType(script);
    for (const objectTypeS& known : kObjectTypes) {
        if (type == mzComStringC(known.m_type)) {
            return known.m_wrap(script);
        }
    }
    throwUnknownDispatchType();
}

template <> ProxyPtrT<cadObjectC> wrapScriptObject<cadObjectC>(const mzIDispatchC& script) {
    return wrapAsObject(script);
}

ProxyPtrT<cadObjectC> variantToObject(const mzComVariantC& variant) {
    return variantToProxy<cadObjectC>(variant);
}

ProxyPtrT<cadAttributeC> attributeFromAnswer(const mzComVariantC& answer) {
    const ProxyPtrT<cadObjectC> object = variantToObject(answer);
    if (!object) {
        return ProxyPtrT<cadAttributeC>();
    }
    auto* attribute = dynamic_cast<cadAttributeC*>(object.get());
    if (attribute == nullptr) {
        throwUnknownDispatchType();
    }
    return ProxyPtrT<cadAttributeC>(attribute);
}

} // namespace KivoCadProxies
