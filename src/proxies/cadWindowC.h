// The window interfaces of the scripting model: cadWindowC (any window), cadDocumentWindowC (a
// window that shows a document) and cadApplicationWindowC (the application's main window), their
// class records, native casts and the wrap that picks the interface by the window's type.
#pragma once

#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

class cadDocumentC;
class cadModelRepresentationC;

/// The window types GetWindowType answers; any other value is a plain window.
inline constexpr int32_t kDocumentWindowType = 1;
inline constexpr int32_t kApplicationWindowType = 2;

/// Any window. Abstract, no state; derives from proxyObjectC directly (not a model object).
class cadWindowC : public proxyInterfaceT<cadWindowC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual ProxyPtrT<cadScriptingRootC> GetScriptingRoot() = 0;
    virtual bool IsValid() = 0;
    virtual int32_t Close() = 0;
    virtual int32_t Raise() = 0;
    virtual int32_t GetWindowType() = 0;
    virtual int32_t GetX() = 0;
    virtual int32_t GetY() = 0;
    virtual int32_t GetWidth() = 0;
    virtual int32_t GetHeight() = 0;
};

/// A window that shows a document. Abstract, no state.
class cadDocumentWindowC : public proxyInterfaceT<cadDocumentWindowC, cadWindowC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual ProxyPtrT<cadDocumentC> GetDocument() = 0;
    virtual ProxyPtrT<cadModelRepresentationC> GetActiveRepresentation() = 0;
    virtual int32_t SetActiveRepresentation(ProxyPtrT<cadModelRepresentationC> representation) = 0;
    virtual int32_t Activate() = 0;
};

/// The application's main window: the window operations only (an empty method table).
class cadApplicationWindowC : public proxyInterfaceT<cadApplicationWindowC, cadWindowC> {
public:
    static const proxyClassInfo* staticClassInfo();
};

/// The native window of this module behind script as that interface (one reference added);
/// null for an empty object, a script object or a native object of another class.
ProxyPtrT<cadWindowC> toNativeWindow(const mzIDispatchC& script);
ProxyPtrT<cadDocumentWindowC> toNativeDocumentWindow(const mzIDispatchC& script);
ProxyPtrT<cadApplicationWindowC> toNativeApplicationWindow(const mzIDispatchC& script);

/// The window of a script object: null for an empty one; a native window itself (nothing
/// asked); else by the script's "GetWindowType" answer, read strictly as an integer: 1 a
/// document window (the native one, else a new cadDocumentWindowVBST), 2 an application window
/// (likewise), anything else, a failed call or an answer that is no integer a new plain
/// cadWindowVBST. Nothing is thrown for the type.
template <> ProxyPtrT<cadWindowC> wrapScriptObject<cadWindowC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above.
ProxyPtrT<cadWindowC> variantToWindow(const mzComVariantC& variant);

} // namespace KivoCadProxies
