// The NX placement manager's singleton, its start and end with the place-manager dialog, and
// the registration of the six strategies.

#include "placement/nxPlacementManager.h"

#include "placement/strategies/registerStrategies.h"

#include "proxies/getActiveScriptingRoot.h"

#include "proxies/cadExceptionC.h"

#include "link/linkStartStop.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

namespace {

mzComObjPtrT<nxPlacementManager>& managerCell() {
    static mzComObjPtrT<nxPlacementManager> manager;
    return manager;
}

} // namespace

nxPlacementManager::nxPlacementManager() {
    MZ_TRACE_FRAME("nxPlacementManager CTOR");
}

nxPlacementManager::~nxPlacementManager() {
    MZ_TRACE_FRAME("~nxPlacementManager");
}

mzComObjPtrT<nxPlacementManager> nxPlacementManager::InitInstance() {
    MZ_TRACE_FRAME("InitInstance()");
    if (!managerCell()) {
        managerCell() = new nxPlacementManager;
        try {
            (void)managerCell()->Initialize();
        } catch (const KivoCadProxies::cadExceptionC& error) {
            // The host's start goes on: the manager stays without strategies.
            MZ_LOG_ERROR(mzComStringC("The placement manager could not be initialised: ") +
                         error.getDescription());
        }
    }
    return managerCell();
}

mzComObjPtrT<nxPlacementManager> nxPlacementManager::Instance() {
    return managerCell();
}

void nxPlacementManager::Teardown() {
    MZ_TRACE_FRAME("Teardown()");
    mzComObjPtrT<nxPlacementManager> manager = std::move(managerCell());
    if (!manager) {
        return;
    }
    if (!manager->root()) {
        // Never configured, or taken back already: the dialog holds nothing of this manager.
        MZ_LOG_TRACE("The placement manager is not initialised: nothing to take back");
        return;
    }
    try {
        (void)manager->Deinitialize();
    } catch (const KivoCadProxies::cadExceptionC& error) {
        MZ_LOG_ERROR(mzComStringC("The placement manager could not be deinitialised: ") +
                     error.getDescription());
    }
}

uint32_t nxPlacementManager::Initialize() {
    MZ_TRACE_FRAME("nxPlacementManager::Initialize()");
    if (!KivoCadComm::KivoCadEnvironmentCheck()) {
        return 1;
    }
    (void)InternalInitialize(getActiveScriptingRoot(), 1, 1);
    registerStrategies();
    m_placedPartFileName = mzComStringC();
    m_createFlexibleAssemblies = false;
    return 0;
}

uint32_t nxPlacementManager::Deinitialize() {
    MZ_TRACE_FRAME("nxPlacementManager::Deinitialize()");
    if (!root()) {
        // Taken back already (or never configured): the strategies are taken back again
        // through the active scripting root, as Initialize configured them through it.
        adoptRoot(getActiveScriptingRoot());
    }
    unregisterStrategies();
    m_placedPartFileName = mzComStringC();
    return InternalDeinitialize();
}

uint32_t nxPlacementManager::endPlaceIfOpen() {
    try {
        if (IsOpen()) {
            (void)EndPlace();
        }
    } catch (const KivoCadProxies::cadExceptionC& error) {
        MZ_LOG_TRACE(mzComStringC("No placement to end: ") + error.getDescription());
    }
    return 0;
}

uint32_t nxPlacementManager::OnDialogClosed() {
    MZ_TRACE_FRAME("OnDialogClosed()");
    return 0;
}

void nxPlacementManager::registerStrategies() {
    PlacementStrategies::createStrategies(&m_strategies);
    for (uint64_t i = 0; i < m_strategies.count(); ++i) {
        (void)RegisterStrategy(m_strategies.at(i));
    }
}

void nxPlacementManager::unregisterStrategies() {
    for (uint64_t i = 0; i < m_strategies.count(); ++i) {
        (void)UnregisterStrategy(m_strategies.at(i));
    }
}
