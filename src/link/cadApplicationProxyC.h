// The base of the application object that the plug-in registers with the catalogue: the
// operations every application object has, the script methods the catalogue calls on it by
// name, and its message interface.
#pragma once

#include "link/mzIComAppMessageIface.h"

#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

namespace KivoCadComm {

/// A script object (class "cadApplicationProxyC", no alias, no creator: the derived class
/// supplies the CAD name and version) that is also a server-state observer of priority 0 whose
/// start and stop do nothing, and that answers the message interface mzIComAppMessageIface.
/// Heap only, reference counted like every script object; construction and destruction write
/// "INIT CADAPPLICATIONPROXYC" and "DONE CADAPPLICATIONPROXYC" at the trace level.
///
/// Script methods (names match ignoring case): "OnApplicationInitialized", "OnGuiInitialized",
/// "OnScriptingInitialized", "OnCommandLineInitialized", "OnApplicationTerminated" (the
/// handler's integer); the properties "CadName" and "CadVersion" (texts); "GetObject"(name),
/// a running object of the engine, and "CreateObject"(class name), a new engine object, each
/// an empty object when there is none. Calls run on the creator thread (proxyObjectC).
class cadApplicationProxyC : public proxyObjectC,
                             public mzComServerStateEventC,
                             public mzIComAppMessageIface {
public:
    static constexpr int32_t kObserverPriority = 0;

    cadApplicationProxyC();
    cadApplicationProxyC(const cadApplicationProxyC&) = delete;
    cadApplicationProxyC& operator=(const cadApplicationProxyC&) = delete;
    ~cadApplicationProxyC() override;

    /// "mzIComAppMessageIface" gives the message interface part (one reference added);
    /// every other identity goes to proxyObjectC.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return proxyObjectC::AddRef(); }
    uint32_t Release() override { return proxyObjectC::Release(); }

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// *out := the engine's running object of that name (flags 0); 0 when *out holds one,
    /// else 1.
    virtual uint32_t getObject(const mzComStringC& name, mzIDispatchC& out);
    /// *out := a new engine object of that class name; 0 when *out holds one, else 1.
    virtual uint32_t createObject(const mzComStringC& name, mzIDispatchC& out);
    /// The framework's notifications; each answers 0 here.
    virtual int32_t OnApplicationInitialized();
    virtual int32_t OnGuiInitialized();
    virtual int32_t OnScriptingInitialized();
    virtual int32_t OnCommandLineInitialized();
    virtual int32_t OnApplicationTerminated();
    /// The CAD system's name and version, given by the derived class.
    virtual uint32_t getCadName(mzComStringC& out) = 0;
    virtual uint32_t getCadVersion(mzComStringC& out) = 0;

    /// The framework's event loop and service loop ("EventLoop", "ServiceLoop" on its dispatch
    /// object, results not read): 0 when called, 1 (no call) while the application is not
    /// registered or the framework cannot be had.
    static uint32_t eventLoop();
    static uint32_t serviceLoop();
    /// The framework's "externalConnectionCount" converted to an integer (0 when it does not
    /// convert) into *count: 0; 1 with *count untouched when the framework cannot be reached.
    static uint32_t getExternalConnectionCount(int32_t* count);

    /// The message displays of this base show nothing and answer 1; the derived class that
    /// shows messages answers 0.
    uint32_t showMessageBox(const mzComStringC& text, int32_t buttons, int32_t* reply) override;
    uint32_t showWindowMessage(const mzComStringC& text) override;

private:
    // What the script methods "CadName", "CadVersion", "GetObject" and "CreateObject" run:
    // the operation's answer, its status not looked at.
    mzComStringC cadNameForScript();
    mzComStringC cadVersionForScript();
    mzIDispatchC getObjectForScript(const mzComStringC& name);
    mzIDispatchC createObjectForScript(const mzComStringC& className);
};

} // namespace KivoCadComm
