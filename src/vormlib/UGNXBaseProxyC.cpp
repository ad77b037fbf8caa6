// The application object's NX layer: its trace of construction and destruction, its CAD name and
// version, the Teamcenter object by name, and its class record.
#include "vormlib/UGNXBaseProxyC.h"

#include "vormlib/teamcenter/prxNxManagerC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

namespace {

// The NX release the plug-in is built for, answered as CadVersion.
constexpr int32_t kNxVersion = 1926;

// Opens and closes a frame with that text at once, as the marks of construction and
// destruction.
void traceMark(const traceSiteS& site, const char* text) {
    const traceFrameC frame(site.m_sourceFile, site.m_signature, site.m_line, text, kLogLevelTrace);
}

} // namespace

UGNXBaseProxyC::UGNXBaseProxyC() {
    traceMark(MZ_TRACE_SITE, "UGNXBaseProxyC ctor");
}

UGNXBaseProxyC::~UGNXBaseProxyC() {
    traceMark(MZ_TRACE_SITE, "UGNXBaseProxyC dtor");
}

uint32_t UGNXBaseProxyC::getObject(const mzComStringC& name, mzIDispatchC& out) {
    const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "getObject", kLogLevelTrace);
    if (name.compare(mzComStringC("iface.teamcenter"), 0) != 0) {
        return cadApplicationProxyC::getObject(name, out);
    }
    // Every request makes a fresh object; the caller's pointer owns it.
    out = prxNxManagerC::newInstance();
    return 0;
}

uint32_t UGNXBaseProxyC::getCadName(mzComStringC& out) {
    out = mzComStringC("UGNX");
    return 0;
}

uint32_t UGNXBaseProxyC::getCadVersion(mzComStringC& out) {
    out = mzComStringC::number(kNxVersion);
    return 0;
}

const proxyClassInfo* UGNXBaseProxyC::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethodEnd(),
    };
    static const proxyClassInfo record = proxyClassRecord(
        "UGNXBaseProxyC", proxyParents<KivoCadComm::cadApplicationProxyC>(), kMethods);
    return &record;
}
