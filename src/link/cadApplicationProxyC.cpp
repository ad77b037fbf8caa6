// The application object base: construction and destruction, its message interface part, the
// engine lookups behind "GetObject" and "CreateObject", and its class record.

#include "link/cadApplicationProxyC.h"

#include "runtime/com/mzIIDS.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyMethodStubT.h"

namespace KivoCadComm {

namespace {

// Flags of the running-object lookup behind "GetObject".
constexpr int32_t kRunningObjectFlags = 0;

// 0 when out now holds an object, else 1.
uint32_t heldStatus(const mzIDispatchC& out) {
    return out.isValid() ? 0 : 1;
}

} // namespace

cadApplicationProxyC::cadApplicationProxyC() : mzComServerStateEventC(kObserverPriority) {
    MZ_LOG_TRACE("INIT CADAPPLICATIONPROXYC");
}

cadApplicationProxyC::~cadApplicationProxyC() {
    MZ_LOG_TRACE("DONE CADAPPLICATIONPROXYC");
}

uint32_t cadApplicationProxyC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzComIIDs::mzIComAppMessageIface) {
        // With several base classes the message interface part has its own address inside the
        // object. The cast selects that part; handing out the address of the whole object would
        // give the caller the wrong method table.
        mzComCellAssign(out, static_cast<mzIComAppMessageIface*>(this));
        return 0;
    }
    return proxyObjectC::QueryInterface(iid, out);
}

uint32_t cadApplicationProxyC::getObject(const mzComStringC& name, mzIDispatchC& out) {
    MZ_LOG_TRACE("cadApplicationProxyC::getObject");
    const std::string name8 = name.toLatin1();
    // out is overwritten even when the lookup finds nothing, so an object the caller held there
    // before is gone and the status tells whether a new one came.
    out = mzIDispatchC::getObject(name8.c_str(), kRunningObjectFlags);
    return heldStatus(out);
}

uint32_t cadApplicationProxyC::createObject(const mzComStringC& name, mzIDispatchC& out) {
    MZ_LOG_TRACE("cadApplicationProxyC::createObject");
    const std::string name8 = name.toLatin1();
    out = mzIDispatchC::createObject(name8.c_str());
    return heldStatus(out);
}

// This and the four handlers below are virtual, and the method table names them through member
// pointers. A call by name therefore reaches a derived class's override, and the 0 here is only
// the default.
int32_t cadApplicationProxyC::OnApplicationInitialized() {
    return 0;
}

int32_t cadApplicationProxyC::OnGuiInitialized() {
    return 0;
}

int32_t cadApplicationProxyC::OnScriptingInitialized() {
    return 0;
}

int32_t cadApplicationProxyC::OnCommandLineInitialized() {
    return 0;
}

int32_t cadApplicationProxyC::OnApplicationTerminated() {
    return 0;
}

// The 1 tells the caller that nothing was shown; reply is not written, so it must not be read
// after this status.
uint32_t cadApplicationProxyC::showMessageBox(const mzComStringC& /*text*/, int32_t /*buttons*/,
                                              int32_t* /*reply*/) {
    return 1;
}

uint32_t cadApplicationProxyC::showWindowMessage(const mzComStringC& /*text*/) {
    return 1;
}

// The script methods return their value directly, while getCadName uses an out parameter and a
// status. This wrapper bridges the two: when the derived class fails without writing a name, the
// script receives an empty text.
mzComStringC cadApplicationProxyC::cadNameForScript() {
    mzComStringC name;
    (void)getCadName(name);
    return name;
}

mzComStringC cadApplicationProxyC::cadVersionForScript() {
    mzComStringC version;
    (void)getCadVersion(version);
    return version;
}

// Goes through the virtual getObject, so an override also changes what scripts get. The status is
// dropped because an empty object already says that nothing was found.
mzIDispatchC cadApplicationProxyC::getObjectForScript(const mzComStringC& name) {
    mzIDispatchC object;
    (void)getObject(name, object);
    return object;
}

mzIDispatchC cadApplicationProxyC::createObjectForScript(const mzComStringC& className) {
    mzIDispatchC object;
    (void)createObject(className, object);
    return object;
}

// Table and record are function statics, built on the first call and shared by every object of the
// class, so the returned pointer stays valid. New methods must go before proxyMethodEnd, which
// closes the table. CadName and CadVersion carry kProxyGet and so are read as properties, not
// called as methods.
const proxyClassInfo* cadApplicationProxyC::staticClassInfo() {
    using C = cadApplicationProxyC;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::OnApplicationInitialized> ("OnApplicationInitialized"),
        proxyMethod<&C::OnGuiInitialized>         ("OnGuiInitialized"),
        proxyMethod<&C::OnScriptingInitialized>   ("OnScriptingInitialized"),
        proxyMethod<&C::OnCommandLineInitialized> ("OnCommandLineInitialized"),
        proxyMethod<&C::OnApplicationTerminated>  ("OnApplicationTerminated"),
        proxyMethod<&C::cadNameForScript>         ("CadName",    kProxyGet),
        proxyMethod<&C::cadVersionForScript>      ("CadVersion", kProxyGet),
        proxyMethod<&C::getObjectForScript>       ("GetObject"),
        proxyMethod<&C::createObjectForScript>    ("CreateObject"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("cadApplicationProxyC", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

} // namespace KivoCadComm
