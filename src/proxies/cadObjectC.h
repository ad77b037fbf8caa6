// cadObjectC, the base interface of every model object of the scripting model (attributes,
// documents, model definitions and representations, features, geometry): its operations, its
// class record, its default ToString, and the wrap of a script object as a model object.
#pragma once

#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

class cadAttributeC;

/// The model-object interface. Abstract; no state. Native objects derive from it through
/// their implementation templates, script objects reach the plug-in as cadObjectVBST<I>.
class cadObjectC : public proxyInterfaceT<cadObjectC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual ProxyPtrT<cadScriptingRootC> GetScriptingRoot() = 0;
    /// GetObjectType, then "{ Valid: " IsValid as 0 or 1, ", Name: " GetName " }", each
    /// through the object's own operations, asked in the order GetName, IsValid, GetObjectType.
    virtual mzComStringC ToString();
    virtual mzComStringC GetObjectType() = 0;
    virtual bool IsValid() = 0;
    virtual mzComStringC GetName() = 0;
    virtual mzComVariantArrayC GetAttributes() = 0;
    virtual mzComVariantArrayC GetAttributesFilteredByFlags(int32_t requiredFlags,
                                                            int32_t excludedFlags,
                                                            int32_t atLeastOneFlags) = 0;
    virtual mzComVariantArrayC GetAttributesFilteredByName(mzComStringC name) = 0;
    virtual ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName,
                                                  int32_t attributeClass, int32_t attributeType,
                                                  mzComVariantC attributeValue,
                                                  mzIDispatchC scriptObject) = 0;
    virtual ProxyPtrT<cadAttributeC> AddAttribute(mzComStringC attributeName,
                                                  int32_t attributeClass, int32_t attributeType,
                                                  mzComVariantC attributeValue) = 0;
};

/// A script object as a model object: null for an empty one, the native cadObjectC of this
/// module itself, else the wrap its "GetObjectType" answer names, compared exactly and with
/// case: "cadObjectC" a plain object wrapper; "cadAttributeC", "cadDocumentC",
/// "cadModelDefinitionC", "cadModelRepresentationC", "cadFeatureDefinitionC", "cadGeometryC",
/// "cadGeometryItemC" the typed wrap of that interface (which asks its own questions). Any
/// other answer, a failed call or an answer that is no text throws cadExceptionC "Unknown
/// Dispatch Type" and builds nothing.
ProxyPtrT<cadObjectC> wrapAsObject(const mzIDispatchC& script);
/// The generic wrap of model objects: wrapAsObject.
template <> ProxyPtrT<cadObjectC> wrapScriptObject<cadObjectC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadObjectC> variantToObject(const mzComVariantC& variant);

/// The attribute an "AddAttribute" answered: null for an empty answer; the object of
/// variantToObject when it is an attribute; any other object throws cadExceptionC "Unknown
/// Dispatch Type" (it is never handed out under the wrong type).
ProxyPtrT<cadAttributeC> attributeFromAnswer(const mzComVariantC& answer);

} // namespace KivoCadProxies
