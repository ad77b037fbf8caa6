// cadSelectionC, one selected item of the interactive session: the representation it was picked
// in (its context), the component path leading to it (as a text, a list and a matrix), the
// picked model object and point, and its highlight; its table of script methods and its wrap.
#pragma once

#include "proxies/selectionInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadModelRepresentationC;

// clang-format off
/// The selection's script methods, in table order (see selectionInterfaceT.h). Points and
/// matrices that scripts give as something else arrive as the origin and the zero matrix.
#define CAD_SELECTION_ROWS(X, S, N)                                                               \
    X(bool,                               IsValid,                (), (), kvTyped)                \
    X(mzComStringC,                       GetObjectType,          (), (), kvTyped)                \
    X(mzComStringC,                       ToString,               (), (), kvTyped)                \
    X(ProxyPtrT<cadModelRepresentationC>, GetContext,             (), (), kvTyped)                \
    X(int32_t,                            SetContext,                                             \
      (ProxyPtrT<cadModelRepresentationC> context), (context), kvTyped)                           \
    X(mzComVariantArrayC,                 GetComponentPathList,   (), (), kvTyped)                \
    X(mzComStringC,                       GetComponentPath,       (), (), kvTyped)                \
    X(int32_t,                            SetComponentPathList,                                   \
      (mzComVariantArrayC pathList), (pathList), kvTyped)                                         \
    X(int32_t,                            SetComponentPath,       (mzComStringC path), (path),    \
      kvTyped)                                                                                    \
    X(ProxyPtrT<cadObjectC>,              GetObject,              (), (), kvTyped)                \
    X(int32_t,                            SetObject,              (ProxyPtrT<cadObjectC> object), \
      (object), kvTyped)                                                                          \
    X(vectorC3d<double>,                  GetPoint,               (), (), kvTyped)                \
    X(int32_t,                            SetPoint,               (vectorC3d<double> point),      \
      (point), kvTyped)                                                                           \
    X(int32_t,                            SetHighlight,           (bool highlight), (highlight),  \
      kvTyped)                                                                                    \
    X(matrixC4x4<double>,                 GetComponentPathMatrix, (), (), kvTyped)
// clang-format on

/// The selection interface (not a model object: its base is proxyObjectC). Abstract; no state.
/// Implemented natively by the NX selection and, for selections in script, by cadSelectionVBST.
/// Scripts pass the highlight as an integer (non-zero is on); its wrapper sends 1 or 0.
class cadSelectionC : public proxyInterfaceT<cadSelectionC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    KV_SELECTION_DECLARE(CAD_SELECTION_ROWS)
};

/// Null for an empty script; a native selection itself; else a new cadSelectionVBST around it
/// (no type question). Nothing is thrown.
template <> ProxyPtrT<cadSelectionC> wrapScriptObject<cadSelectionC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above: null for an empty value or one holding no object.
ProxyPtrT<cadSelectionC> variantToSelection(const mzComVariantC& variant);

} // namespace KivoCadProxies
