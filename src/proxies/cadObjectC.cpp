// cadObjectC: the adapter stubs of "AddAttribute", the method table, the default ToString, the
// wrap of script objects as model objects by their reported type, and the attribute check of
// "AddAttribute" answers.

#include "proxies/cadObjectC.h"

#include "proxies/cadAttributeC.h"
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

ProxyPtrT<cadObjectC> wrapAttribute(const mzIDispatchC& script) {
    return ProxyPtrT<cadObjectC>(wrapScriptObject<cadAttributeC>(script).get());
}

// The model-object types a script object may report, with the wrap each gets. The interfaces
// of documents, model definitions and representations, features and geometry add their rows.
struct objectTypeS {
    const char16_t* m_type;
    ProxyPtrT<cadObjectC> (*m_wrap)(const mzIDispatchC& script);
};

// clang-format off
const objectTypeS kObjectTypes[] = {
    {u"cadObjectC",    &wrapPlainObject},
    {u"cadAttributeC", &wrapAttribute},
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
    return GetObjectType() + "{ Valid: " + (IsValid() ? "1" : "0") + ", Name: " + GetName() + " }";
}

template <> ProxyPtrT<cadObjectC> wrapScriptObject<cadObjectC>(const mzIDispatchC& script) {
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
