// The test plug-in's own unit: the plug-in library with a few exported hooks through which a
// test that loads it drives the component server and reads what only the module can see.

#include "KivoCadSystem/KivoCadSystem.h"
#include "host/comInitRecord.h"
#include "host/hostHolders.h"
#include "host/vormnxExport.h"
#include "link/linkState.h"
#include "link/menuObjectCache.h"
#include "model/meta/metaObjectCRCC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/metaObjectRefC.h"
#include "runtime/base/mzTlsGlobal.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComModuleCalls.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyFactoryC.h"
#include "runtime/com/proxyObjectC.h"
#include "runtime/com/windowUtilities.h"

#include "os/osCom.h"
#include "os/osThread.h"
#include "testPluginRecords.h"
#include "uf_ui.h"

#include <cstdint>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

std::string readableName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace

/// Starts the component server (flags 1, as the host does): the engine runs the start walk.
VORMNX_EXPORT uint32_t vormnxTestStartServer() {
    return mzComStartEngine(1);
}

/// Stops it: the engine runs the stop walk.
VORMNX_EXPORT uint32_t vormnxTestStopServer() {
    return mzComStopEngine();
}

/// The module's own lookup of a running object (mzComGetObject, asked for mzIDispatch): the
/// engine's answer.
VORMNX_EXPORT uint32_t vormnxTestGetObject(const char* name) {
    mzComPtrT<mzIUnknown> object;
    return mzComGetObject(name, mzComIIDs::mzIDispatch, 0, object);
}

/// Visits the module's observers in the order the start walk calls them: priority and the
/// observer's class name.
VORMNX_EXPORT void vormnxTestStartOrder(void (*visit)(void* context, int32_t priority,
                                                      const char* className),
                                        void* context) {
    for (mzComServerStateEventC* observer : serverStartOrder(serverStateList())) {
        visit(context, observer->priority(), readableName(typeid(*observer)).c_str());
    }
}

/// The text translated by the module's translateString, as UTF-8 into out (cut to size).
VORMNX_EXPORT void vormnxTestTranslate(const char* text, char* out, uint32_t size) {
    const std::string result =
        KivoCadSystem::translateString(mzComStringC::fromUtf8(text)).toUtf8();
    std::strncpy(out, result.c_str(), size);
    if (size > 0) {
        out[size - 1] = '\0';
    }
}

/// Whether texts work: made, joined, compared and filled with a number.
VORMNX_EXPORT bool vormnxTestTextsWork() {
    const mzComStringC joined = mzComStringC("Kivo") + "Works";
    mzComStringC key("QTR_%1");
    return joined == mzComStringC("KivoWorks") && joined.length() == 9 &&
           key.arg(int32_t{7}).toUtf8() == "QTR_7";
}

/// How many registration rows the process registry holds (over all families).
VORMNX_EXPORT uint32_t vormnxTestRegisteredRows() {
    metaObjectInterfaceHlpGlbC* registry = metaObjectInterfaceHlpGlbC::instance();
    size_t rows = 0;
    for (int32_t family = 0; family < registry->familyCount(); ++family) {
        rows += registry->factoriesOf(family).size();
    }
    return static_cast<uint32_t>(rows);
}

/// Whether the proxy factory knows a script class of that name.
VORMNX_EXPORT bool vormnxTestKnowsScriptClass(const char* name) {
    return proxyFactoryC::instance()->hasClass(mzComStringC(name));
}

namespace {

using globalHolderT = KivoCadComm::mzComApiPtrT<mzIDispatchC>;

// The module's global server-bound holders, in the order the load makes them.
std::vector<globalHolderT*> globalHolders() {
    return {&KivoCadComm::linkApplicationObject(), &KivoCadComm::menuObjectCache(),
            &hostMenuInterface(), &seamlessApplication(), &dockedWindow()};
}

// A script object that traces "released holder N" when its last reference goes, so a test
// sees in which order the holders let go of what they held.
class releaseProbeC final : public proxyObjectC {
public:
    explicit releaseProbeC(int32_t number) : m_number(number) {}
    ~releaseProbeC() override { MZ_LOG_TRACE(mzComStringC("released holder %1").arg(m_number)); }

private:
    int32_t m_number;
};

} // namespace

/// Puts a new release probe into each of the module's global holders, numbered from 1 in the
/// order the load made them; answers how many hold one afterwards.
VORMNX_EXPORT uint32_t vormnxTestFillGlobalHolders() {
    uint32_t held = 0;
    int32_t number = 0;
    for (globalHolderT* holder : globalHolders()) {
        *holder = mzIDispatchC(static_cast<proxyObjectC*>(new releaseProbeC(++number)));
        held += holder->isValid() ? 1 : 0;
    }
    return held;
}

/// How many of the module's global holders hold an object.
VORMNX_EXPORT uint32_t vormnxTestHeldGlobalHolders() {
    uint32_t held = 0;
    for (const globalHolderT* holder : globalHolders()) {
        held += holder->isValid() ? 1 : 0;
    }
    return held;
}

