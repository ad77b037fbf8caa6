// The remote CAD connection: its set-up, options, queries, exports, end and the waiting loop.

#include "link/remoteCadConnectionCallbackC.h"

#include "link/typedCalls.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/traceFrameC.h"

#include <chrono>

namespace KivoCadXchg {

namespace {

using KivoCadComm::invoke;

// The converting integer read of a call's answer: 0 when the call fails or the answer holds
// no value that converts.
template <class... A>
int32_t convertedInt(const mzIDispatchC& target, const char16_t* method, const A&... args) {
    // The answer is taken as a variant and converted afterwards, so it need not arrive as an
    // integer. Callers cannot tell a failed call from a real 0; they all treat 0 as "no" or
    // "none".
    mzComVariantC answer;
    (void)invoke(target, mzComStringC(method), kDispatchMethod, &answer, args...);
    int32_t value = 0;
    if (answer.toInt(&value) != 0) {
        value = 0;
    }
    return value;
}

// A call whose answer nobody reads.
template <class... A>
void unreadCall(const mzIDispatchC& target, const char16_t* method, const A&... args) {
    mzComVariantC answer;
    (void)invoke(target, mzComStringC(method), kDispatchMethod, &answer, args...);
}

// Gives the empty text when there is no connection or the property does not read as a string, so
// an empty result does not prove that the property is empty.
mzComStringC propertyText(const mzIDispatchC& connection, const char16_t* name) {
    mzComStringC text;
    if (!connection.isValid() || connection.getProperty(mzComStringC(name)).getString(&text) != 0) {
        return mzComStringC();
    }
    return text;
}

} // namespace

remoteCadConnectionCallbackC::remoteCadConnectionCallbackC() : mzComServerStateEventC(0) {
    MZ_LOG_TRACE("remoteCadConnectionCallbackC::ctor");
}

// terminateCadConnection returns early when no connection is held, so release follows to detach an
// owner target that may still be there, for instance after a repeated set-up whose connection
// object could not be made. Without it the target would keep a pointer to this destroyed object.
remoteCadConnectionCallbackC::~remoteCadConnectionCallbackC() {
    MZ_TRACE_FRAME("dtor remoteCadConnectionCallbackC");
    (void)terminateCadConnection();
    release();
}

// Lets go of the references without calling "Remove" on the connection, unlike
// terminateCadConnection. Afterwards connected answers 0, exportFile answers 0, and a waiting loop
// passes over this callback.
uint32_t remoteCadConnectionCallbackC::serverDone() {
    MZ_TRACE_FRAME("remoteCadConnectionCallbackC::serverDone");
    if (m_connection.isValid()) {
        MZ_LOG_TRACE("connection let go at server stop");
    }
    release();
    return 0;
}

// The order matters: the target is detached while it can still be reached. The catalogue received
// it as the "Owner" property and may hold it longer than this object does, and its pointer back to
// the callback is a plain one. Calling this again with nothing held does nothing.
void remoteCadConnectionCallbackC::release() {
    if (m_owner) {
        m_owner->detach();
    }
    m_owner.release();
    m_connection.reset();
}

// These three handlers answer 1 without looking at the item. That differs from the 0 a detached
// owner target answers.
int32_t remoteCadConnectionCallbackC::insertHandler(mzIDispatchC /*item*/) {
    return 1;
}
int32_t remoteCadConnectionCallbackC::cancelHandler(mzIDispatchC /*item*/) {
    return 1;
}
int32_t remoteCadConnectionCallbackC::updateHandler(mzIDispatchC /*item*/) {
    return 1;
}

bool remoteCadConnectionCallbackC::initCadConnection(
    const mzComStringC& cadName, const mzComStringC& cadDescription, const mzComStringC& formatName,
    const mzComStringC& formatVersion, const mzIDispatchC& options, int32_t anyThread) {
    return MZ_TRACED(
        "initCadConnection(cadName, cadDescription, formatName, formatVersion, options, "
        "anyThread)",
        setUp(cadName, cadDescription, formatName, formatVersion, options, anyThread));
}

bool remoteCadConnectionCallbackC::initCadConnection(const mzComStringC& cadName,
                                                     const mzComStringC& cadDescription,
                                                     const mzComStringC& formatName,
                                                     const mzComStringC& formatVersion,
                                                     int32_t anyThread) {
    return MZ_TRACED(
        "initCadConnection(cadName, cadDescription, formatName, formatVersion, anyThread)",
        setUp(cadName, cadDescription, formatName, formatVersion, mzIDispatchC(), anyThread));
}

// The description stands in for the name as well, so "CadName" and "CadDesc" get the same text. An
// empty description leaves both properties unset.
bool remoteCadConnectionCallbackC::initCadConnection(const mzComStringC& cadDescription,
                                                     const mzComStringC& formatName,
                                                     const mzComStringC& formatVersion,
                                                     int32_t anyThread) {
    return MZ_TRACED("initCadConnection(cadDescription, formatName, formatVersion, anyThread)",
                     setUp(cadDescription, cadDescription, formatName, formatVersion,
                           mzIDispatchC(), anyThread));
}

// Traces the call before it is made and its status after, under the text the caller supplies.
// Status 0 is success and becomes true, which lets setUp chain these calls with &&.
bool remoteCadConnectionCallbackC::setConnectionProperty(const char* name,
                                                         const mzComVariantC& value,
                                                         const char* callText) {
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false, callText, kLogLevelTrace);
    const int32_t status = m_connection.setProperty(mzComStringC(name), value);
    (void)traceCallResultInt(&status, __FILE__, __PRETTY_FUNCTION__, __LINE__, callText,
                             kLogLevelTrace);
    return status == 0;
}

