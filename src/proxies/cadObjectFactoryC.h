// The catalogue's object factory and its builders as script interfaces: cadObjectBuilderC (one
// operation, Build) and cadObjectFactoryC (registration of builders by name, the builder names,
// building, and the factory's in-process objects), with the builder's wrap.
#pragma once

#include "proxies/cadScriptingRootC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// A builder of the catalogue's factory. Abstract; no state. The plug-in has no native builder:
/// script builders reach it as cadObjectBuilderVBST.
class cadObjectBuilderC : public proxyInterfaceT<cadObjectBuilderC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    /// The new object (empty when there is none).
    virtual mzIDispatchC Build() = 0;
};

/// The object factory. Abstract; no state. Overloads are told apart by their argument count;
/// the script methods' table order differs from this slot order (cadObjectFactoryC.cpp).
class cadObjectFactoryC : public proxyInterfaceT<cadObjectFactoryC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t RegisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC name,
                                    ProxyPtrT<cadObjectBuilderC> builder) = 0;
    virtual int32_t RegisterBuilder(mzComStringC name, ProxyPtrT<cadObjectBuilderC> builder) = 0;
    virtual int32_t UnregisterBuilder(ProxyPtrT<cadScriptingRootC> root, mzComStringC name) = 0;
    virtual int32_t UnregisterBuilder(mzComStringC name) = 0;
    virtual textListT GetBuilderNames(ProxyPtrT<cadScriptingRootC> root) = 0;
    virtual textListT GetBuilderNames() = 0;
    virtual mzIDispatchC Build(mzComStringC builderName) = 0;
    virtual mzIDispatchC CreateInProcessObject(mzComStringC name) = 0;
    virtual mzIDispatchC GetInProcessObject(mzComStringC name) = 0;
};

/// A builder of a script object: null for an empty one, this module's builder itself, else a new
/// cadObjectBuilderVBST; nothing is asked or thrown.
template <>
ProxyPtrT<cadObjectBuilderC> wrapScriptObject<cadObjectBuilderC>(const mzIDispatchC& script);
ProxyPtrT<cadObjectBuilderC> variantToObjectBuilder(const mzComVariantC& variant);

} // namespace KivoCadProxies
