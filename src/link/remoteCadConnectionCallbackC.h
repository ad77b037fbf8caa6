// remoteCadConnectionCallbackC, the CAD side of a remote CAD connection: it sets up the
// catalogue's "qtrtools.remotecadconn" with its CAD name, output format and handler names and
// an owner target, receives the items the catalogue delivers, exports them, and waits for a
// delivery.
#pragma once

#include "link/ownerTargetC.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>
#include <vector>

namespace KivoCadXchg {

/// One connection: idle (no connection) until a set-up succeeds, idle again after
/// terminateCadConnection, destruction or the server's stop. The handlers are the derived
/// class's; these answer 1. One thread drives it; the catalogue's calls arrive through the
/// owner target.
class remoteCadConnectionCallbackC : public mzComServerStateEventC {
public:
    /// How long waitRemoteCadConnectionComplete waits for a delivery unless told otherwise.
    static constexpr uint32_t kDefaultWaitMilliseconds = 60000;

    remoteCadConnectionCallbackC();
    /// Ends the connection (terminateCadConnection).
    ~remoteCadConnectionCallbackC() override;
    remoteCadConnectionCallbackC(const remoteCadConnectionCallbackC&) = delete;
    remoteCadConnectionCallbackC& operator=(const remoteCadConnectionCallbackC&) = delete;

    /// At the server's stop the connection and the owner are only let go (the owner detached):
    /// nothing is called in the catalogue while it stops. Returns 0.
    uint32_t serverDone() override;

    virtual int32_t insertHandler(mzIDispatchC item);
    virtual int32_t cancelHandler(mzIDispatchC item);
    virtual int32_t updateHandler(mzIDispatchC item);

    /// Creates the connection and its owner, sets CadName and CadDesc (each only when not
    /// empty), the handler names, the owner, OutFormat and OutVersion, copies the options
    /// dictionary's entries (when options is not empty) and registers the handlers: true when
    /// "Register"(4) answers a value other than 0. False at the first property that cannot be
    /// set or when the tool cannot be made.
    bool initCadConnection(const mzComStringC& cadName, const mzComStringC& cadDescription,
                           const mzComStringC& formatName, const mzComStringC& formatVersion,
                           const mzIDispatchC& options, int32_t anyThread);
    /// The same without options.
    bool initCadConnection(const mzComStringC& cadName, const mzComStringC& cadDescription,
                           const mzComStringC& formatName, const mzComStringC& formatVersion,
                           int32_t anyThread);
    /// The same with cadDescription also as the CAD name.
    bool initCadConnection(const mzComStringC& cadDescription, const mzComStringC& formatName,
                           const mzComStringC& formatVersion, int32_t anyThread);

    /// Sets (replaces) one option of the connection.
    void addOption(const mzComStringC& name, const mzComVariantC& value);
    /// Removes every option.
    void resetOptions();
    /// Registers / removes the connection's handlers (nothing without a connection).
    void enable();
    void disable();
    /// The number of servers of the connection; 0 without one.
    int32_t connected() const;
    /// The server applications, each as the exchange service's wrapper of it when it gives
    /// one; elements without an object are dropped. Empty without a connection.
    mzComVariantArrayC getServerApplications() const;
    /// "ActivateServerApplications"(which): true when it answers a value other than 0.
    bool activateServerApplications(int32_t which);
    /// Deletes target, then item."Export"(target, a, b): with an answer other than 0, whether
    /// target now exists. 0 without a connection.
    int32_t exportFile(const mzIDispatchC& item, const mzComStringC& target, const mzComStringC& a,
                       const mzComStringC& b);
    /// The same with item."Export"(the connection, target).
    int32_t exportFile(const mzIDispatchC& item, const mzComStringC& target);
    /// "Remove" on the connection, then lets the connection and the owner go: true when Remove
    /// answered a value other than 0, or when there was no connection.
    bool terminateCadConnection();
    /// The connection's "OutFormat" / "OutVersion" as text (empty when they hold none).
    mzComStringC getOutFormat() const;
    mzComStringC getOutVersion() const;

    mzIDispatchC connection() const { return m_connection; }
    const ProxyPtrT<ownerTargetC>& owner() const { return m_owner; }

    /// Waits for the first of callbacks to be delivered an item: its index; -1 when a cancel
    /// comes first, when none of them is connected (at once) or when nothing arrives within
    /// milliseconds (with a log line). Lets the engine run incoming calls in 100 ms steps.
    static int32_t
    waitRemoteCadConnectionComplete(const std::vector<remoteCadConnectionCallbackC*>& callbacks,
                                    uint32_t milliseconds = kDefaultWaitMilliseconds);

private:
    bool setUp(const mzComStringC& cadName, const mzComStringC& cadDescription,
               const mzComStringC& formatName, const mzComStringC& formatVersion,
               const mzIDispatchC& options, int32_t anyThread);
    bool setConnectionProperty(const char* name, const mzComVariantC& value, const char* callText);
    void copyOptions(const mzIDispatchC& options);
    void release();

    ProxyPtrT<ownerTargetC> m_owner;
    mzIDispatchC m_connection;
};

} // namespace KivoCadXchg