bool remoteCadConnectionCallbackC::setUp(const mzComStringC& cadName,
                                         const mzComStringC& cadDescription,
                                         const mzComStringC& formatName,
                                         const mzComStringC& formatVersion,
                                         const mzIDispatchC& options, int32_t anyThread) {
    MZ_LOG_TRACE("create Server object");
    m_connection = mzIDispatchC::createObject("qtrtools.remotecadconn");
    if (!m_connection.isValid()) {
        return false;
    }
    MZ_LOG_TRACE("create Server object ok");
    // On a repeated set-up the earlier target may still be held by the earlier connection. It is
    // detached before it is replaced, so late calls to it no longer reach this object.
    if (m_owner) {
        m_owner->detach();
    }
    // The target gets a plain pointer to this object, which stays valid only because release
    // detaches it before this object goes away.
    m_owner = new ownerTargetC(this, anyThread);
    // The properties are set in the order written and the chain stops at the first failure. Empty
    // cadName and cadDescription are skipped and count as success, while formatName and
    // formatVersion are sent even when empty. The handler properties carry the method names that
    // the object given as "Owner" publishes.
    MZ_LOG_TRACE("setup properties");
    // clang-format off
    const bool set =
        (cadName.isEmpty() ||
         setConnectionProperty("CadName", mzComVariantC(cadName),
                               "remoteCadConnection.setProperty(\"CadName\",cadName)")) &&
        (cadDescription.isEmpty() ||
         setConnectionProperty("CadDesc", mzComVariantC(cadDescription),
                               "remoteCadConnection.setProperty(\"CadDesc\",cadDescription)")) &&
        setConnectionProperty("insertHandler", mzComVariantC(u"InsertHandler"),
                              "remoteCadConnection.setProperty(\"insertHandler\",\"InsertHandler\")") &&
        setConnectionProperty("cancelHandler", mzComVariantC(u"CancelHandler"),
                              "remoteCadConnection.setProperty(\"cancelHandler\",\"CancelHandler\")") &&
        setConnectionProperty("Owner", mzComVariantC(static_cast<proxyObjectC*>(m_owner.get())),
                              "remoteCadConnection.setProperty(\"Owner\",dspOwner.iface())") &&
        setConnectionProperty("OutFormat", mzComVariantC(formatName),
                              "remoteCadConnection.setProperty(\"OutFormat\",formatName)") &&
        setConnectionProperty("OutVersion", mzComVariantC(formatVersion),
                              "remoteCadConnection.setProperty(\"OutVersion\",formatVersion)");
    // clang-format on
    if (!set) {
        // The connection and the owner target stay held after a failed property. A later
        // terminateCadConnection, server stop or the destructor lets them go.
        return false;
    }
    // Options are copied before "Register", so they are in place by the time the connection is
    // registered. Their outcome is not looked at and cannot make the set-up fail.
    if (options.isValid()) {
        copyOptions(options);
    }
    MZ_LOG_TRACE("register handler");
    // A failed call and an answer of 0 both make the set-up fail. enable repeats this call with
    // the same argument.
    return convertedInt(m_connection, u"Register", int32_t(4)) != 0;
}

