// How the model-object interfaces are written: each one as a single table of rows (one row per
// script method), expanded here into the interface's pure operations, its method table and its
// script wrapper's forwards; the stubs those rows get (cadExceptionC reaching the script with
// its code, source and description), and the way a forward calls its script object.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadObjectC.h"
#include "proxies/matrixValue.h"
#include "proxies/proxyConversions.h"
#include "proxies/proxyList.h"
#include "proxies/scriptWrap.h"
#include "proxies/vectorValue.h"

#include "runtime/com/DictionaryObj.h"
#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyMethodStubT.h"

#include <cstdint>

// ---- the rows -----------------------------------------------------------------------------------
// An interface's table is a macro ROWS(X, S) listing its script methods in table order:
//   X(R, Name, (parameters), (argument names), VIA)        a row whose stub is generated;
//   S(R, Name, (parameters), (argument names), VIA, STUB)  a row whose stub reads its arguments
//                                                          through the hand-written adapter STUB.
// R and the parameters are the operation's types; the script name is Name. VIA says how the
// wrapper takes an object result: kvTyped (the result interface's variant front end) or
// kvChecked (the wrap of model objects, checked to be of the result interface). Expanding the
// table with the pairs below gives the pure operations (KV_DECLARE_X/S, in an interface), the
// method rows (KV_ROW_X/S, in its class record, where kvSelf names the interface) and the
// wrapper's forwards (KV_FORWARD_X/S, in its wrapper layer). Implementation templates expand
// it in the same way.
#define KV_ARGUMENTS_(...) __VA_OPT__(, ) __VA_ARGS__
#define KV_ARGUMENTS(ARGS) KV_ARGUMENTS_ ARGS

#define KV_DECLARE_X(R, Name, PARAMS, ARGS, VIA) virtual R Name PARAMS = 0;
#define KV_DECLARE_S(R, Name, PARAMS, ARGS, VIA, STUB) KV_DECLARE_X(R, Name, PARAMS, ARGS, VIA)

#define KV_ROW_X(R, Name, PARAMS, ARGS, VIA) modelMethod<&kvSelf::Name>(#Name),
#define KV_ROW_S(R, Name, PARAMS, ARGS, VIA, STUB) modelMethod<&STUB>(#Name),

