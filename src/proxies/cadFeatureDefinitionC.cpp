// The feature definitions: their class records and the two-level wrap of script features (the
// object type, then the feature type picks the kind).

#include "proxies/cadFeatureDefinitionC.h"

#include "proxies/cadFeatureDefinitionVBST.h"

namespace KivoCadProxies {

// Turns a script object into a typed feature proxy, and throws when the object doesn't name itself
// a feature of a listed type. The general wrap checks the object type, looks the feature type up
// in a table and passes on to the kind's wrap. That wrap can also be called directly, so it
// repeats both checks itself. A script feature of a special kind that comes through the general
// wrap must therefore give the same answers in both rounds.
KV_CLASS_RECORD(cadFeatureDefinitionC, cadObjectC, CAD_FEATURE_DEFINITION_ROWS)
KV_CLASS_RECORD(cadAxisFeatureDefinitionC, cadFeatureDefinitionC, CAD_AXIS_FEATURE_DEFINITION_ROWS)
KV_CLASS_RECORD(cadComponentFeatureDefinitionC, cadFeatureDefinitionC,
                CAD_COMPONENT_FEATURE_DEFINITION_ROWS)
KV_CLASS_RECORD(cadCsysFeatureDefinitionC, cadFeatureDefinitionC, CAD_CSYS_FEATURE_DEFINITION_ROWS)
KV_CLASS_RECORD(cadImportFeatureDefinitionC, cadFeatureDefinitionC,
                CAD_IMPORT_FEATURE_DEFINITION_ROWS)
KV_CLASS_RECORD(cadPlaneFeatureDefinitionC, cadFeatureDefinitionC,
                CAD_PLANE_FEATURE_DEFINITION_ROWS)

namespace {

// Shared by all kinds: a script feature that answers "cadAxisFeatureDefinitionC" as its object
// type is refused, because the kind belongs in the feature type.
const char16_t* const kFeatureObjectType = u"cadFeatureDefinitionC";

// The attribute lets the general wrap end on this call with no return statement after it.
[[noreturn]] void throwUnknownFeatureType() {
    throw cadExceptionC(mzComStringC(u"Unknown Feature Type"));
}

// A script object must name itself a feature definition.
void requireFeatureObject(const mzIDispatchC& script) {
    if (!(askScriptText(script, "GetObjectType") == mzComStringC(kFeatureObjectType))) {
        throwUnknownDispatchType();
    }
}

// The wrap of kind K with its wrapper W: both questions asked, the feature type exactly K's.
template <class K, class W> ProxyPtrT<K> wrapFeatureKind(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<K>();
    }
    // Looks for K itself, not for the base, so a native feature of another kind isn't returned
    // here and goes on to the questions.
    if (K* native = nativeProxy<K>(script)) {
        return ProxyPtrT<K>(native);
    }
    // The object type comes first, so an object that is no feature ends with the dispatch type
    // error and is never asked for a feature type.
    requireFeatureObject(script);
    // The expected name comes from K's class record, while the general wrap compares with the text
    // in kFeatureKinds. The two must stay equal: if they differed, the table would pick the kind
    // and this test would then throw.
    if (!(askScriptText(script, "GetFeatureType") ==
          mzComStringC(K::staticClassInfo()->m_className))) {
        throwUnknownFeatureType();
    }
    return ProxyPtrT<K>(new W(script));
}

// Asks nothing and doesn't look for a native object, so the caller must have done both before.
ProxyPtrT<cadFeatureDefinitionC> wrapPlainFeature(const mzIDispatchC& script) {
    return ProxyPtrT<cadFeatureDefinitionC>(
        new cadFeatureDefinitionVBST<cadFeatureDefinitionC>(script));
}

// Adapts a kind's wrap to the m_wrap signature; exceptions from the kind's own checks pass through
// to the caller.
template <class K> ProxyPtrT<cadFeatureDefinitionC> wrapAsFeature(const mzIDispatchC& script) {
    return ProxyPtrT<cadFeatureDefinitionC>(wrapScriptObject<K>(script));
}

// The feature types a script feature may report, in the order they are compared.
struct featureKindS {
    const char16_t* m_type;
    ProxyPtrT<cadFeatureDefinitionC> (*m_wrap)(const mzIDispatchC& script);
};

// clang-format off
const featureKindS kFeatureKinds[] = {
    {u"cadUnknownFeatureDefinitionC",   &wrapPlainFeature},
    {u"cadComponentFeatureDefinitionC", &wrapAsFeature<cadComponentFeatureDefinitionC>},
    {u"cadCsysFeatureDefinitionC",      &wrapAsFeature<cadCsysFeatureDefinitionC>},
    {u"cadPlaneFeatureDefinitionC",     &wrapAsFeature<cadPlaneFeatureDefinitionC>},
    {u"cadAxisFeatureDefinitionC",      &wrapAsFeature<cadAxisFeatureDefinitionC>},
    {u"cadImportFeatureDefinitionC",    &wrapAsFeature<cadImportFeatureDefinitionC>},
};
// clang-format on

} // namespace