// Walks the keys by index but fetches each value by its key, so the order of entries in options
// does not matter. Two options "a" and "b" lead to two "Add" calls, each on a freshly read
// "Options" object. The key stays a variant and is passed on with the type it came in.
void remoteCadConnectionCallbackC::copyOptions(const mzIDispatchC& options) {
    const mzIDispatchC keys = KivoCadComm::invokeKeys(options);
    for (int32_t i = 0; i < KivoCadComm::invokeCount(keys); ++i) {
        const mzIDispatchC target = m_connection.getPropertyDispatch(mzComStringC(u"Options"));
        mzComVariantC key;
        mzComVariantC value;
        (void)KivoCadComm::invokeItem(keys, key, i);
        (void)KivoCadComm::invokeItem(options, value, key);
        unreadCall(target, u"Add", key, value);
    }
}

void remoteCadConnectionCallbackC::addOption(const mzComStringC& name, const mzComVariantC& value) {
    MZ_TRACE_FRAME("addOption");
    MZ_LOG_TRACE("add option " + name + "='" + value.valueText() + "'");
    // The name is removed before it is added, so that a repeated addOption replaces the earlier
    // value. The answer of "Remove" is not read, so a name that was not there does not stop the
    // addition.
    unreadCall(m_connection.getPropertyDispatch(mzComStringC(u"Options")), u"Remove", name);
    unreadCall(m_connection.getPropertyDispatch(mzComStringC(u"Options")), u"add", name, value);
}

void remoteCadConnectionCallbackC::resetOptions() {
    MZ_TRACE_FRAME("resetOptions");
    unreadCall(m_connection.getPropertyDispatch(mzComStringC(u"Options")), u"RemoveAll");
}

void remoteCadConnectionCallbackC::enable() {
    MZ_TRACE_FRAME("enable");
    if (m_connection.isValid()) {
        // The same registration as at the end of setUp, but its answer is not read; connected can
        // be asked for the resulting state.
        unreadCall(m_connection, u"Register", int32_t(4));
    }
}

// Withdraws the registration but keeps the connection and the owner target, so enable can register
// the same connection again. terminateCadConnection makes the same call and then lets both go.
void remoteCadConnectionCallbackC::disable() {
    MZ_TRACE_FRAME("disable");
    if (m_connection.isValid()) {
        unreadCall(m_connection, u"Remove");
    }
}

// The result is the connection's server count, not a plain yes or no. It is also 0 without a
// connection or when the call fails, and the waiting loop reads that as not connected.
int32_t remoteCadConnectionCallbackC::connected() const {
    MZ_TRACE_FRAME("connected");
    return m_connection.isValid() ? convertedInt(m_connection, u"ServerCount") : 0;
}

