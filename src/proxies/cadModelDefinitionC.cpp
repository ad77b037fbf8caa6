// cadModelDefinitionC: the stub of "AddFamilyTableRepresentation", the class record and the
// typed wrap of script model definitions.

#include "proxies/cadModelDefinitionC.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionVBST.h"
#include "proxies/cadModelRepresentationC.h"

namespace KivoCadProxies {

// Has external linkage because the row table in the header names it, unlike the manager's stubs,
// which stay local to their source file.
ProxyPtrT<cadModelRepresentationC>
addFamilyTableRepresentationStub(cadModelDefinitionC& self, const mzComStringC& memberName,
                                 const mzComVariantArrayC& attributes,
                                 const mzComVariantC& values) {
    // The whole list is converted before the model definition is called, so one wrong element
    // stops the call and no member is added.
    attributeListT list = arrayToProxyList<cadAttributeC>(
        attributes, [](const mzComVariantC& element, int32_t index) {
            // The method name and index serve the error text: a wrong object at index 2 is
            // reported as element 2.
            return checkedObject<cadAttributeC>(variantToObject(element),
                                                "AddFamilyTableRepresentation", index);
        });
    return self.AddFamilyTableRepresentation(memberName, list,
                                             KivoComApi::DictionaryObj(variantToDispatch(values)));
}

KV_CLASS_RECORD(cadModelDefinitionC, cadObjectC, CAD_MODEL_DEFINITION_ROWS)

template <>
ProxyPtrT<cadModelDefinitionC> wrapScriptObject<cadModelDefinitionC>(const mzIDispatchC& script) {
    // The script's type is asked before wrapping, so an object of another type throws instead of
    // getting a wrapper whose calls would fail later.
    return wrapAsModelObject<cadModelDefinitionC, cadModelDefinitionVBST<cadModelDefinitionC>>(
        script);
}

ProxyPtrT<cadModelDefinitionC> variantToModelDefinition(const mzComVariantC& variant) {
    return variantToProxy<cadModelDefinitionC>(variant);
}

} // namespace KivoCadProxies
