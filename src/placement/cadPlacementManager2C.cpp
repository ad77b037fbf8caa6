// The place-manager dialog protocol: configuration, strategy registration, lock, close, the
// finished notification and the dialog's state, each one catalogue command; and the manager's
// script class with "OnDialogClosed".

#include "placement/cadPlacementManager2C.h"

#include "placement/internal/placeCommand.h"

#include "proxies/cadOptionManagerC.h"

#include "link/globalOptionsC.h"
#include "link/typedCalls.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

using internal::placeCommandC;
using internal::runPlaceCommand;

namespace {

// Drives the catalogue's place-manager dialog: an operation builds a command on the held root,
// fills its named arguments and executes it, and the state queries read a named result back. A
// root must be held first, normally from InternalInitialize, which also hands the dialog this
// object as its callback; InternalDeinitialize empties the callback and gives the root up. Calls
// from the dialog arrive through the script method table, where a wrapper turns the status of
// OnDialogClosed into a script result or a script error.
constexpr const char* kManagerOptionSection = "Placement";
constexpr const char* kPreviewOption = "PL_DisplayPreviewImages";

// The option through the root's option manager ("GetStringOption"); while the root has none
// (before its option manager is made), the same option of the catalogue's store of "vormnx",
// which that manager reads.
mzComStringC previewOption(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root) {
    // A null manager, a failed call and an exception all end in the direct read below; only the
    // exception is traced. A successful call returns its text as it is, even when empty.
    try {
        ProxyPtrT<KivoCadProxies::cadOptionManagerC> options = root->GetOptionManager();
        mzComStringC value;
        if (options &&
            KivoCadComm::invoke(options->getScriptObject(), mzComStringC("GetStringOption"),
                                kDispatchMethod, &value, mzComStringC(kManagerOptionSection),
                                mzComStringC(kPreviewOption)) == 0) {
            return value;
        }
    } catch (...) {
        MZ_LOG_TRACE("The root answers no option manager; the option store is read directly");
    }
    mzComStringC value;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC(kManagerOptionSection), mzComStringC(kPreviewOption),
                   mzComVariantC())
        .toString(&value);
    return value;
}

// RegisterStrategy and UnregisterStrategy both wrap through this one cast, so the dialog receives
// the object in the same form each time.
mzComVariantC strategyValue(const mzComObjPtrT<cadPlacementStrategyC>& strategy) {
    return mzComVariantC(static_cast<proxyObjectC*>(strategy.get()));
}

// The script side sees 1 for success while the C++ method uses 0. Any other status is thrown as a
// script error, so 1 is the only value returned.
int32_t scriptOnDialogClosed(cadPlacementManager2C& manager) {
    if (manager.OnDialogClosed() != 0) {
        throwExecuteError(mzComStringC("Error in OnDialogClosed"), mzComStringC("OnDialogClosed"),
                          1);
    }
    return 1;
}

} // namespace

cadPlacementManager2C::cadPlacementManager2C() = default;

cadPlacementManager2C::~cadPlacementManager2C() = default;

uint32_t
cadPlacementManager2C::InternalInitialize(ProxyPtrT<KivoCadProxies::cadScriptingRootC> root,
                                          int32_t autoRepeatMode, int32_t negativePartsMode) {
    MZ_TRACE_FRAME("InternalInitialize(pScriptingRoot, iAutoRepeatMode, iNegativePartsMode)");
    // Stored first because the option lookup and the command below both work through it. An
    // exception from the command leaves the root held.
    m_root = root;
    // Compared as text: "1" gives 1, while "01", "true" or an empty value gives 0.
    const int32_t previews = previewOption(m_root) == mzComStringC("1") ? 1 : 0;
    placeCommandC command(m_root, "ConfigurePlaceManagerDialog");
    command.set("AllowAutoRepeat", mzComVariantC(autoRepeatMode))
        .set("NegativePartsHandlingMode", mzComVariantC(negativePartsMode))
        .set("DisplayPreviewImages", mzComVariantC(previews))
        .set("Callback", mzComVariantC(static_cast<proxyObjectC*>(this)));
    (void)command.execute();
    return 0;
}

