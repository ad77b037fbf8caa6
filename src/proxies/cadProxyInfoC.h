// cadProxyInfoC, one CAD proxy of the catalogue: its proxy name, CAD name and proxy packages,
// the file extensions it handles, its export and import formats with their options, and its
// start configurations.
#pragma once

#include "proxies/cadStartInfoC.h"
#include "proxies/proxyConversions.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/proxyList.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The interface. Abstract; no state. Implemented only by the free-threaded cadProxyInfoVBSC
/// over a catalogue script object. Operations in slot order, which differs from the table:
/// GetCadName is the 2nd operation and the 6th row, GetStartConfiguration the last operation
/// and the 21st row.
class cadProxyInfoC : public proxyInterfaceT<cadProxyInfoC, proxyObjectC> {
public:
    using startInfoT = ProxyPtrT<cadStartInfoC>;
    using startInfoListT = proxyListT<cadStartInfoC>;

    static const proxyClassInfo* staticClassInfo();

    /// The script object behind the interface (the object itself for a native one).
    virtual mzIDispatchC getScriptObject() = 0;
    virtual mzComStringC GetProxyName() = 0;
    virtual mzComStringC GetCadName() = 0;
    virtual int32_t GetCountProxyPackages() = 0;
    virtual textListT GetProxyPackages() = 0;
    virtual mzComStringC GetProxyPackage(int32_t index) = 0;
    virtual int32_t LoadProxyPackages() = 0;
    virtual int32_t GetCountExtensions() = 0;
    virtual textListT GetExtensions() = 0;
    virtual mzComStringC GetExtension(int32_t index) = 0;
    virtual int32_t GetCountExportFormats() = 0;
    virtual textListT GetExportFormats() = 0;
    virtual mzComStringC GetExportFormat(int32_t index) = 0;
    virtual mzComStringC GetExportOptions(mzComStringC format) = 0;
    virtual int32_t GetCountImportFormats() = 0;
    virtual textListT GetImportFormats() = 0;
    virtual mzComStringC GetImportFormat(int32_t index) = 0;
    virtual mzComStringC GetImportOptions(mzComStringC format) = 0;
    virtual int32_t GetImportVisible(mzComStringC format) = 0;
    virtual int32_t GetCountStartConfigurations() = 0;
    virtual startInfoListT GetStartConfigurations() = 0;
    virtual startInfoT GetDefaultStartConfiguration() = 0;
    virtual bool HasStartConfiguration(mzComStringC name) = 0;
    virtual startInfoT GetStartConfiguration(mzComStringC name) = 0;
};

/// Null for an empty script, the native cadProxyInfoC itself, else a new free-threaded
/// cadProxyInfoVBSC around it (no type question). Nothing is thrown.
template <> ProxyPtrT<cadProxyInfoC> wrapScriptObject<cadProxyInfoC>(const mzIDispatchC& script);
/// wrapScriptObject of variantToDispatch: null for an empty value or one without an object.
ProxyPtrT<cadProxyInfoC> variantToProxyInfo(const mzComVariantC& variant);

} // namespace KivoCadProxies