#define KV_FORWARD_X(R, Name, PARAMS, ARGS, VIA)                                                   \
    R Name PARAMS override {                                                                       \
        return KivoCadProxies::forwardToScript<R, KivoCadProxies::VIA>(this->m_script,             \
                                                                       #Name KV_ARGUMENTS(ARGS));  \
    }
#define KV_FORWARD_S(R, Name, PARAMS, ARGS, VIA, STUB) KV_FORWARD_X(R, Name, PARAMS, ARGS, VIA)

/// The class record of interface SELF below PARENT, named as the class, with the rows of ROWS.
#define KV_CLASS_RECORD(SELF, PARENT, ROWS)                                                        \
    const proxyClassInfo* SELF::staticClassInfo() {                                                \
        using kvSelf [[maybe_unused]] = SELF;                                                      \
        static const proxyMethodEntry kMethods[] = {ROWS(KV_ROW_X, KV_ROW_S) proxyMethodEnd()};    \
        static const proxyClassInfo record =                                                       \
            proxyClassRecord(#SELF, proxyParents<PARENT>(), kMethods);                             \
        return &record;                                                                            \
    }

/// The table of an interface without methods of its own.
#define KV_NO_ROWS(X, S)

namespace KivoCadProxies {

// ---- the stubs ----------------------------------------------------------------------------------

/// The generated stub of a row, run so that a cadExceptionC of the argument wraps or of the
/// operation becomes the script's execute error (its description, source and code).
template <auto Method>
void modelStubT(void* object, proxyAutoParaListC& arguments, proxyAutoTypeCastC& result,
                proxySignature* signature, bool relaxed) {
    invokeHook([&] { proxyStubT<Method>(object, arguments, result, signature, relaxed); });
}

/// A method row (kind 1) of a model-object interface; Method is the operation or an adapter
/// taking the object first.
template <auto Method> constexpr proxyMethodEntry modelMethod(const char* name) {
    return {name, kProxyCall,
            proxyArgumentCountT<typename proxyMethodTraitsT<decltype(Method)>::parameters>::value,
            &modelStubT<Method>};
}

// ---- objects that must be of an interface -------------------------------------------------------

/// Throws cadExceptionC "Unknown Dispatch Type in '" method "'" (", element " index when index
/// is not negative): an object of another interface came where X was declared.
[[noreturn]] void throwWrongObject(const char* method, int32_t index);

/// object as X: null for null, X itself when it is one, else throwWrongObject.
template <class X>
ProxyPtrT<X> checkedObject(ProxyPtrT<cadObjectC> object, const char* method, int32_t index = -1);

// ---- calls into script objects ------------------------------------------------------------------

/// Result takings of the wrappers' object results.
struct kvTyped {};
struct kvChecked {};

/// The values as the wrappers send them: texts, numbers, arrays and variants as they are; a
/// script object as an object value (holding none when empty); an interface pointer as its
/// script object (the empty value for null); points and matrices by vectorToVariant and
/// matrixToVariant; a list as proxyListToArray; a dictionary as an object value of its handle.
inline mzComVariantC scriptArgument(const mzComStringC& value) {
    return mzComVariantC(value);
}
inline mzComVariantC scriptArgument(int32_t value) {
    return mzComVariantC(value);
}
inline mzComVariantC scriptArgument(double value) {
    return mzComVariantC(value);
}
inline mzComVariantC scriptArgument(const mzComVariantArrayC& value) {
    return mzComVariantC(value);
}
inline mzComVariantC scriptArgument(const mzComVariantC& value) {
    return value;
}
mzComVariantC scriptArgument(const mzIDispatchC& value);
inline mzComVariantC scriptArgument(const vectorC3d<double>& value) {
    return vectorToVariant(value);
}
inline mzComVariantC scriptArgument(const matrixC4x4<double>& value) {
    return matrixToVariant(value);
}
mzComVariantC scriptArgument(const KivoComApi::DictionaryObj& value);
template <class X> mzComVariantC scriptArgument(const ProxyPtrT<X>& value) {
    return objectToVariant(value);
}
template <class X> mzComVariantC scriptArgument(const proxyListT<X>& value) {
    return mzComVariantC(proxyListToArray<X>(value));
}

/// One finished call into a script object: its name, arguments and answer.
struct scriptReplyS {
    const mzIDispatchC& m_script;
    const char* m_name;
    const mzComVariantArrayC& m_arguments;
    mzComVariantC m_answer;

    /// Records the conversion error of this call ("Typeconversion", naming the method) as the
    /// thread's last call error and throws it.
    [[noreturn]] void throwConversionError() const;
};

/// How a wrapper turns the answer into R: texts, numbers and arrays by the converting reads
/// (an answer that does not convert is the conversion error); a variant unchanged; points and
/// matrices leniently (variantToVector, variantToMatrix); a list element by element through the
/// element interface's front end; an object by VIA.
template <class R, class Via> struct scriptResultT;

/// Calls name on script with the arguments (scriptArgument of each, in order) by the method
/// flags, and takes the answer as R. A failed call throws by the failure rule of script calls.
template <class R, class Via, class... A>
R forwardToScript(const mzIDispatchC& script, const char* name, const A&... args) {
    mzComVariantArrayC arguments;
    ((void)arguments.append(scriptArgument(args)), ...);
    scriptReplyS reply{script, name, arguments, mzComVariantC()};
    if (mzIDispatchC::invokeByName(script, mzComStringC(name), kDispatchMethod, arguments,
                                   reply.m_answer) != 0) {
        throwScriptCallFailure();
    }
    return scriptResultT<R, Via>::take(reply);
}

/// The answer of a type question to a script object (name called with no argument), read as a
/// text by the converting read: empty when the call fails; an answer that is no text leaves the
/// conversion error as the thread's last call error and gives empty. Never throws.
mzComStringC askScriptText(const mzIDispatchC& script, const char* name);
/// The same read as an integer: 0 when the call fails or the answer converts to none.
int32_t askScriptInt(const mzIDispatchC& script, const char* name);

// ---- the answers --------------------------------------------------------------------------------

/// A plain answer through the converting read of its kind.
template <class R> struct scriptPlainResultT {
    static R take(const scriptReplyS& reply) {
        R value{};
        if (convertAnswer(reply.m_answer, &value) != 0) {
            reply.throwConversionError();
        }
        return value;
    }
    static uint32_t convertAnswer(const mzComVariantC& answer, int32_t* out) {
        return answer.toInt(out);
    }
    static uint32_t convertAnswer(const mzComVariantC& answer, bool* out) {
        return answer.toBool(out);
    }
    static uint32_t convertAnswer(const mzComVariantC& answer, double* out) {
        return answer.toDouble(out);
    }
    static uint32_t convertAnswer(const mzComVariantC& answer, mzComStringC* out) {
        return answer.toString(out);
    }
    static uint32_t convertAnswer(const mzComVariantC& answer, mzComVariantArrayC* out) {
        return answer.toArray(out);
    }
};

template <class Via> struct scriptResultT<int32_t, Via> : scriptPlainResultT<int32_t> {};
template <class Via> struct scriptResultT<bool, Via> : scriptPlainResultT<bool> {};
template <class Via> struct scriptResultT<double, Via> : scriptPlainResultT<double> {};
template <class Via> struct scriptResultT<mzComStringC, Via> : scriptPlainResultT<mzComStringC> {};
template <class Via>
struct scriptResultT<mzComVariantArrayC, Via> : scriptPlainResultT<mzComVariantArrayC> {};

template <class Via> struct scriptResultT<mzComVariantC, Via> {
    static mzComVariantC take(const scriptReplyS& reply) { return reply.m_answer; }
};
template <class Via> struct scriptResultT<vec3d, Via> {
    static vec3d take(const scriptReplyS& reply) { return variantToVector(reply.m_answer); }
};
template <class Via> struct scriptResultT<mat4x4d, Via> {
    static mat4x4d take(const scriptReplyS& reply) { return variantToMatrix(reply.m_answer); }
};

template <class X> struct scriptResultT<ProxyPtrT<X>, kvTyped> {
    static ProxyPtrT<X> take(const scriptReplyS& reply) {
        return variantToProxy<X>(reply.m_answer);
    }
};
template <class X> struct scriptResultT<ProxyPtrT<X>, kvChecked> {
    static ProxyPtrT<X> take(const scriptReplyS& reply) {
        return checkedObject<X>(variantToObject(reply.m_answer), reply.m_name);
    }
};

template <class X, class Via> struct scriptResultT<proxyListT<X>, Via> {
    static proxyListT<X> take(const scriptReplyS& reply) {
        const mzComVariantArrayC array = scriptPlainResultT<mzComVariantArrayC>::take(reply);
        return arrayToProxyList<X>(array, [](const mzComVariantC& element, int32_t) {
            return variantToProxy<X>(element);
        });
    }
};

template <class X>
ProxyPtrT<X> checkedObject(ProxyPtrT<cadObjectC> object, const char* method, int32_t index) {
    if (!object) {
        return ProxyPtrT<X>();
    }
    X* typed = dynamic_cast<X*>(object.get());
    if (typed == nullptr) {
        throwWrongObject(method, index);
    }
    return ProxyPtrT<X>(typed);
}

} // namespace KivoCadProxies
