// Method stubs generated from the signatures of native methods, so that a script class declares
// each method in one row of its table: the readers of parameter types, the writers of result
// types, the stub template and the row builders.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyAutoTypeCastC.h"
#include "runtime/com/proxyClassInfo.h"
#include "runtime/com/proxyObjectC.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

// ---- parameters -------------------------------------------------------------------------------
// proxyArgT<T> reads a parameter of type T (cv and reference removed) from the argument of
// index i: read(list, i, relaxed) throws proxyAutoTypeCastExceptionC when it does not fit;
// signatureType is the type its signature entry names (the entry is typeid(signatureType*)).
// Readers are strict in the first pass of resolution and converting in the second. Further
// parameter types (interface pointers of later classes) specialise the template.
template <class T> struct proxyArgT;

template <> struct proxyArgT<int32_t> {
    using signatureType = int32_t;
    static int32_t read(proxyAutoParaListC& list, int32_t i, bool relaxed) {
        return variantArgToInt(list.at(i), !relaxed);
    }
};
template <> struct proxyArgT<double> {
    using signatureType = double;
    static double read(proxyAutoParaListC& list, int32_t i, bool relaxed) {
        return variantArgToDouble(list.at(i), !relaxed);
    }
};
template <> struct proxyArgT<bool> {
    using signatureType = bool;
    static bool read(proxyAutoParaListC& list, int32_t i, bool relaxed) {
        return variantArgToBool(list.at(i), !relaxed);
    }
};
template <> struct proxyArgT<mzComStringC> {
    using signatureType = mzComStringC;
    static mzComStringC read(proxyAutoParaListC& list, int32_t i, bool relaxed) {
        return variantArgToString(list.at(i), nullptr, !relaxed);
    }
};
template <> struct proxyArgT<mzComVariantArrayC> {
    using signatureType = mzComVariantArrayC;
    static mzComVariantArrayC read(proxyAutoParaListC& list, int32_t i, bool relaxed) {
        return variantArgToArray(list.at(i), !relaxed);
    }
};
/// A variant: a copy of the argument, never refused.
template <> struct proxyArgT<mzComVariantC> {
    using signatureType = mzComVariantC;
    static mzComVariantC read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
        return list.at(i).m_value;
    }
};
/// A script object: the argument (a wrapping symbol reference resolved) must hold an object
/// answering mzIDispatch.
template <> struct proxyArgT<mzIDispatchC> {
    using signatureType = mzIDispatchC;
    static mzIDispatchC read(proxyAutoParaListC& list, int32_t i, bool relaxed);
};
/// An argument taken unconverted ("any").
template <> struct proxyArgT<proxyAutoTypeCastC> {
    using signatureType = proxyAutoTypeCastC*;
    static proxyAutoTypeCastC& read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
        return list.at(i);
    }
};
/// The whole list ("list of any"): the row then takes any number of arguments.
template <> struct proxyArgT<proxyAutoParaListC> {
    using signatureType = proxyAutoParaListC*;
    static proxyAutoParaListC& read(proxyAutoParaListC& list, int32_t /*i*/, bool /*relaxed*/) {
        return list;
    }
};

// ---- results ----------------------------------------------------------------------------------
// proxyResultT<R>::store(holder, value) writes a method's result into the result holder.
template <class R> struct proxyResultT;

template <> struct proxyResultT<void> { using signatureType = void; };
template <> struct proxyResultT<int32_t> {
    using signatureType = int32_t;
    static void store(proxyAutoTypeCastC& holder, int32_t value) { holder.m_value.setInt(value); }
};
template <> struct proxyResultT<double> {
    using signatureType = double;
    static void store(proxyAutoTypeCastC& holder, double value) { holder.m_value.setDouble(value); }
};
template <> struct proxyResultT<bool> {
    using signatureType = bool;
    static void store(proxyAutoTypeCastC& holder, bool value) { holder.m_value.setBool(value); }
};
template <> struct proxyResultT<mzComStringC> {
    using signatureType = mzComStringC;
    static void store(proxyAutoTypeCastC& holder, const mzComStringC& value) {
        holder.m_value.setString(value);
    }
};
template <> struct proxyResultT<mzComVariantArrayC> {
    using signatureType = mzComVariantArrayC;
    static void store(proxyAutoTypeCastC& holder, const mzComVariantArrayC& value) {
        holder.m_value.setArray(value);
    }
};
template <> struct proxyResultT<mzComVariantC> {
    using signatureType = mzComVariantC;
    static void store(proxyAutoTypeCastC& holder, mzComVariantC value) {
        holder.m_value = std::move(value);
    }
};
template <> struct proxyResultT<mzIDispatchC> {
    using signatureType = mzIDispatchC;
    static void store(proxyAutoTypeCastC& holder, const mzIDispatchC& value) {
        setVariantDispatch(holder.m_value, value);
    }
};

