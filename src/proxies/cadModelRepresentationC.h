// cadModelRepresentationC, one representation of a model definition (a family member, a level of
// detail or a view; in NX the part or a member of its family): its table of script methods,
// from which its operations, its class record and its wrapper's forwards are made, the stubs
// whose arguments convert in their own way, and its typed wrap.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadSelectionC.h"
#include "proxies/modelInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadAxisFeatureDefinitionC;
class cadCsysFeatureDefinitionC;
class cadFeatureDefinitionC;
class cadModelDefinitionC;
class cadModelRepresentationC;
class cadModelRepresentationGeometryC;
class cadPlaneFeatureDefinitionC;

/// "ExportToFile": the file name is a text only, as SaveAs reads it (ExportToFile(7, ...) is a
/// type mismatch, never a file named 7); the parameters are an empty value (no parameters) or a
/// dictionary, the object the value holds asked for its call-by-name interface; any other value
/// (a text, a number, a model object such as a document) is the argument's type mismatch, so
/// the export is not made.
int32_t exportToFileStub(cadModelRepresentationC& self, fileNameS filename,
                         const mzComStringC& format, const mzComVariantC& parameters);
/// An axis number as scripts give it: a double (numeric in the strict pass), truncated toward
/// zero; a value that fits no int is a type mismatch of its argument.
struct axisNumberS {
    int32_t m_value;
};
/// "CreateCsysOffsetPlane", with the axis number read as above.
ProxyPtrT<cadPlaneFeatureDefinitionC>
createCsysOffsetPlaneStub(cadModelRepresentationC& self, const mzComStringC& name,
                          ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition,
                          axisNumberS axisNr, double offset);
/// "SearchComponents": the callback is the object the value holds, asked for its call-by-name
/// interface (an empty handle for an empty or non-object value; never refused).
mzComVariantArrayC searchComponentsStub(cadModelRepresentationC& self,
                                        ProxyPtrT<cadSelectionC> selection,
                                        ProxyPtrT<cadModelRepresentationC> representation,
                                        int32_t depth, const mzComVariantC& callback);

// clang-format off
/// The representation's script methods, in table order (see modelInterfaceT.h). The meta-feature
/// and import operations give lists of objects of any model-object interface.
#define CAD_MODEL_REPRESENTATION_ROWS(X, S)                                                      \
    X(mzComStringC,       GetFamilyTableMemberName, (), (), kvTyped)                            \
    X(mzComStringC,       GetLevelOfDetailName,     (), (), kvTyped)                            \
    X(mzComStringC,       GetViewName,              (), (), kvTyped)                            \
    X(int32_t,            GetRepresentationType,    (), (), kvTyped)                            \
    X(bool,               IsGroupExisting,          (mzComStringC name), (name), kvTyped)       \
    X(int32_t,            CreateGroup,              (mzComStringC name, mzComVariantArrayC features), \
      (name, features), kvTyped)                                                                \
    X(int32_t,            DestroyGroup,             (mzComStringC name), (name), kvTyped)       \
    X(bool,               CanExportToFormat,        (mzComStringC format), (format), kvTyped)   \
    S(int32_t,            ExportToFile,                                                         \
      (mzComStringC filename, mzComStringC format, mzIDispatchC parameters),                    \
      (filename, format, parameters), kvTyped, exportToFileStub)                                \
    X(int32_t,            ExportToFiles,                                                        \
      (mzComVariantArrayC fileNames, mzComVariantArrayC format, mzComVariantArrayC paramsArray), \
      (fileNames, format, paramsArray), kvTyped)                                                \
    X(int32_t,            Regenerate,               (), (), kvTyped)                            \
    X(ProxyPtrT<cadCsysFeatureDefinitionC>,  CreateAbsoluteCsys,                                 \
      (mzComStringC name, matrixC4x4<double> position), (name, position), kvTyped)              \
    X(ProxyPtrT<cadPlaneFeatureDefinitionC>, CreateAbsolutePlane,                                \
      (mzComStringC name, matrixC4x4<double> position), (name, position), kvChecked)            \
    X(ProxyPtrT<cadAxisFeatureDefinitionC>,  CreateAbsoluteAxis,                                 \
      (mzComStringC name, vectorC3d<double> pPoint, vectorC3d<double> pDirection),               \
      (name, pPoint, pDirection), kvChecked)                                                    \
    S(ProxyPtrT<cadPlaneFeatureDefinitionC>, CreateCsysOffsetPlane,                              \
      (mzComStringC name, ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition,           \
       int32_t axisNr, double offset),                                                          \
      (name, csysFeatureDefinition, axisNr, offset), kvChecked, createCsysOffsetPlaneStub)      \
    X(proxyListT<cadObjectC>, CreateCsysOffsetMetaFeatures,                                     \
      (ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition, mzComVariantC value),        \
      (csysFeatureDefinition, value), kvTyped)                                                  \
    X(proxyListT<cadObjectC>, CreateImportFeature,                                              \
      (mzComStringC fileName, mzComStringC format, mzComStringC options,                        \
       matrixC4x4<double> position),                                                            \
      (fileName, format, options, position), kvTyped)                                           \
    X(ProxyPtrT<cadModelDefinitionC>,    GetOwner,         (), (), kvTyped)                     \
    X(mzComVariantArrayC,                GetFeatures,      (), (), kvTyped)                     \
    X(ProxyPtrT<cadFeatureDefinitionC>,  GetFeatureByName, (mzComStringC name), (name), kvChecked) \
    X(mzComVariantArrayC,                GetComponents,    (), (), kvTyped)                     \
    S(mzComVariantArrayC,                SearchComponents,                                      \
      (ProxyPtrT<cadSelectionC> selection, ProxyPtrT<cadModelRepresentationC> representation,  \
       int32_t depth, mzIDispatchC callback),                                                   \
      (selection, representation, depth, callback), kvTyped, searchComponentsStub)              \
    X(ProxyPtrT<cadModelRepresentationGeometryC>, GetGeometry, (), (), kvTyped)
// clang-format on

/// The model representation interface, a model-object interface. Abstract; no state.
/// Implemented natively by the NX representation and, for representations in script, by
/// cadModelRepresentationVBST. Its operations are declared in table order.
class cadModelRepresentationC : public proxyInterfaceT<cadModelRepresentationC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_MODEL_REPRESENTATION_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Null for an empty script; a native representation itself; else a new
/// cadModelRepresentationVBST when "GetObjectType" answers exactly "cadModelRepresentationC",
/// otherwise cadExceptionC "Unknown Dispatch Type".
template <>
ProxyPtrT<cadModelRepresentationC>
wrapScriptObject<cadModelRepresentationC>(const mzIDispatchC& script);
ProxyPtrT<cadModelRepresentationC> variantToModelRepresentation(const mzComVariantC& variant);

} // namespace KivoCadProxies

/// The reader of axis numbers (its signature names a double).
template <> struct proxyArgT<KivoCadProxies::axisNumberS> {
    using signatureType = double;
    static KivoCadProxies::axisNumberS read(proxyAutoParaListC& list, int32_t i, bool relaxed);
};
