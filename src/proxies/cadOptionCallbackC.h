// cadOptionCallbackC, the CAD side's answer to the catalogue's option manager: typed option
// queries by key on behalf of the CAD system, and typed option values it may accept.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The option callback interface. Abstract; no state. Implemented natively by the NX callback
/// (which the option manager takes only in its native form) and, for script objects, by
/// cadOptionCallbackVBST. Slot order equals table order.
class cadOptionCallbackC : public proxyInterfaceT<cadOptionCallbackC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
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

/// Null for an empty script, the native callback itself, else a new
/// cadOptionCallbackVBST<cadOptionCallbackC> (no type question). Nothing is thrown.
template <>
ProxyPtrT<cadOptionCallbackC> wrapScriptObject<cadOptionCallbackC>(const mzIDispatchC& script);
/// wrapScriptObject of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadOptionCallbackC> variantToOptionCallback(const mzComVariantC& variant);

} // namespace KivoCadProxies
