// The shared invokers of the implementation templates: each calls a protected hook through a
// pointer to member and turns a cadExceptionC the hook throws into the script boundary's
// execute error with the same code, source and description. Beside them the two pointer
// conversions the templates use, and the traced-hook convention of the hooks themselves.
#pragma once

#include "proxies/cadExceptionC.h"
#include "proxies/proxyConversions.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/traceFrameC.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace KivoCadProxies {

class cadAttributeC;

// ---- the shared invokers ------------------------------------------------------------------------
// Each takes the object, the pointer to its hook (a virtual member: the most derived override
// runs) and the hook's arguments, runs the hook by the invoker rule (invokeHook) and hands its
// result on. Every exception but cadExceptionC passes unchanged.

/// The invoker of every hook shape: hook on object with args, by the invoker rule.
template <class T, class R, class... P, class... A>
R invokeMemberHook(T& object, R (T::*hook)(P...), A&&... args) {
    return invokeHook([&]() -> R { return (object.*hook)(std::forward<A>(args)...); });
}

template <class T, class X>
ProxyPtrT<X> invokeHookReturningObject(T& object, ProxyPtrT<X> (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T> int32_t invokeHookReturningValue(T& object, int32_t (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T> bool invokeHookPlain(T& object, bool (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T>
int32_t invokeHookStringArgReturningValue(T& object, int32_t (T::*hook)(mzComStringC),
                                          mzComStringC text) {
    return invokeMemberHook(object, hook, std::move(text));
}
template <class T>
bool invokeBoolHookWithString(T& object, bool (T::*hook)(mzComStringC), mzComStringC text) {
    return invokeMemberHook(object, hook, std::move(text));
}
template <class T, class X>
ProxyPtrT<X> invokeHookStringArgReturningObject(T& object, ProxyPtrT<X> (T::*hook)(mzComStringC),
                                                mzComStringC text) {
    return invokeMemberHook(object, hook, std::move(text));
}
template <class T> mzComStringC invokeHookReturningString(T& object, mzComStringC (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T>
mzComVariantArrayC invokeHookReturningVariantArray(T& object, mzComVariantArrayC (T::*hook)()) {
    return invokeMemberHook(object, hook);
}
template <class T>
ProxyPtrT<cadAttributeC> invokeAddAttributeHook4(
    T& object, ProxyPtrT<cadAttributeC> (T::*hook)(mzComStringC, int32_t, int32_t, mzComVariantC),
    mzComStringC name, int32_t attributeClass, int32_t attributeType, mzComVariantC value) {
    return invokeMemberHook(object, hook, std::move(name), attributeClass, attributeType,
                            std::move(value));
}
template <class T>
ProxyPtrT<cadAttributeC>
invokeAddAttributeHook5(T& object,
                        ProxyPtrT<cadAttributeC> (T::*hook)(mzComStringC, int32_t, int32_t,
                                                            mzComVariantC, mzIDispatchC),
                        mzComStringC name, int32_t attributeClass, int32_t attributeType,
                        mzComVariantC value, mzIDispatchC scriptObject) {
    return invokeMemberHook(object, hook, std::move(name), attributeClass, attributeType,
                            std::move(value), std::move(scriptObject));
}
template <class T>
mzComVariantArrayC invokeGetAttributesFilteredByFlagsHook(
    T& object, mzComVariantArrayC (T::*hook)(int32_t, int32_t, int32_t), int32_t requiredFlags,
    int32_t excludedFlags, int32_t atLeastOneFlags) {
    return invokeMemberHook(object, hook, requiredFlags, excludedFlags, atLeastOneFlags);
}
template <class T>
mzComVariantArrayC
invokeGetAttributesFilteredByNameHook(T& object, mzComVariantArrayC (T::*hook)(mzComStringC),
                                      mzComStringC name) {
    return invokeMemberHook(object, hook, std::move(name));
}

// ---- the two conversions (no invoker rule) ------------------------------------------------------

/// This module's object behind object as interface X: null when object is null, is no object
/// of this module (the native test through mzIComNativePointer) or is not an X.
template <class X, class Y> ProxyPtrT<X> nativeProxyPtr(const ProxyPtrT<Y>& object) {
    if (!object) {
        return ProxyPtrT<X>();
    }
    return ProxyPtrT<X>(nativeProxy<X>(mzIDispatchC(static_cast<proxyObjectC*>(object.get()))));
}
/// A counted pointer to object, one reference added (null for null).
template <class X> ProxyPtrT<X> proxyPtrFrom(X* object) {
    return ProxyPtrT<X>(object);
}

// ---- the traced-hook convention -----------------------------------------------------------------

/// The foreign error of a hook that turns none: tracedHookT<noForeignErrorS> catches nothing.
struct noForeignErrorS {};

/// Runs a hook's body by the traced-call convention (traceOperationT: with tracing at the
/// trace level and the thread's toggle turning to 1, "Enter Call " + callText, the body once
/// in the nested pass, "Leave Call " + callText + " -> " + result; anything leaving the body
/// is written at 40000 as "Exception in " + callText and rethrown unchanged). When
/// ForeignError is an error type with Message() (such as NX's exception), that error is turned
/// into cadExceptionC {-1, "Proxies", its message} inside the trace, as hooks that say so want.
/// callText must outlive the call.
template <class ForeignError = noForeignErrorS, class Body>
std::invoke_result_t<Body&> tracedHookT(const traceSiteS& site, const char* callText, Body&& body) {
    if constexpr (std::is_same_v<ForeignError, noForeignErrorS>) {
        return traceOperationT(site, callText, body);
    } else {
        return traceOperationT(site, callText, [&]() -> std::invoke_result_t<Body&> {
            try {
                return body();
            } catch (const ForeignError& error) {
                throw cadExceptionC(mzComStringC::fromUtf8(error.Message()));
            }
        });
    }
}

/// The traced form of a hook body: `return KV_TRACED_HOOK("onGetName()", nameOf(m_tag));`
#define KV_TRACED_HOOK(callText, ...)                                                              \
    ::KivoCadProxies::tracedHookT(MZ_TRACE_SITE, (callText),                                       \
                                  [&]() -> decltype(auto) { return __VA_ARGS__; })
/// The same with ERROR (NX's exception) turned into cadExceptionC.
#define KV_TRACED_HOOK_TURNING(ERROR, callText, ...)                                               \
    ::KivoCadProxies::tracedHookT<ERROR>(MZ_TRACE_SITE, (callText),                                \
                                         [&]() -> decltype(auto) { return __VA_ARGS__; })

} // namespace KivoCadProxies