uint32_t cadPlacementManager2C::InternalDeinitialize() {
    MZ_TRACE_FRAME("InternalDeinitialize()");
    placeCommandC counter(m_root, "GetCountPlacementStrategies");
    (void)counter.execute();
    const int32_t count = counter.intResult("Count");
    // Removes from the last index to 0, so the indices still to be visited lie below the one just
    // removed: a count of 3 visits 2, 1, 0. A count of 0 skips the loop.
    for (int32_t index = count - 1; index >= 0; --index) {
        placeCommandC fetch(m_root, "GetPlacementStrategyByIndex");
        fetch.set("Index", mzComVariantC(index));
        (void)fetch.execute();
        // The strategy stays a plain dispatch object from fetch to unregister, so it need not be
        // turned back into a cadPlacementStrategyC.
        mzIDispatchC strategy;
        (void)KivoCadComm::readCallResult(fetch.result("Strategy"), &strategy);
        placeCommandC unregister(m_root, "UnregisterPlacementStrategy");
        unregister.set("Strategy", mzComVariantC(strategy));
        (void)unregister.execute();
    }
    // The empty callback replaces the manager passed in InternalInitialize. This has to be sent
    // while the root is still held.
    placeCommandC configure(m_root, "ConfigurePlaceManagerDialog");
    configure.set("AllowAutoRepeat", mzComVariantC(int32_t{0}))
        .set("NegativePartsHandlingMode", mzComVariantC(int32_t{0}))
        .set("Callback", mzComVariantC());
    (void)configure.execute();
    // Comes last because every command above is built on m_root; an exception from one of them
    // skips this release.
    m_root.release();
    return 0;
}

uint32_t cadPlacementManager2C::RegisterStrategy(mzComObjPtrT<cadPlacementStrategyC> strategy) {
    MZ_TRACE_FRAME("RegisterStrategy(pStrategy)");
    placeCommandC command(m_root, "RegisterPlacementStrategy");
    command.set("Strategy", strategyValue(strategy));
    (void)command.execute();
    return 0;
}

uint32_t cadPlacementManager2C::UnregisterStrategy(mzComObjPtrT<cadPlacementStrategyC> strategy) {
    MZ_TRACE_FRAME("UnregisterStrategy(pStrategy)");
    placeCommandC command(m_root, "UnregisterPlacementStrategy");
    command.set("Strategy", strategyValue(strategy));
    (void)command.execute();
    return 0;
}

// No lock count is kept here: each call sends one command, and IsLocked asks the dialog instead of
// a stored flag.
uint32_t cadPlacementManager2C::LockUI() {
    MZ_TRACE_FRAME("LockUI()");
    runPlaceCommand(m_root, "LockPlaceManagerDialog");
    return 0;
}

uint32_t cadPlacementManager2C::UnlockUI() {
    MZ_TRACE_FRAME("UnlockUI()");
    runPlaceCommand(m_root, "UnlockPlaceManagerDialog");
    return 0;
}

uint32_t cadPlacementManager2C::EndPlace() {
    MZ_TRACE_FRAME("EndPlace()");
    runPlaceCommand(m_root, "ClosePlaceManagerDialog");
    return 0;
}

uint32_t cadPlacementManager2C::NotifyPlacementFinished(int32_t succeeded) {
    MZ_TRACE_FRAME("NotifyPlacementFinished(succeeded)");
    placeCommandC command(m_root, "NotifyPlacementFinished");
    command.set("Success", mzComVariantC(succeeded));
    (void)command.execute();
    return 0;
}

// The state is fetched anew on each call, so IsOpen followed by IsLocked sends two commands, and
// the answers can come from different moments.
bool cadPlacementManager2C::IsOpen() {
    placeCommandC command(m_root, "GetPlaceManagerState");
    (void)command.execute();
    return command.intResult("IsOpen") != 0;
}

bool cadPlacementManager2C::IsLocked() {
    placeCommandC command(m_root, "GetPlaceManagerState");
    (void)command.execute();
    return command.intResult("IsLocked") != 0;
}

// An override that returns anything but 0 makes the dialog's script call fail with the error
// thrown in scriptOnDialogClosed.
uint32_t cadPlacementManager2C::OnDialogClosed() {
    return 0;
}

const proxyClassInfo* cadPlacementManager2C::staticClassInfo() {
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&scriptOnDialogClosed>("OnDialogClosed"),
        proxyMethodEnd(),
    };
    // Both tables are function-local statics, so the returned address stays valid and is the same
    // on every call. New methods go before proxyMethodEnd, which closes the list.
    static const proxyClassInfo record =
        proxyClassRecord("cadPlacementManager2C", proxyParents<proxyObjectC>(), kMethods);
    return &record;
}

} // namespace KivoCadXchg
