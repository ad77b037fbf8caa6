// The NX placement manager: the process-wide object the catalogue reaches as "iface.placement"
// and the host starts and ends. Its strategies and the placement dialogs are not built yet: it
// registers no strategy, so Deinitialize has none to unregister.
#pragma once

#include "placement/cadPlacementManager2C.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/proxyObjectC.h"

#include <cstdint>

/// A script object (class "nxPlacementManager", no script methods yet). One per process
/// between InitInstance and Teardown; NX's user-interface thread only.
class nxPlacementManager : public proxyObjectC, public KivoCadXchg::cadPlacementManager2C {
public:
    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    /// Makes and initialises the singleton once; later calls give the same one.
    static mzComObjPtrT<nxPlacementManager> InitInstance();
    /// The singleton; empty before start-up and after Teardown.
    static mzComObjPtrT<nxPlacementManager> Instance();
    /// Deinitialises and releases the singleton; nothing when there is none.
    static void Teardown();

    /// Unregisters every registered strategy from the place-manager dialog and clears the
    /// list; 0.
    uint32_t Deinitialize();

    /// Whether placed parts become flexible assemblies, and the part being placed.
    bool m_createFlexibleAssemblies = false;
    mzComStringC m_placedPartName;

private:
    nxPlacementManager() = default;
};