mzComVariantArrayC remoteCadConnectionCallbackC::getServerApplications() const {
    MZ_TRACE_FRAME("getServerApplications");
    mzComVariantArrayC applications;
    if (!m_connection.isValid()) {
        return applications;
    }
    // The answer is read with the converting getter: an answer that is no array gives no
    // applications and leaves no conversion error behind.
    mzComVariantC answer;
    (void)invoke(m_connection, mzComStringC(u"GetServerApplications"), kDispatchMethod, &answer);
    // Stays empty when the answer does not convert, and the loop below then has nothing to do.
    mzComVariantArrayC servers;
    (void)answer.toArray(&servers);
    const mzIDispatchC exchange = mzIDispatchC::getObject("iface.xchgservice", 0);
    for (int32_t i = 0; i < servers.count(); ++i) {
        const mzIDispatchC server = variantToDispatchC(servers[i]);
        // Entries that are not objects are left out, so the result can be shorter than the answer:
        // three entries with one that is no object give two applications. Positions in the two
        // arrays therefore need not match.
        if (!server.isValid()) {
            continue;
        }
        // Made anew on each pass, so a wrapper from the previous server cannot be taken for this
        // one's. When no wrapper comes back, also because the exchange service is not there, the
        // server's own entry is appended instead.
        mzIDispatchC wrapper;
        (void)invoke(exchange, mzComStringC(u"GetServerApplicationWrapper"), kDispatchMethod,
                     &wrapper, server);
        (void)applications.append(
            wrapper.isValid() ? mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(wrapper))
                              : servers[i]);
    }
    return applications;
}

// False stands both for an answer of 0 and for a call that failed.
bool remoteCadConnectionCallbackC::activateServerApplications(int32_t which) {
    MZ_TRACE_FRAME("activateServerApplications");
    return convertedInt(m_connection, u"ActivateServerApplications", which) != 0;
}

int32_t remoteCadConnectionCallbackC::exportFile(const mzIDispatchC& item,
                                                 const mzComStringC& target, const mzComStringC& a,
                                                 const mzComStringC& b) {
    MZ_TRACE_FRAME("exportFile");
    if (!m_connection.isValid()) {
        return 0;
    }
    (void)mzComPathC(target).remove();
    // The target was removed just above, so once that has worked, a file found after the export
    // was written by it and is not left over from before.
    int32_t result = convertedInt(item, u"Export", target, a, b);
    if (result != 0) {
        // A nonzero answer alone is not enough; the file must be there. An "Export" that answers 5
        // gives 1 when the target exists and 0 when it does not.
        result = mzComPathC(target).exists() ? 1 : 0;
    }
    MZ_LOG_TRACE("Export=" + mzComStringC::number(result));
    return result;
}

// Differs from the four-argument form in what the item's "Export" receives: the connection and the
// target in place of the target and two texts. The checks before and after are the same.
int32_t remoteCadConnectionCallbackC::exportFile(const mzIDispatchC& item,
                                                 const mzComStringC& target) {
    MZ_TRACE_FRAME("exportFile");
    if (!m_connection.isValid()) {
        return 0;
    }
    (void)mzComPathC(target).remove();
    int32_t result = convertedInt(item, u"Export", m_connection, target);
    if (result != 0) {
        result = mzComPathC(target).exists() ? 1 : 0;
    }
    MZ_LOG_TRACE("Export=" + mzComStringC::number(result));
    return result;
}

bool remoteCadConnectionCallbackC::terminateCadConnection() {
    MZ_TRACE_FRAME("terminateCadConnection");
    if (!m_connection.isValid()) {
        // Nothing to end counts as success, so calling this again, or after a server stop, answers
        // true.
        return true;
    }
    // "Remove" must be called before release, which empties m_connection. The references go
    // whatever the answer was: a refused removal gives false this once, and the next call finds no
    // connection and gives true.
    const int32_t removed = convertedInt(m_connection, u"Remove");
    release();
    return removed != 0;
}

