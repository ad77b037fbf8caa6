// cadCommandC, a named unit of work with named parameters and results run by Execute: native
// commands of the plug-in and script commands of the catalogue meet through it.
#pragma once

#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The command interface. Abstract; no state (parameters, results and name live in the
/// implementation or the script object).
class cadCommandC : public proxyInterfaceT<cadCommandC, proxyObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual ProxyPtrT<cadCommandC> Clone() = 0;
    virtual int32_t Reset() = 0;
    virtual mzComStringC GetName() = 0;
    virtual int32_t SetName(mzComStringC name) = 0;
    virtual mzComVariantArrayC GetParameterNames() = 0;
    virtual int32_t AddParameterName(mzComStringC name) = 0;
    virtual bool HasParameter(mzComStringC name) = 0;
    virtual mzComVariantC GetParameter(mzComStringC name) = 0;
    virtual int32_t SetParameter(mzComStringC name, mzComVariantC value) = 0;
    virtual mzComVariantArrayC GetResultNames() = 0;
    virtual int32_t AddResultName(mzComStringC name) = 0;
    virtual bool HasResult(mzComStringC name) = 0;
    virtual mzComVariantC GetResult(mzComStringC name) = 0;
    virtual int32_t SetResult(mzComStringC name, mzComVariantC value) = 0;
    virtual int32_t MergeOptions(mzIDispatchC options) = 0;
    virtual int32_t Execute() = 0;
};

/// Null for an empty script, a native command itself, else a new cadCommandVBST (any script
/// object is accepted as a command).
template <> ProxyPtrT<cadCommandC> wrapScriptObject<cadCommandC>(const mzIDispatchC& script);
ProxyPtrT<cadCommandC> variantToCommand(const mzComVariantC& variant);

} // namespace KivoCadProxies