template <>
ProxyPtrT<cadFeatureDefinitionC> wrapScriptObject<cadFeatureDefinitionC>(const mzIDispatchC& s) {
    if (!s.isValid()) {
        return ProxyPtrT<cadFeatureDefinitionC>();
    }
    if (cadFeatureDefinitionC* native = nativeProxy<cadFeatureDefinitionC>(s)) {
        return ProxyPtrT<cadFeatureDefinitionC>(native);
    }
    requireFeatureObject(s);
    // Read once and kept for all the comparisons. "cadPlaneFeatureDefinitionC" matches the fourth
    // entry, and its wrap then asks both questions again, which makes four script calls in total.
    const mzComStringC type = askScriptText(s, "GetFeatureType");
    for (const featureKindS& kind : kFeatureKinds) {
        if (type == mzComStringC(kind.m_type)) {
            return kind.m_wrap(s);
        }
    }
    // A type outside the table doesn't fall back to the plain wrapper; only the explicit
    // "cadUnknownFeatureDefinitionC" gets that. A new kind needs a table entry as well as its own
    // wrap.
    throwUnknownFeatureType();
}

// The interface is named twice, here and in the wraps below: as K it sets the native test and the
// expected type name, as the wrapper's argument the interface that the new object implements. Both
// must be the same class.
template <>
ProxyPtrT<cadAxisFeatureDefinitionC>
wrapScriptObject<cadAxisFeatureDefinitionC>(const mzIDispatchC& script) {
    return wrapFeatureKind<cadAxisFeatureDefinitionC,
                           cadAxisFeatureDefinitionVBST<cadAxisFeatureDefinitionC>>(script);
}

template <>
ProxyPtrT<cadComponentFeatureDefinitionC>
wrapScriptObject<cadComponentFeatureDefinitionC>(const mzIDispatchC& script) {
    return wrapFeatureKind<cadComponentFeatureDefinitionC,
                           cadComponentFeatureDefinitionVBST<cadComponentFeatureDefinitionC>>(
        script);
}

template <>
ProxyPtrT<cadCsysFeatureDefinitionC>
wrapScriptObject<cadCsysFeatureDefinitionC>(const mzIDispatchC& script) {
    return wrapFeatureKind<cadCsysFeatureDefinitionC,
                           cadCsysFeatureDefinitionVBST<cadCsysFeatureDefinitionC>>(script);
}

template <>
ProxyPtrT<cadImportFeatureDefinitionC>
wrapScriptObject<cadImportFeatureDefinitionC>(const mzIDispatchC& script) {
    return wrapFeatureKind<cadImportFeatureDefinitionC,
                           cadImportFeatureDefinitionVBST<cadImportFeatureDefinitionC>>(script);
}

template <>
ProxyPtrT<cadPlaneFeatureDefinitionC>
wrapScriptObject<cadPlaneFeatureDefinitionC>(const mzIDispatchC& script) {
    return wrapFeatureKind<cadPlaneFeatureDefinitionC,
                           cadPlaneFeatureDefinitionVBST<cadPlaneFeatureDefinitionC>>(script);
}

ProxyPtrT<cadFeatureDefinitionC> variantToFeatureDefinition(const mzComVariantC& variant) {
    return variantToProxy<cadFeatureDefinitionC>(variant);
}

ProxyPtrT<cadCsysFeatureDefinitionC> variantToCsysFeatureDefinition(const mzComVariantC& variant) {
    return variantToProxy<cadCsysFeatureDefinitionC>(variant);
}

} // namespace KivoCadProxies
