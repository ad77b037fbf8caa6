// The feature definitions, the script view of one feature of a model representation:
// cadFeatureDefinitionC and its kinds axis, component, coordinate system, import and plane, each
// with its table of script methods (from which its operations, class record and wrapper forwards
// are made) and its typed wrap.
#pragma once

#include "proxies/modelInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadFeatureDefinitionGeometryC;
class cadModelDefinitionC;
class cadModelRepresentationC;

// clang-format off
/// The feature definition's script methods, in table order (see modelInterfaceT.h).
#define CAD_FEATURE_DEFINITION_ROWS(X, S)                                                         \
    X(mzComStringC,                             GetFeatureType,   (), (), kvTyped)               \
    X(int32_t,                                  GetFeatureStatus, (), (), kvTyped)               \
    X(bool,                                     IsGrouped,        (), (), kvTyped)               \
    X(mzComVariantArrayC,                       GetGroupNames,    (), (), kvTyped)               \
    X(bool,                                     IsPatterned,      (), (), kvTyped)               \
    X(mzComVariantArrayC,                       GetPatternNames,  (), (), kvTyped)               \
    X(ProxyPtrT<cadModelRepresentationC>,       GetOwner,         (), (), kvTyped)               \
    X(ProxyPtrT<cadFeatureDefinitionGeometryC>, GetGeometry,      (), (), kvTyped)

#define CAD_AXIS_FEATURE_DEFINITION_ROWS(X, S)                                                    \
    X(vectorC3d<double>, GetPoint,     (), (), kvTyped)                                          \
    X(vectorC3d<double>, GetDirection, (), (), kvTyped)

#define CAD_COMPONENT_FEATURE_DEFINITION_ROWS(X, S)                                               \
    X(ProxyPtrT<cadModelDefinitionC>, GetReferencedModel,    (), (), kvTyped)                    \
    X(mzComStringC,                   GetRepresentationName, (), (), kvTyped)                    \
    X(matrixC4x4<double>,             GetPosition,           (), (), kvTyped)

#define CAD_CSYS_FEATURE_DEFINITION_ROWS(X, S)                                                    \
    X(matrixC4x4<double>, GetPosition, (), (), kvTyped)

#define CAD_IMPORT_FEATURE_DEFINITION_ROWS(X, S)                                                  \
    X(mzComStringC,       GetSourceFileName, (), (), kvTyped)                                    \
    X(mzComStringC,       GetSourceFormat,   (), (), kvTyped)                                    \
    X(matrixC4x4<double>, GetPosition,       (), (), kvTyped)

#define CAD_PLANE_FEATURE_DEFINITION_ROWS(X, S)                                                   \
    X(vectorC3d<double>, GetNormal,     (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetUDirection, (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetVDirection, (), (), kvTyped)                                         \
    X(double,            GetOffset,     (), (), kvTyped)
// clang-format on

/// The feature definition interface, a model-object interface; the base of the kinds and the
/// interface of features of no special kind. Abstract; no state.
class cadFeatureDefinitionC : public proxyInterfaceT<cadFeatureDefinitionC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_FEATURE_DEFINITION_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Declares a kind of feature: its own operations after those of cadFeatureDefinitionC.
#define KV_FEATURE_KIND(KIND, ROWS)                                                                \
    class KIND : public proxyInterfaceT<KIND, cadFeatureDefinitionC> {                             \
    public:                                                                                        \
        static const proxyClassInfo* staticClassInfo();                                            \
        ROWS(KV_DECLARE_X, KV_DECLARE_S)                                                           \
    };

/// A datum axis: a point on it and its direction.
KV_FEATURE_KIND(cadAxisFeatureDefinitionC, CAD_AXIS_FEATURE_DEFINITION_ROWS)
/// An assembly component: the model it places, the representation it uses, its placement.
KV_FEATURE_KIND(cadComponentFeatureDefinitionC, CAD_COMPONENT_FEATURE_DEFINITION_ROWS)
/// A datum coordinate system as a 4x4 matrix.
KV_FEATURE_KIND(cadCsysFeatureDefinitionC, CAD_CSYS_FEATURE_DEFINITION_ROWS)
/// An imported file: its name, format and placement (implemented only in script).
KV_FEATURE_KIND(cadImportFeatureDefinitionC, CAD_IMPORT_FEATURE_DEFINITION_ROWS)
/// A datum plane: its normal, two in-plane directions and its offset.
KV_FEATURE_KIND(cadPlaneFeatureDefinitionC, CAD_PLANE_FEATURE_DEFINITION_ROWS)

/// Null for an empty script; a native feature of any kind itself (nothing asked). Otherwise
/// "GetObjectType" must answer exactly "cadFeatureDefinitionC" (else cadExceptionC "Unknown
/// Dispatch Type"), and "GetFeatureType" picks the kind: "cadUnknownFeatureDefinitionC" a plain
/// feature wrapper, a kind's class name that kind's wrap, anything else cadExceptionC "Unknown
/// Feature Type".
template <>
ProxyPtrT<cadFeatureDefinitionC> wrapScriptObject<cadFeatureDefinitionC>(const mzIDispatchC& s);
/// Each kind's wrap: null, the native object of that kind, else both questions asked again and
/// a new wrapper of the kind when the answers are "cadFeatureDefinitionC" and the kind's name
/// ("Unknown Dispatch Type" / "Unknown Feature Type" otherwise).
template <>
ProxyPtrT<cadAxisFeatureDefinitionC>
wrapScriptObject<cadAxisFeatureDefinitionC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadComponentFeatureDefinitionC>
wrapScriptObject<cadComponentFeatureDefinitionC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadCsysFeatureDefinitionC>
wrapScriptObject<cadCsysFeatureDefinitionC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadImportFeatureDefinitionC>
wrapScriptObject<cadImportFeatureDefinitionC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadPlaneFeatureDefinitionC>
wrapScriptObject<cadPlaneFeatureDefinitionC>(const mzIDispatchC& script);

ProxyPtrT<cadFeatureDefinitionC> variantToFeatureDefinition(const mzComVariantC& variant);
ProxyPtrT<cadCsysFeatureDefinitionC> variantToCsysFeatureDefinition(const mzComVariantC& variant);

} // namespace KivoCadProxies
