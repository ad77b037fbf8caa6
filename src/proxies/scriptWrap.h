// Turning script objects into interface pointers: wrapScriptObject (specialised once per
// interface, beside its wrapper), its variant front end, the two wrap forms they are made of,
// and the readers and writers through which the generated dispatch stubs take and give
// interface pointers (in the wrapping and the native-only form) and lists of texts.
#pragma once

#include "proxies/cadExceptionC.h"
#include "proxies/proxyConversions.h"

#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"

#include <cstdint>
#include <type_traits>

namespace KivoCadProxies {

/// The interface pointer for a script object: null for an empty one, this module's own object
/// when script is one of interface I, else a new script-backed wrapper of I. Model-object
/// interfaces first ask the script "GetObjectType" and throw cadExceptionC "Unknown Dispatch
/// Type" unless it answers I's class name exactly. Specialised by each interface.
template <class I> ProxyPtrT<I> wrapScriptObject(const mzIDispatchC& script);

/// The variant front end: variantToDispatch, then wrapScriptObject.
template <class I> ProxyPtrT<I> variantToProxy(const mzComVariantC& variant) {
    return wrapScriptObject<I>(variantToDispatch(variant));
}

/// The wrap without a type question: null, the native object, or a new W around script.
template <class I, class W> ProxyPtrT<I> wrapAsWrapper(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<I>();
    }
    if (I* native = nativeProxy<I>(script)) {
        return ProxyPtrT<I>(native);
    }
    return ProxyPtrT<I>(new W(script));
}

/// The script's answer to "GetObjectType": empty when the call fails; an answer that is no
/// text leaves the conversion error as the thread's last call error and gives empty.
mzComStringC scriptObjectType(const mzIDispatchC& script);
/// Throws cadExceptionC "Unknown Dispatch Type".
[[noreturn]] void throwUnknownDispatchType();

/// The wrap of a model-object interface: as wrapAsWrapper, but a script object must report
/// I's class name (compared with case) before a wrapper is made.
template <class I, class W> ProxyPtrT<I> wrapAsModelObject(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<I>();
    }
    if (I* native = nativeProxy<I>(script)) {
        return ProxyPtrT<I>(native);
    }
    if (!(scriptObjectType(script) == mzComStringC(I::staticClassInfo()->m_className))) {
        throwUnknownDispatchType();
    }
    return ProxyPtrT<I>(new W(script));
}

/// An interface pointer that scripts must pass as a native object of this module: an
/// operation declares this parameter type where it takes its argument in the native-only form
/// (script objects, empty values and other kinds are refused before the operation runs).
template <class I> class nativeOnlyPtrT : public ProxyPtrT<I> {
public:
    nativeOnlyPtrT() = default;
    nativeOnlyPtrT(I* object) : ProxyPtrT<I>(object) {}
    /// From a pointer to I or to a class derived from it.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*>>>
    nativeOnlyPtrT(const ProxyPtrT<U>& object) : ProxyPtrT<I>(object) {}
};

} // namespace KivoCadProxies

/// An interface pointer argument in the native-only form: the native pointer for I's class
/// name, with a reference added; anything else is a type mismatch.
template <class I> struct proxyArgT<KivoCadProxies::nativeOnlyPtrT<I>> {
    using signatureType = I*;
    static KivoCadProxies::nativeOnlyPtrT<I> read(proxyAutoParaListC& list, int32_t i,
                                                  bool /*relaxed*/) {
        proxyObjectC* object =
            KivoCadProxies::nativeArgumentObject(list.at(i), I::staticClassInfo()->m_className);
        I* native = dynamic_cast<I*>(object);
        if (native == nullptr) {
            throwTypeCastError();
        }
        return KivoCadProxies::nativeOnlyPtrT<I>(native);
    }
};

/// An interface pointer argument in the wrapping form: the variant front end of I (so the
/// signature names a variant).
template <class I> struct proxyArgT<mzComObjPtrT<I>> {
    using signatureType = mzComVariantC;
    static mzComObjPtrT<I> read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
        return KivoCadProxies::variantToProxy<I>(list.at(i).m_value);
    }
};

/// An interface pointer result: its script object (objectToVariant), the empty value for null.
template <class I> struct proxyResultT<mzComObjPtrT<I>> {
    using signatureType = mzComVariantC;
    static void store(proxyAutoTypeCastC& holder, const mzComObjPtrT<I>& value) {
        holder.m_value = KivoCadProxies::objectToVariant(value);
    }
};

/// A list of texts: a variant array of text values in list order.
template <> struct proxyResultT<KivoCadProxies::textListT> {
    using signatureType = mzComVariantArrayC;
    static void store(proxyAutoTypeCastC& holder, const KivoCadProxies::textListT& value) {
        holder.m_value.setArray(KivoCadProxies::textListToArray(value));
    }
};
