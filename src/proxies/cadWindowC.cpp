// The window interfaces: their class records, native casts and the wrap by window type.

#include "proxies/cadWindowC.h"

#include "proxies/cadWindowVBST.h"

namespace KivoCadProxies {

// Describes the three window interfaces to the proxy runtime and picks the one under which a
// script window is presented. The records form a chain: the document and application windows list
// only their own rows and name cadWindowC as parent, which in turn names proxyObjectC. A value
// passes through variantToWindow to the wrap, which looks for a native window first and asks the
// script for its type only when there is none. Wrappers are not remembered, so wrapping one script
// object twice gives two wrappers over it.
const proxyClassInfo* cadWindowC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadWindowC::GetScriptingRoot>("GetScriptingRoot"),
        proxyMethod<&cadWindowC::IsValid>         ("IsValid"),
        proxyMethod<&cadWindowC::Close>           ("Close"),
        proxyMethod<&cadWindowC::Raise>           ("Raise"),
        proxyMethod<&cadWindowC::GetWindowType>   ("GetWindowType"),
        proxyMethod<&cadWindowC::GetX>            ("GetX"),
        proxyMethod<&cadWindowC::GetY>            ("GetY"),
        proxyMethod<&cadWindowC::GetWidth>        ("GetWidth"),
        proxyMethod<&cadWindowC::GetHeight>       ("GetHeight"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadWindowC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

const proxyClassInfo* cadDocumentWindowC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadDocumentWindowC::GetDocument>            ("GetDocument"),
        proxyMethod<&cadDocumentWindowC::GetActiveRepresentation>("GetActiveRepresentation"),
        proxyMethod<&cadDocumentWindowC::SetActiveRepresentation>("SetActiveRepresentation"),
        proxyMethod<&cadDocumentWindowC::Activate>               ("Activate"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadDocumentWindowC", proxyParents<cadWindowC>(), kMethods);
    return &record;
}

const proxyClassInfo* cadApplicationWindowC::staticClassInfo() {
    // The end row must stay even though there are no methods: it closes the table, and an array
    // needs at least one element.
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record =
        proxyClassRecord("cadApplicationWindowC", proxyParents<cadWindowC>(), kMethods);
    return &record;
}

// A miss is a null pointer from nativeProxy and becomes an empty ProxyPtrT, which the wrap below
// tests as a condition.
ProxyPtrT<cadWindowC> toNativeWindow(const mzIDispatchC& script) {
    return ProxyPtrT<cadWindowC>(nativeProxy<cadWindowC>(script));
}

ProxyPtrT<cadDocumentWindowC> toNativeDocumentWindow(const mzIDispatchC& script) {
    return ProxyPtrT<cadDocumentWindowC>(nativeProxy<cadDocumentWindowC>(script));
}

ProxyPtrT<cadApplicationWindowC> toNativeApplicationWindow(const mzIDispatchC& script) {
    return ProxyPtrT<cadApplicationWindowC>(nativeProxy<cadApplicationWindowC>(script));
}

namespace {

// The script's window type, read strictly; 0 (a plain window) when the call fails or the answer
// is no integer (the failure stays the thread's last call error and is not raised).
int32_t scriptWindowType(const mzIDispatchC& script) {
    int32_t type = 0;
    // Uses invoke and its return code instead of forwardCall, whose failures throw; an unanswered
    // type question must not stop the wrap.
    if (KivoCadComm::invoke(script, mzComStringC(u"GetWindowType"), kDispatchMethod, &type) != 0) {
        // A literal 0 rather than the variable, so the result does not depend on what a failed
        // call left in it.
        return 0;
    }
    return type;
}

// X is the interface and W the wrapper template; building W<X> makes the wrapper derive from
// exactly that interface. For type 1 the new object is a
// cadDocumentWindowVBST<cadDocumentWindowC>, which the caller receives as a cadWindowC pointer.
template <class X, template <class> class W>
ProxyPtrT<cadWindowC> typedWindow(const mzIDispatchC& script) {
    if (X* native = nativeProxy<X>(script)) {
        return ProxyPtrT<cadWindowC>(native);
    }
    return ProxyPtrT<cadWindowC>(new W<X>(script));
}

} // namespace

template <> ProxyPtrT<cadWindowC> wrapScriptObject<cadWindowC>(const mzIDispatchC& script) {
    // Has to come first: the paths below that find no native window end in a new wrapper, which
    // would then hold an empty object.
    if (!script.isValid()) {
        return ProxyPtrT<cadWindowC>();
    }
    // Comes before the type question so that a native window keeps its identity and is not called
    // merely to be classified.
    if (ProxyPtrT<cadWindowC> native = toNativeWindow(script)) {
        return native;
    }
    // An answer of 7 matches no case and gets the plain wrapper, as does the 0 that stands for a
    // failed call.
    switch (scriptWindowType(script)) {
    case kDocumentWindowType:
        return typedWindow<cadDocumentWindowC, cadDocumentWindowVBST>(script);
    case kApplicationWindowType:
        return typedWindow<cadApplicationWindowC, cadApplicationWindowVBST>(script);
    default:
        return ProxyPtrT<cadWindowC>(new cadWindowVBST<cadWindowC>(script));
    }
}

ProxyPtrT<cadWindowC> variantToWindow(const mzComVariantC& variant) {
    return variantToProxy<cadWindowC>(variant);
}

} // namespace KivoCadProxies
