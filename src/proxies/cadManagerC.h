// cadManagerC, the catalogue's CAD manager: the CAD proxy packages and their proxy infos, the
// export and import formats, the start infos of the CAD systems, and the running CAD instances
// (each represented by its scripting root), which it starts, terminates, acquires and releases.
#pragma once

#include "proxies/cadProxyInfoC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadStartInfoC.h"
#include "proxies/proxyInterfaceT.h"
#include "proxies/scriptWrap.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadProxies {

/// The CAD manager interface. Abstract except LoadProxyPackages with a text, which is
/// LoadProxyPackagesEx of a copy of the text. No state. Its one implementation is
/// cadManagerVBSC.
class cadManagerC : public proxyInterfaceT<cadManagerC, proxyObjectC> {
public:
    using instanceT = ProxyPtrT<cadScriptingRootC>;
    using startInfoT = ProxyPtrT<cadStartInfoC>;
    using listT = mzComVariantArrayC;

    static const proxyClassInfo* staticClassInfo();

    virtual mzIDispatchC getScriptObject() = 0;
    virtual listT GetCadInstances() = 0;
    virtual listT GetCadInstancesReqLevel(int32_t level) = 0;
    virtual listT GetCadInstancesByCadName(mzComStringC cadName) = 0;
    virtual listT GetCadInstancesByCadNameReqLevel(mzComStringC cadName, int32_t level) = 0;
    virtual instanceT GetCadInstanceByCadIdentifier(mzComStringC identifier) = 0;
    virtual listT GetProxyInfos() = 0;
    virtual ProxyPtrT<cadProxyInfoC> GetProxyInfo(mzComStringC name) = 0;
    virtual int32_t LoadProxyPackages(mzComStringC& packages);
    virtual int32_t LoadProxyPackages() = 0;
    virtual listT GetExportFormats() = 0;
    virtual listT GetImportFormats() = 0;
    virtual listT GetCadStartInfos() = 0;
    virtual listT GetCadStartInfosByCadName(mzComStringC cadName) = 0;
    virtual startInfoT GetSpecificCadStartInfo(mzComStringC cadName, mzComStringC name) = 0;
    virtual startInfoT GetDefaultCadStartInfo(mzComStringC cadName) = 0;
    virtual startInfoT CreateCadStartInfo() = 0;
    virtual startInfoT CreateCadStartInfoFromTemplate(mzComStringC cadName, mzComStringC name) = 0;
    virtual instanceT StartCadInstance(startInfoT startInfo) = 0;
    virtual int32_t TerminateCadInstance(instanceT instance, int32_t mode) = 0;
    virtual instanceT StartCadInstanceExclusive(int32_t owner, startInfoT startInfo) = 0;
    virtual int32_t TerminateCadInstanceExclusive(int32_t owner, instanceT instance,
                                                  int32_t mode) = 0;
    virtual int32_t AcquireCadInstance(int32_t owner, instanceT instance) = 0;
    virtual int32_t ReleaseCadInstance(int32_t owner, instanceT instance) = 0;
    virtual instanceT AcquireCadInstanceByCadIdentifier(int32_t owner, mzComStringC identifier) = 0;
    virtual instanceT AcquireCadInstanceByCadName(int32_t owner, mzComStringC cadName,
                                                  int32_t level) = 0;
    virtual int32_t LoadProxyPackagesEx(mzComStringC packages) = 0;
};

/// Null for an empty script, a native manager itself, else a new cadManagerVBSC around it.
template <> ProxyPtrT<cadManagerC> wrapScriptObject<cadManagerC>(const mzIDispatchC& script);

} // namespace KivoCadProxies