/// Whether a lookup of the keyword in the family (by name) finds a class's prototype.
VORMNX_EXPORT bool vormnxTestFindsModelClass(const char* family, const char* keyword) {
    metaObjectInterfaceHlpGlbC* registry = metaObjectInterfaceHlpGlbC::instance();
    const metaObjectPrototypeLeaseC lease(registry->findFamilyIndex(family), mzComStringC(keyword));
    return lease.prototype() != nullptr;
}

namespace {

void copyText(const mzComStringC& text, char (&out)[128]) {
    std::strncpy(out, text.toUtf8().c_str(), sizeof(out) - 1);
    out[sizeof(out) - 1] = '\0';
}

// The text of the target of the part's reference record.
mzComStringC referenceTarget(metaObjectC& part) {
    metaObjectRefC reference(part.childNamedAt(mzComStringC("MOREF")), 0);
    return metaObjectC(reference.getTarget(), 0).toText(0, 0);
}

} // namespace

/// Loads source (with the after-load pass), saves it to target and loads that again.
VORMNX_EXPORT void vormnxTestRoundTrip(const char* source, const char* target,
                                       vormnxTestRoundTripS* out) {
    *out = {};
    metaObjectC part = metaObjectC::loadFromFile(mzComStringC::fromUtf8(source), 1, 1);
    out->loaded = part.getNodeHandle() != 0 ? 1 : 0;
    if (out->loaded == 0) {
        return;
    }
    copyText(referenceTarget(part), out->targetLoaded);
    out->saved = part.saveToFile(mzComStringC::fromUtf8(target), 1, 0);
    metaObjectC again = metaObjectC::loadFromFile(mzComStringC::fromUtf8(target), 1, 1);
    copyText(referenceTarget(again), out->targetReloaded);
    metaObjectCRCC checksum(again.childNamedAt(mzComStringC("MOCRC")), 0);
    out->checksumValue = checksum.getCrcValue();
    out->checksumHolds = checksum.verifyChecksum();
}

// ---- a script object of the test plug-in, made on one thread and called from others --------

namespace {

// The object the last vormnxTestCreateScriptObject made; set and dropped by the test while no
// other thread calls it.
mzIDispatchC& scriptObject() {
    static mzIDispatchC object;
    return object;
}

} // namespace

/// The id of the calling thread as the module sees it.
VORMNX_EXPORT uint32_t vormnxTestThreadId() {
    return osCurrentThreadId();
}

/// Creates the class of that alias through the engine, on the calling thread (which becomes
/// its creator thread), and keeps it; the engine's code.
VORMNX_EXPORT uint32_t vormnxTestCreateScriptObject(const char* alias) {
    mzComPtrT<mzIDispatch> made;
    const uint32_t code = mzComCreateObject(alias, mzComIIDs::mzIDispatch, made);
    scriptObject() = mzIDispatchC(made.get());
    return code;
}

/// Runs the engine's pending work of the calling thread for up to milliseconds.
VORMNX_EXPORT uint32_t vormnxTestPumpEngine(uint32_t milliseconds) {
    return mzComEngineWait(milliseconds, 0, nullptr);
}

/// Calls the kept object's method by name without arguments; its integer result in *result.
/// The call's code.
VORMNX_EXPORT int32_t vormnxTestCallScriptObject(const char* method, int32_t* result) {
    mzComVariantC value;
    const int32_t code = invokeNoArgs(scriptObject(), mzComStringC(method), kDispatchMethod, value);
    *result = 0;
    (void)value.getInt(result);
    return code;
}

/// Lets go of the kept object.
VORMNX_EXPORT void vormnxTestDropScriptObject() {
    scriptObject().reset();
}

/// Runs a new thread that initialises the component library itself first when asked, then
/// fills its record fills times, and ends.
VORMNX_EXPORT void vormnxTestComInitOnThread(int32_t initialiseFirst, int32_t fills,
                                             vormnxTestComInitS* out) {
    const osComStatsS before = osComStats();
    std::thread([&] {
        if (initialiseFirst != 0) {
            (void)osCoInitialize(nullptr);
        }
        for (int32_t i = 0; i < fills; ++i) {
            (void)comInitThread();
        }
        const uint64_t record = *tlsSlotValue(comInitSlot());
        out->recordResult = record != 0 ? reinterpret_cast<comInitRecord*>(record)->m_result : -1;
    }).join();
    const osComStatsS after = osComStats();
    out->initialisations = after.m_initialisations - before.m_initialisations;
    out->uninitialisations = after.m_uninitialisations - before.m_uninitialisations;
}

/// NX's main window as the plug-in's Windows layer sees it: the calling thread's main window in
/// *mainWindow, and whether raising NX's default parent window succeeded.
VORMNX_EXPORT bool vormnxTestRaiseNxMainWindow(uint64_t* mainWindow) {
    *mainWindow = KivoCadWin::getApplicationMainWindow();
    return KivoCadWin::setApplicationForegroundWindow(
        reinterpret_cast<osWindowHandle>(UF_UI_get_default_parent()));
}
