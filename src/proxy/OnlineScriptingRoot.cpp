// The online root's life (made once, registered as "iface.ugnx", its managers made in their
// order and released in the reverse one, torn down at shut-down) and its hooks of the running
// session.

#include "proxy/OnlineScriptingRoot.h"

#include "proxy/OnlineCommandManager.h"
#include "proxy/OptionManager.h"
#include "proxy/events/EventManager.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/nxDocumentSeam.h"
#include "proxy/runningCadProcesses.h"
#include "proxy/selection/SelectionManager.h"
#include "proxy/window/Window.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Session.h"

#include <exception>
#include <string>

namespace KivoCadProxies::UGNX {

namespace {

// The name under which the catalogue finds the session's root.
constexpr const char* kRootName = "iface.ugnx";

// Filled by InitInstance and emptied by Teardown; Instance only reads it, so it gives null outside
// that span.
ProxyPtrT<OnlineScriptingRoot>& rootCell() {
    static ProxyPtrT<OnlineScriptingRoot> root;
    return root;
}

// The default set, also restored by installSelectionManagerHooks when it is given an incomplete
// one.
constexpr selectionManagerHooksS kSelectionManagerMembers{
    &SelectionManager::InitInstance, &SelectionManager::Instance, &SelectionManager::Teardown};

// The rows below call this inside their lambdas instead of storing the pointers, so exchanged
// hooks take effect at the next call even though the table is constant.
selectionManagerHooksS& selectionHooks() {
    static selectionManagerHooksS hooks = kSelectionManagerMembers;
    return hooks;
}

// One process-wide manager of the root: whether it exists, how it is made for the root and how
// it is released.
struct managerRowS {
    const char* m_name;
    // Must look without making anything; a true answer makes makeMissingManagers skip the row.
    bool (*m_exists)();
    // The root matters to the event manager's row; the other three ignore it.
    void (*m_make)(const ProxyPtrT<OnlineScriptingRoot>& root);
    // Also called for a manager that was never made, since releaseManagers does not ask m_exists
    // first.
    void (*m_release)();
};

// The managers in the order they are made; they are released in the reverse order.
// clang-format off
constexpr managerRowS kManagerRows[] = {
    {"command manager",
     [] { return static_cast<bool>(existingOnlineCommandManager()); },
     [](const ProxyPtrT<OnlineScriptingRoot>&) { (void)onlineCommandManagerInstance(); },
     &releaseOnlineCommandManager},
    {"option manager",
     [] { return static_cast<bool>(currentOptionManager()); },
     [](const ProxyPtrT<OnlineScriptingRoot>&) { (void)createOptionManager(); },
     &releaseOptionManager},
    {"selection manager",
     [] { return static_cast<bool>(selectionHooks().m_instance()); },
     [](const ProxyPtrT<OnlineScriptingRoot>&) { (void)selectionHooks().m_initInstance(); },
     [] { selectionHooks().m_teardown(); }},
    {"event manager",
     [] { return static_cast<bool>(currentEventManager()); },
     [](const ProxyPtrT<OnlineScriptingRoot>& root) {
         (void)createEventManager(ProxyPtrT<cadScriptingRootC>(root.get()));
     },
     &releaseEventManager},
};
// clang-format on

// The text of the exception being handled, for the log.
std::string currentFailureText() {
    // Rethrows the current exception to sort it by type, so this may be called only from inside a
    // catch block; elsewhere the bare throw would end the process.
    try {
        throw;
    } catch (const cadExceptionC& error) {
        return error.getDescription().toUtf8();
    } catch (const proxyExecuteExceptionC& error) {
        return error.description().toUtf8();
    } catch (const mzComPtrT<mzIException>& error) {
        // Stays empty when the thrown pointer holds no error object, and the log line then ends
        // after its colon.
        std::u16string text;
        if (error.isValid()) {
            (void)error->description(text);
        }
        return mzComStringC(text.c_str()).toUtf8();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// Makes each manager that is missing, in the rows' order. What a construction throws leaves
// here, the managers after it not made; the next InitInstance makes them.
void makeMissingManagers(const ProxyPtrT<OnlineScriptingRoot>& root) {
    for (const managerRowS& row : kManagerRows) {
        // Makes a repeated InitInstance cheap and lets it resume: if the selection manager's
        // construction threw, the next call skips the command and option managers and starts again
        // at the selection manager.
        if (!row.m_exists()) {
            row.m_make(root);
            MZ_LOG_TRACE((std::string("Created the ") + row.m_name).c_str());
        }
    }
}

// Releases the managers in the reverse order; a failure is logged and the next one released.
void releaseManagers() {
    // Walks the table backwards: event, selection, option, then command manager. A new row
    // therefore has to stand after the managers it depends on.
    for (auto row = std::rbegin(kManagerRows); row != std::rend(kManagerRows); ++row) {
        try {
            row->m_release();
            MZ_LOG_TRACE((std::string("Released the ") + row->m_name).c_str());
        } catch (...) {
            MZ_LOG_ERROR((std::string("The ") + row->m_name +
                          " could not be released: " + currentFailureText())
                             .c_str());
        }
    }
}

// A new window on the session's tag.
ProxyPtrT<cadWindowC> sessionWindow() {
    NXOpen::Session* session = NXOpen::Session::GetSession();
    if (session == nullptr) {
        // Reached by both window hooks, so without a session onGetWindows throws as well and does
        // not return an empty array.
        throw cadExceptionC(mzComStringC(u"Retrieval of active window FAILED"));
    }
    return newWindow(session->Tag());
}

} // namespace

OnlineScriptingRoot::OnlineScriptingRoot() = default;

ProxyPtrT<OnlineScriptingRoot> OnlineScriptingRoot::InitInstance() {
    return MZ_TRACED_FRAME("InitInstance()", [] {
        if (!rootCell()) {
            // Stored before registration and managers, so when a manager's construction throws,
            // the root stays in its cell and the next call goes on with the same object.
            rootCell() = ProxyPtrT<OnlineScriptingRoot>(new OnlineScriptingRoot);
        }
        ProxyPtrT<OnlineScriptingRoot> root = rootCell();
        // Has to precede the managers: the command manager's constructor asks for the active root
        // for each command it registers. A failed registration does not stop the sequence;
        // m_registered stays false and the next InitInstance tries again.
        root->registerOnce();
        makeMissingManagers(root);
        return root;
    }());
}

ProxyPtrT<OnlineScriptingRoot> OnlineScriptingRoot::Instance() {
    return MZ_TRACED_FRAME("Instance()", rootCell());
}

void OnlineScriptingRoot::Teardown() {
    MZ_TRACE_FRAME("Teardown()");
    // Taken out of the cell first, so a repeated Teardown returns below; the local reference keeps
    // the root alive until revoke is done.
    ProxyPtrT<OnlineScriptingRoot> root = std::move(rootCell());
    if (!root) {
        return;
    }
    // Released while the root is still registered, so the managers can still reach it as they shut
    // down; the name is withdrawn last.
    releaseManagers();
    root->revoke();
}

selectionManagerHooksS
OnlineScriptingRoot::installSelectionManagerHooks(const selectionManagerHooksS& hooks) {
    // Copied before the exchange and returned, so a caller can put the earlier set back by
    // installing it again.
    const selectionManagerHooksS previous = selectionHooks();
    // The three belong together: a manager made by one set has to be found and torn down by the
    // same set. One null pointer therefore rejects all three. For the same reason, exchange hooks
    // while no selection manager exists.
    const bool complete = hooks.m_initInstance != nullptr && hooks.m_instance != nullptr &&
                          hooks.m_teardown != nullptr;
    selectionHooks() = complete ? hooks : kSelectionManagerMembers;
    return previous;
}

void OnlineScriptingRoot::registerOnce() {
    if (m_registered) {
        return;
    }
    MZ_LOG_TRACE("Begin Register Active Object");
    // Held in a local because the registration takes a raw pointer, which has to stay valid during
    // the call.
    const mzIDispatchC script = getScriptObject();
    // Status 0 is success; m_cookie then identifies the entry for revoke and has no meaning while
    // m_registered is false.
    m_registered = registerRunningObject(script.get(), kRootName, 0, &m_cookie) == 0;
    if (!m_registered) {
        MZ_LOG_TRACE("Register Active Object FAILED");
    }
    MZ_LOG_TRACE("End Register Active Object");
}

void OnlineScriptingRoot::revoke() {
    if (!m_registered) {
        return;
    }
    MZ_LOG_TRACE("Begin Revoke Active Object");
    if (revokeRunningObject(m_cookie) != 0) {
        MZ_LOG_TRACE("Revoke Active Object FAILED");
    }
    // Cleared even when the revocation failed, so the cookie is not used a second time.
    m_registered = false;
    MZ_LOG_TRACE("End Revoke Active Object");
}

mzIDispatchC OnlineScriptingRoot::getScriptObject() {
    return mzIDispatchC(static_cast<proxyObjectC*>(this));
}

ProxyPtrT<cadSelectionManagerC> OnlineScriptingRoot::onGetSelectionManager() {
    // Looks up without making: null before InitInstance has made the manager and after Teardown
    // has released it.
    return KV_TRACED_HOOK("onGetSelectionManager()", selectionHooks().m_instance());
}

ProxyPtrT<cadCommandManagerC> OnlineScriptingRoot::onGetCommandManager() {
    // Unlike the selection and event getters this makes the manager when it is missing, so errors
    // of its construction can reach the caller.
    return onlineCommandManagerInstance();
}

ProxyPtrT<cadEventManagerC> OnlineScriptingRoot::onGetEventManager() {
    return KV_TRACED_HOOK("onGetEventManager()",
                          ProxyPtrT<cadEventManagerC>(currentEventManager()));
}

int32_t OnlineScriptingRoot::onGetCadState() {
    return KV_TRACED_HOOK("onGetCadState()", int32_t{2});
}

ProxyPtrT<cadWindowC> OnlineScriptingRoot::onGetActiveWindow() {
    return KV_TRACED_HOOK("onGetActiveWindow()", sessionWindow());
}

mzComVariantArrayC OnlineScriptingRoot::onGetWindows() {
    return tracedHookT(MZ_TRACE_SITE, "onGetWindows()", [] {
        // The array holds exactly one entry, the same kind of session window that
        // onGetActiveWindow gives.
        mzComVariantArrayC windows;
        (void)windows.append(objectToVariant(sessionWindow()));
        return windows;
    });
}

ProxyPtrT<cadDocumentC>
OnlineScriptingRoot::onGetDocumentByWindow(ProxyPtrT<cadWindowC> /*windowProxy*/) {
    return tracedHookT(MZ_TRACE_SITE, "onGetDocumentByWindow(windowProxy)",
                       []() -> ProxyPtrT<cadDocumentC> {
                           // Thrown whatever the window is, null included; the parameter is not
                           // looked at.
                           throw cadExceptionC(mzComStringC(u"Not supported in NX."));
                       });
}

ProxyPtrT<cadWindowC> OnlineScriptingRoot::onGetWindowByDocument(ProxyPtrT<cadDocumentC> document) {
    return tracedHookT(MZ_TRACE_SITE, "onGetWindowByDocument(document)", [&] {
        if (!document) {
            throw cadExceptionC(
                mzComStringC(u"Retrieval of window FAILED. Cannot handle NULL reference."));
        }
        // Kept in a local so that the check and the call below use the same set of functions.
        const documentSeamS seam = documentSeam();
        // An unfilled seam counts like a document without a part: both give NULL_TAG and end in
        // the "doesn't match" error.
        const tag_t tag = seam.isFilled() ? seam.m_partOf(document) : NULL_TAG;
        if (tag == NULL_TAG) {
            throw cadExceptionC(mzComStringC(
                u"Retrieval of window FAILED. Given document proxy doesn't match the CAD-system."));
        }
        // A tag whose part is no longer live is not an error: the caller gets a null window, so
        // the result has to be checked before use.
        return livePart(tag) != nullptr ? newWindow(tag) : ProxyPtrT<cadWindowC>();
    });
}

mzComVariantArrayC OnlineScriptingRoot::onGetRunningProcesses() {
    return KV_TRACED_HOOK("onGetRunningProcesses()", runningCadProcesses(kRootGeneratorRelease));
}

} // namespace KivoCadProxies::UGNX