// ---- the generated stub -------------------------------------------------------------------------

/// What a stub needs to know of a native method: its class, result and parameters.
template <class F> struct proxyMethodTraitsT;
template <class C, class R, class... A> struct proxyMethodTraitsT<R (C::*)(A...)> {
    using classType = C;
    using resultType = R;
    using parameters = std::tuple<std::remove_cvref_t<A>...>;
};
template <class C, class R, class... A>
struct proxyMethodTraitsT<R (C::*)(A...) const> : proxyMethodTraitsT<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct proxyMethodTraitsT<R (C::*)(A...) noexcept> : proxyMethodTraitsT<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct proxyMethodTraitsT<R (C::*)(A...) const noexcept> : proxyMethodTraitsT<R (C::*)(A...)> {};
/// A free function whose first parameter is the object (an adapter row: it converts what the
/// script passes before it calls the class's own operation).
template <class C, class R, class... A> struct proxyMethodTraitsT<R (*)(C&, A...)> {
    using classType = C;
    using resultType = R;
    using parameters = std::tuple<std::remove_cvref_t<A>...>;
};

/// The static signature list of result R and parameters A (built once, thread-safe).
template <class R, class... A> proxySignature proxySignatureOf() {
    static const std::type_info* const signature[] = {
        &typeid(typename proxyResultT<R>::signatureType*),
        &typeid(typename proxyArgT<A>::signatureType*)..., nullptr};
    return signature;
}

template <class... A> constexpr bool proxyTakesList() {
    return (std::is_same_v<A, proxyAutoParaListC> || ...);
}

template <auto Method, class R, class... A, size_t... I>
void proxyCallMethod(void* object, proxyAutoParaListC& arguments, proxyAutoTypeCastC& result,
                     bool relaxed, std::index_sequence<I...>) {
    using classType = typename proxyMethodTraitsT<decltype(Method)>::classType;
    auto* self = static_cast<classType*>(static_cast<proxyObjectC*>(object));
    // A braced list reads the arguments in order, so the last one read is the one that failed.
    std::tuple<decltype(proxyArgT<A>::read(arguments, int32_t(I), relaxed))...> values{
        proxyArgT<A>::read(arguments, int32_t(I), relaxed)...};
    // Each value is moved into its parameter once; references stay references.
    const auto call = [&]() -> R {
        if constexpr (std::is_member_function_pointer_v<decltype(Method)>) {
            return (self->*Method)(std::get<I>(std::move(values))...);
        } else {
            return Method(*self, std::get<I>(std::move(values))...);
        }
    };
    if constexpr (std::is_void_v<R>) {
        call();
        result.m_value.setEmpty();
    } else {
        proxyResultT<std::remove_cvref_t<R>>::store(result, call());
    }
}

template <auto Method, class R, class... A>
void proxyStubOf(void* object, proxyAutoParaListC& arguments, proxyAutoTypeCastC& result,
                 proxySignature* signature, bool relaxed, std::tuple<A...>*) {
    *signature = proxySignatureOf<std::remove_cvref_t<R>, A...>();
    if (object == nullptr) {
        return;
    }
    proxyCallMethod<Method, R, A...>(object, arguments, result, relaxed,
                                     std::index_sequence_for<A...>{});
}

/// The stub of a native method of a script class: reads each parameter from its argument with
/// proxyArgT, calls the method and stores its result with proxyResultT.
template <auto Method>
void proxyStubT(void* object, proxyAutoParaListC& arguments, proxyAutoTypeCastC& result,
                proxySignature* signature, bool relaxed) {
    using traits = proxyMethodTraitsT<decltype(Method)>;
    proxyStubOf<Method, typename traits::resultType>(
        object, arguments, result, signature, relaxed,
        static_cast<typename traits::parameters*>(nullptr));
}

template <class Tuple> struct proxyArgumentCountT;
template <class... A> struct proxyArgumentCountT<std::tuple<A...>> {
    static constexpr int32_t value = proxyTakesList<A...>() ? -1 : int32_t(sizeof...(A));
};

// ---- rows ---------------------------------------------------------------------------------------

/// The row of a native method: scripts call it as name with the kinds (and flags) of kind; its
/// argument count is the method's parameter count (-1 when it takes the whole list). Overloaded
/// methods are named with a cast to the member pointer type they mean. Method may also be a
/// free function taking the object first (its count leaves the object out).
template <auto Method>
constexpr proxyMethodEntry proxyMethod(const char* name, uint32_t kind = kProxyCall) {
    return {name, kind,
            proxyArgumentCountT<typename proxyMethodTraitsT<decltype(Method)>::parameters>::value,
            &proxyStubT<Method>};
}

/// The row that ends every method table.
constexpr proxyMethodEntry proxyMethodEnd() {
    return {nullptr, 0, 0, nullptr};
}
