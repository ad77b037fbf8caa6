// cadStartInfoC, one start configuration of a CAD proxy: the proxy and configuration names, a
// request level, the CAD startup command with its parameters and working directory, a timeout
// and an object of enhanced properties, each readable and writable.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The interface. Abstract; no state. Implemented only by the free-threaded cadStartInfoVBSC
/// over a catalogue script object. Slot order equals table order.
class cadStartInfoC : public proxyInterfaceT<cadStartInfoC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComStringC GetProxyName() = 0;
    virtual int32_t SetProxyName(mzComStringC name) = 0;
    virtual mzComStringC GetConfigurationName() = 0;
    virtual int32_t SetConfigurationName(mzComStringC name) = 0;
    virtual int32_t GetRequestLevel() = 0;
    virtual int32_t SetRequestLevel(int32_t level) = 0;
    virtual mzComStringC GetCadStartupCommand() = 0;
    virtual int32_t SetCadStartupCommand(mzComStringC command) = 0;
    virtual mzComStringC GetCadStartupParameters() = 0;
    virtual int32_t SetCadStartupParameters(mzComStringC parameters) = 0;
    virtual mzComStringC GetCadWorkingDirectory() = 0;
    virtual int32_t SetCadWorkingDirectory(mzComStringC directory) = 0;
    virtual int32_t GetCadTimeout() = 0;
    virtual int32_t SetCadTimeout(int32_t timeout) = 0;
    virtual mzIDispatchC GetEnhancedProperties() = 0;
    virtual int32_t SetEnhancedProperties(mzIDispatchC properties) = 0;
};

/// Null for an empty script, the native cadStartInfoC itself, else a new free-threaded
/// cadStartInfoVBSC around it (no type question). Nothing is thrown.
template <> ProxyPtrT<cadStartInfoC> wrapScriptObject<cadStartInfoC>(const mzIDispatchC& script);
/// wrapScriptObject of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadStartInfoC> variantToStartInfo(const mzComVariantC& variant);

} // namespace KivoCadProxies