// Read back from the connection on each call, not from a kept copy, so it is empty once the
// connection has been let go.
mzComStringC remoteCadConnectionCallbackC::getOutFormat() const {
    return propertyText(m_connection, u"OutFormat");
}

mzComStringC remoteCadConnectionCallbackC::getOutVersion() const {
    return propertyText(m_connection, u"OutVersion");
}

namespace {

// One callback's insert and cancel counts at one moment; the waiting loop compares two of these.
struct countsS {
    int32_t m_inserts = 0;
    int32_t m_cancels = 0;
};

// Without an owner target both counts are 0, the same as for a target that has received nothing.
countsS countsOf(const remoteCadConnectionCallbackC& callback) {
    const ProxyPtrT<ownerTargetC>& owner = callback.owner();
    return owner ? countsS{owner->insertCount(), owner->cancelCount()} : countsS{};
}

// The waiting loop: snapshots of the counts of the connected callbacks, then passes over them
// until one of them was delivered or cancelled, none is connected any more, or time is up.
int32_t waitForDelivery(const std::vector<remoteCadConnectionCallbackC*>& callbacks,
                        uint32_t milliseconds) {
    // The owner targets count over their whole life, so the loop needs starting values to tell new
    // events from old ones. With 3 inserts before the wait, the change to 4 is the delivery.
    MZ_LOG_TRACE("get current state");
    std::vector<countsS> before;
    for (const remoteCadConnectionCallbackC* callback : callbacks) {
        // One entry is pushed for each callback, connected or not, so that before[i] always
        // belongs to callbacks[i].
        before.push_back(callback->connected() != 0 ? countsOf(*callback) : countsS{});
    }
    // The steady clock keeps the time limit unaffected by changes to the system time.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        bool anyConnected = false;
        for (size_t i = 0; i < callbacks.size(); ++i) {
            // Asked before the counts are compared. A server stop during the wait drops the owner
            // target, and countsOf then gives zeros; against an earlier count of 2 that would look
            // like a delivery.
            if (callbacks[i]->connected() == 0) {
                continue;
            }
            anyConnected = true;
            const countsS now = countsOf(*callbacks[i]);
            // Inserts are tested before cancels, so a callback that had both since the snapshot
            // reports the delivery. Within a pass the lowest index with a change wins, and the
            // callbacks after it are not looked at.
            if (now.m_inserts != before[i].m_inserts) {
                MZ_LOG_TRACE("valid found");
                return int32_t(i);
            }
            if (now.m_cancels != before[i].m_cancels) {
                MZ_LOG_TRACE("cancel found");
                // The first cancel found ends the wait for all the callbacks, even while others
                // are still connected. The result is the same -1 as for running out of time; only
                // the log tells them apart.
                return -1;
            }
        }
        // With no callback connected no delivery can be seen, so the loop ends at once without
        // using up the time. An empty list ends here on the first pass.
        if (!anyConnected) {
            break;
        }
        // Tested after a full pass, so even a limit of 0 milliseconds looks at the callbacks once,
        // and a delivery found in the last pass still counts.
        if (std::chrono::steady_clock::now() >= deadline) {
            MZ_LOG_INFO("no delivery within " + mzComStringC::number(int32_t(milliseconds)) +
                        " ms, the wait ends");
            return -1;
        }
        (void)mzComEngineWait(100, 0, nullptr);
    }
    MZ_LOG_TRACE("fall back no valid");
    return -1;
}

} // namespace

// Answers the index in callbacks of the one that received an item, or -1. The pointers are used
// again on each pass without a null test, so they must all be non-null and stay valid until this
// returns.
int32_t remoteCadConnectionCallbackC::waitRemoteCadConnectionComplete(
    const std::vector<remoteCadConnectionCallbackC*>& callbacks, uint32_t milliseconds) {
    return MZ_TRACED("waitRemoteCadConnectionComplete(callbacks, milliseconds)",
                     waitForDelivery(callbacks, milliseconds));
}

} // namespace KivoCadXchg
