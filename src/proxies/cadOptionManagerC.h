// cadOptionManagerC, the option manager of a CAD interface: the configuration key its options
// are stored under, the CAD callback, typed options by section and key, option collections,
// creation options carried by a catalogue meta object, and options providers.
#pragma once

#include "proxies/cadOptionCallbackC.h"
#include "proxies/cadOptionsProviderC.h"
#include "proxies/proxyConversions.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/proxyList.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace KivoCadProxies {

/// The option manager interface. Abstract; no state. Never implemented natively: every option
/// manager is a cadOptionManagerVBST over the catalogue's script object (or a class derived
/// from it). Operations in slot order, which differs from the table in one place:
/// InitCreationOptions is the 13th operation and the 17th row. Scripts must pass the callback
/// of SetCadCallback as a native callback of this module, and a catalogue meta object as the
/// first argument of the creation-option rows; anything else is an argument that does not fit.
class cadOptionManagerC : public proxyInterfaceT<cadOptionManagerC, proxyObjectC> {
public:
    using callbackT = ProxyPtrT<cadOptionCallbackC>;
    using providerT = ProxyPtrT<cadOptionsProviderC>;
    using providerListT = proxyListT<cadOptionsProviderC>;

    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface.
    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComStringC GetConfigKey() = 0;
    virtual int32_t SetConfigKey(mzComStringC key) = 0;
    /// Takes over the caller's reference to callback.
    virtual int32_t SetCadCallback(callbackT callback) = 0;
    virtual mzComStringC GetStringOption(mzComStringC section, mzComStringC key) = 0;
    virtual int32_t GetIntegerOption(mzComStringC section, mzComStringC key) = 0;
    virtual double GetDoubleOption(mzComStringC section, mzComStringC key) = 0;
    virtual bool GetBooleanOption(mzComStringC section, mzComStringC key) = 0;
    virtual int32_t SetStringOption(mzComStringC section, mzComStringC key, mzComStringC value) = 0;
    virtual int32_t SetIntegerOption(mzComStringC section, mzComStringC key, int32_t value) = 0;
    virtual int32_t SetDoubleOption(mzComStringC section, mzComStringC key, double value) = 0;
    virtual int32_t SetBooleanOption(mzComStringC section, mzComStringC key, bool value) = 0;
    virtual textListT GetOptionCollection(mzComStringC section, mzComStringC key) = 0;
    virtual int32_t InitCreationOptions(metaTreePtrT node) = 0;
    virtual mzComStringC GetStringCreationOption(metaTreePtrT node, mzComStringC key) = 0;
    virtual int32_t GetIntegerCreationOption(metaTreePtrT node, mzComStringC key) = 0;
    virtual double GetDoubleCreationOption(metaTreePtrT node, mzComStringC key) = 0;
    virtual bool GetBooleanCreationOption(metaTreePtrT node, mzComStringC key) = 0;
    virtual int32_t RegisterOptionsProvider(providerT provider) = 0;
    virtual int32_t UnregisterOptionsProvider(providerT provider) = 0;
    virtual providerListT GetOptionsProviders() = 0;
    virtual providerT GetOptionsProvider(mzComStringC name) = 0;
};

/// The option manager of a variant: null for an empty value or one without an object, the native
/// cadOptionManagerC itself, else a new cadOptionManagerVBST<cadOptionManagerC>. Nothing is thrown.
template <>
ProxyPtrT<cadOptionManagerC> wrapScriptObject<cadOptionManagerC>(const mzIDispatchC& script);
ProxyPtrT<cadOptionManagerC> variantToOptionManager(const mzComVariantC& variant);

} // namespace KivoCadProxies
