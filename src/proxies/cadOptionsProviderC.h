// cadOptionsProviderC, a set of options under one section key with typed values, a list of
// option names and a metadata object per option, as catalogue scripts provide them to the
// option manager.
#pragma once

#include "proxies/proxyConversions.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The options provider interface. Abstract; no state. The plug-in has no native provider:
/// every provider it holds is a cadOptionsProviderVBST over a catalogue script object. Slot
/// order equals table order.
class cadOptionsProviderC : public proxyInterfaceT<cadOptionsProviderC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    virtual int32_t AddBooleanOption(mzComStringC first, bool flag, mzComStringC second,
                                     mzComStringC third, mzComStringC fourth) = 0;
    virtual textListT GetOptionNames() = 0;
    virtual mzIDispatchC GetOptionMetaData(mzComStringC key) = 0;
    virtual mzComStringC GetSectionKey() = 0;
    virtual int32_t SetSectionKey(mzComStringC sectionKey) = 0;
    virtual bool HasOption(mzComStringC key) = 0;
    virtual mzComStringC GetStringOption(mzComStringC key) = 0;
    virtual int32_t GetIntegerOption(mzComStringC key) = 0;
    virtual double GetDoubleOption(mzComStringC key) = 0;
    virtual bool GetBooleanOption(mzComStringC key) = 0;
    virtual int32_t SetStringOption(mzComStringC key, mzComStringC value) = 0;
    virtual int32_t SetIntegerOption(mzComStringC key, int32_t value) = 0;
    virtual int32_t SetDoubleOption(mzComStringC key, double value) = 0;
    virtual int32_t SetBooleanOption(mzComStringC key, bool value) = 0;
};

/// Null for an empty script, a native provider itself, else a new
/// cadOptionsProviderVBST<cadOptionsProviderC> (no type question). Nothing is thrown.
template <>
ProxyPtrT<cadOptionsProviderC> wrapScriptObject<cadOptionsProviderC>(const mzIDispatchC& script);
/// wrapScriptObject of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadOptionsProviderC> variantToOptionsProvider(const mzComVariantC& variant);

} // namespace KivoCadProxies
