// The catalogue's data manager application "Ledgerion.application": getting it (and bringing
// its main window to the front), lowering its window, opening a project, exporting the active
// project, and exporting a file through the exchange service or directly over a remote CAD
// connection that waits for the catalogue to deliver the exported item.
#pragma once

#include "runtime/com/mzComApiPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

#include <cstdint>

namespace KivoCadXchg {

/// A new data manager application ("Get Result=" 1 or 0 at the trace level); with raise not 0
/// its main window is brought to the front ("MainWindow"."RaiseWindow"). Empty when none can
/// be made.
mzIDispatchC getLedgerion(int32_t raise);
/// The running data manager's main window brought to the front ("RaiseWindow"); false when
/// none runs.
bool raiseLedgerion();
/// The running data manager's window lowered ("MainWindow"."Widget"."lower"); false when none
/// runs.
bool lowerLedgerion();
/// "OpenProjectFileByMident"(identifier) on getLedgerion(raise): true when it answers a value
/// other than 0.
bool openLedgerionProjectByMIdent(const mzComStringC& identifier, int32_t raise);
/// "Export"(a, b, c) on the data manager's active document: true when it answers a value other
/// than 0; false without an application or an active document (nothing exported).
bool exportCurrentProject(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c);
/// The exchange service's "ExportFileFromLedgerion"(the four texts): its strict boolean; a
/// failed call is shown and gives false.
bool exportFileFromLedgerion(const mzComStringC& cadDescription, const mzComStringC& formatName,
                             const mzComStringC& versionName, const mzComStringC& outputTarget);
/// The export over a remote CAD connection: deletes outputTarget, sets up a connection
/// (cadDescription as CAD name and description), activates the server applications and waits
/// for the delivery, which is exported to outputTarget. True only when the item was delivered
/// and outputTarget exists afterwards.
bool exportFileFromLedgerionDirect(const mzComStringC& cadDescription,
                                   const mzComStringC& formatName, const mzComStringC& versionName,
                                   const mzComStringC& outputTarget);

/// A server-bound holder of the data manager application. A failed call is shown and gives
/// false.
class ledgerionApplicationC : public KivoCadComm::mzComApiPtrT<mzIDispatchC> {
public:
    ledgerionApplicationC() = default;
    explicit ledgerionApplicationC(const mzIDispatchC& application)
        : KivoCadComm::mzComApiPtrT<mzIDispatchC>(application) {}

    /// "activateApplication": true when it answers the integer 1.
    bool activateApplication() const;
    /// "OpenProjectFileByMident"(identifier), after activateApplication when activate is set:
    /// true when it answers the integer 1.
    bool openProject(const mzComStringC& identifier, bool activate) const;
    /// "ExportFile"(a, b, c): true when it answers the integer 1.
    bool exportFile(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c) const;
};

} // namespace KivoCadXchg
