// cadObjectBuilderC and cadObjectFactoryC: their class records (the factory's rows in table order,
// each naming the operation it calls) and the builder's wrap.

#include "proxies/cadObjectFactoryC.h"

#include "proxies/cadObjectBuilderVBST.h"

namespace KivoCadProxies {

namespace {

using factoryT = cadObjectFactoryC;
using builderPtrT = ProxyPtrT<cadObjectBuilderC>;
using rootPtrT = ProxyPtrT<cadScriptingRootC>;

} // namespace

// Build is the one operation scripts can call by name; getScriptObject has no row and is reachable
// from C++ only.
const proxyClassInfo* cadObjectBuilderC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&cadObjectBuilderC::Build>("Build"),
        proxyMethodEnd(),
    };
    // Made once, on the first call, from the table above it; both are static, so the returned
    // pointer stays good for later calls.
    static const proxyClassInfo record =
        proxyClassRecord("cadObjectBuilderC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// RegisterBuilder, UnregisterBuilder and GetBuilderNames each have two rows under one name, first
// the form without a root, then the one with it. The casts pick the overload, as the bare member
// name would be ambiguous as a template argument. The argument count separates the rows:
// RegisterBuilder with two arguments is the first row, with three the fourth. Two overloads of one
// name must therefore never take the same number of arguments.
const proxyClassInfo* cadObjectFactoryC::staticClassInfo() {
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<static_cast<int32_t (factoryT::*)(mzComStringC, builderPtrT)>(
            &factoryT::RegisterBuilder)>                                    ("RegisterBuilder"),
        proxyMethod<static_cast<int32_t (factoryT::*)(mzComStringC)>(
            &factoryT::UnregisterBuilder)>                                  ("UnregisterBuilder"),
        proxyMethod<static_cast<textListT (factoryT::*)()>(
            &factoryT::GetBuilderNames)>                                    ("GetBuilderNames"),
        proxyMethod<static_cast<int32_t (factoryT::*)(rootPtrT, mzComStringC, builderPtrT)>(
            &factoryT::RegisterBuilder)>                                    ("RegisterBuilder"),
        proxyMethod<static_cast<int32_t (factoryT::*)(rootPtrT, mzComStringC)>(
            &factoryT::UnregisterBuilder)>                                  ("UnregisterBuilder"),
        proxyMethod<static_cast<textListT (factoryT::*)(rootPtrT)>(
            &factoryT::GetBuilderNames)>                                    ("GetBuilderNames"),
        proxyMethod<&factoryT::Build>                                       ("Build"),
        proxyMethod<&factoryT::GetInProcessObject>                          ("GetInProcessObject"),
        proxyMethod<&factoryT::CreateInProcessObject>                       ("CreateInProcessObject"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadObjectFactoryC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

// No type is asked for here, unlike the wrap of model objects, which checks GetObjectType. A
// script object without a Build method is therefore still wrapped, and the error appears only when
// Build is called on the wrapper.
template <>
ProxyPtrT<cadObjectBuilderC> wrapScriptObject<cadObjectBuilderC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadObjectBuilderC, cadObjectBuilderVBST<cadObjectBuilderC>>(script);
}

// Takes the object out of the variant and passes it through the wrap above, so both ways in give
// the same kind of builder.
ProxyPtrT<cadObjectBuilderC> variantToObjectBuilder(const mzComVariantC& variant) {
    return variantToProxy<cadObjectBuilderC>(variant);
}

} // namespace KivoCadProxies
