// NX's own placement of a catalogue part into the work assembly, instead of the catalogue's
// placement strategies: by the simple NX placement dialog or by an NX macro written from a
// template (macroPlacement.h). While it runs, the catalogue's buttons in NX are greyed out and
// the catalogue's place-manager dialog is locked; a macro plays after the call returned, and
// NX's user-interface state callback finishes that placement. NX's user-interface thread.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <functional>

/// Places the part file (or Teamcenter name) partName that the catalogue document came from:
/// 0 when it was placed or its macro started, 1 when it was refused or failed, with the reason
/// appended to errors. Refused outside the assemblies application and in a work part inside a
/// catalogue component; a part that cannot be opened, and every failure once the placement
/// began, tell the place manager the placement finished without success. The macro road
/// (option Placement/PL_UseSimplePlacementDialog 0 and the template of Interface/
/// placementmacro present) keeps the lock until NX's state callback saw the macro done; the
/// dialog road tells the place manager success unless the dialog answers 1 or 2 (or fails). The
/// document's creation option "CreateFlexibleAssemblies" 1 asks for position overrides of the
/// placed component.
uint32_t nativePlacement(const m3dDocumentC& document, const mzComStringC& partName,
                         mzComStringC& errors);

/// NX's user-interface state callback of a playing placement macro; always 1. A state other
/// than 3 keeps the place-manager dialog locked and the buttons greyed out; state 3 (done)
/// gives a flexible placement its position overrides, unlocks the dialog, tells the place
/// manager success, makes the buttons usable and unregisters the callback.
int placementStateCallback(int state);

/// NX's sensitivity value on the buttons "QTR_BTN0", "QTR_BTN1", ... counting from 0 up to the
/// first number NX has no button for (or refuses): 1 greys them out, 0 makes them usable.
void setCatalogButtonsSensitivity(int sensitivity);

/// The simple NX placement dialog's road: NXPlaceDialog (placement/dialog) for the part with
/// the reference set ("" for NX's choice) and the flexible flag, answering NX's response; -1
/// (no dialog file, a part NX has not loaded ...) fails the placement with "The NX placement
/// dialog could not be shown for '<part>'." and tells the place manager. A show set here
/// replaces the dialog (empty: the dialog itself).
using placeDialogShowT = std::function<int(const mzComStringC& partName,
                                           const mzComStringC& referenceSet, bool flexible)>;
void setPlaceDialogShow(placeDialogShowT show);
