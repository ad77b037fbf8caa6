// cadModelDefinitionC, one model held by a document (in NX the part or the template of a part
// family), which owns the document's representations: its table of script methods, from which
// its operations, its class record and its wrapper's forwards are made, and its typed wrap.
#pragma once

#include "proxies/modelInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadAttributeC;
class cadDocumentC;
class cadModelDefinitionC;
class cadModelRepresentationC;

/// The list of attributes a new family-table member takes.
using attributeListT = proxyListT<cadAttributeC>;

/// The stub of "AddFamilyTableRepresentation": the array's elements become the attribute list
/// through the wrap of model objects (an empty element a null entry; an object that is no
/// attribute throws cadExceptionC "Unknown Dispatch Type in 'AddFamilyTableRepresentation',
/// element " and its index), the value's object the dictionary (an empty one when it holds
/// none).
ProxyPtrT<cadModelRepresentationC>
addFamilyTableRepresentationStub(cadModelDefinitionC& self, const mzComStringC& memberName,
                                 const mzComVariantArrayC& attributes, const mzComVariantC& values);

// clang-format off
/// The model definition's script methods, in table order (see modelInterfaceT.h).
#define CAD_MODEL_DEFINITION_ROWS(X, S)                                                           \
    X(bool,                               IsRootModel,                  (), (), kvTyped)         \
    X(bool,                               IsEmbedded,                   (), (), kvTyped)         \
    X(ProxyPtrT<cadDocumentC>,            GetDocument,                  (), (), kvTyped)         \
    X(int32_t,                            GetModelType,                 (), (), kvTyped)         \
    X(mzComStringC,                       GetDefaultRepresentationName, (), (), kvTyped)         \
    X(ProxyPtrT<cadModelRepresentationC>, GetDefaultRepresentation,     (), (), kvTyped)         \
    X(ProxyPtrT<cadModelRepresentationC>, GetRepresentationByName,      (mzComStringC name),     \
      (name), kvTyped)                                                                           \
    X(mzComVariantArrayC,                 GetRepresentations,           (), (), kvTyped)         \
    X(mzComVariantArrayC,                 GetRepresentationsFiltered,                            \
      (mzComStringC familyTableMemberName, mzComStringC levelOfDetailName,                      \
       mzComStringC viewName, int32_t requiredFlags, int32_t excludedFlags),                     \
      (familyTableMemberName, levelOfDetailName, viewName, requiredFlags, excludedFlags),       \
      kvTyped)                                                                                   \
    S(ProxyPtrT<cadModelRepresentationC>, AddFamilyTableRepresentation,                          \
      (mzComStringC familyTableMemberName, attributeListT cadAttributes,                         \
       KivoComApi::DictionaryObj values),                                                        \
      (familyTableMemberName, cadAttributes, values), kvTyped,                                   \
      addFamilyTableRepresentationStub)
// clang-format on

/// The model definition interface, a model-object interface. Abstract; no state. Implemented
/// natively by the NX model definition and, for model definitions in script, by
/// cadModelDefinitionVBST.
class cadModelDefinitionC : public proxyInterfaceT<cadModelDefinitionC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_MODEL_DEFINITION_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Null for an empty script; a native model definition itself; else a new
/// cadModelDefinitionVBST when "GetObjectType" answers exactly "cadModelDefinitionC", otherwise
/// cadExceptionC "Unknown Dispatch Type".
template <>
ProxyPtrT<cadModelDefinitionC> wrapScriptObject<cadModelDefinitionC>(const mzIDispatchC& script);
ProxyPtrT<cadModelDefinitionC> variantToModelDefinition(const mzComVariantC& variant);

} // namespace KivoCadProxies
