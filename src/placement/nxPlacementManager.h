// The NX placement manager: the one placement manager of the running plug-in, which the
// catalogue reaches as "iface.placement" and the host starts and ends. It configures the
// catalogue's place-manager dialog, creates and registers the six NX placement strategies, and
// keeps the per-placement state the strategies and NX's own placement share.
#pragma once

#include "placement/cadPlacementManager2C.h"

#include "placement/xchg/cadPlacementStrategyC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A "cadPlacementManager2C" script object (it keeps the base's class record). One per
/// process between InitInstance and Teardown (destroyed with its last reference, which the
/// catalogue may still hold). NX's user-interface thread or the catalogue's call thread;
/// nothing locks.
class nxPlacementManager : public KivoCadXchg::cadPlacementManager2C {
public:
    /// Makes the singleton and initialises it (status ignored) when there is none; in any case
    /// the singleton. An existing manager is returned as it is, initialised or not.
    static mzComObjPtrT<nxPlacementManager> InitInstance();
    /// The singleton; empty before start-up and after Teardown.
    static mzComObjPtrT<nxPlacementManager> Instance();
    /// Deinitialises an initialised manager (an error is logged, not thrown) and releases the
    /// singleton; nothing when there is none.
    static void Teardown();

    /// 1 and nothing done when the catalogue's context and configuration services cannot be
    /// had; else configures the dialog with the active scripting root (auto-repeat 1,
    /// negative parts 1), registers the six strategies and resets the shared state. 0.
    uint32_t Initialize();
    /// Unregisters every strategy of the list (which keeps them), empties the part file name
    /// and takes the dialog's configuration back: InternalDeinitialize's status. A manager with
    /// no root (deinitialised already) sends through the active scripting root, so a second
    /// call unregisters the same strategies again. Throws as the dialog protocol does (no
    /// active root either: "Place manager not initialised").
    uint32_t Deinitialize();
    /// Ends the dialog's running placement when it is open; a manager that is not initialised
    /// has none (its error is logged). 0.
    uint32_t endPlaceIfOpen();
    /// Answers 0 and changes nothing.
    uint32_t OnDialogClosed() override;

    /// The strategies this manager made, in registration order, one reference each.
    const pageMemC<mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>>& strategies() const {
        return m_strategies;
    }

    /// Whether the document being placed asks for flexible assemblies (its creation option
    /// "CreateFlexibleAssemblies" reads 1); set per placement by the placing code.
    bool m_createFlexibleAssemblies = false;
    /// The part file NX's own placement is placing; emptied when that ends.
    mzComStringC m_placedPartFileName;

private:
    nxPlacementManager();
    ~nxPlacementManager() override;

    /// Creates the six strategies in their order, appends each, then registers each in list
    /// order.
    void registerStrategies();
    void unregisterStrategies();

    pageMemC<mzComObjPtrT<KivoCadXchg::cadPlacementStrategyC>> m_strategies;
};
