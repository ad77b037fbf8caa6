// The execution skeleton the NX placement strategies share: lock the place-manager dialog, let
// the user pick targets, set up NX's positioner and the scopes that restore NX's work part and
// the components' states, fill patterns, hand every pick to the strategy's own target step,
// and close (solve, apply, update, unlock, notify). What differs between the strategies is data:
// one executionVariantS row each. NX's user-interface thread; one execution at a time.
#pragma once

#include "placement/selection/placementSelection.h"
#include "placement/strategies/PlacementStrategies.h"
#include "placement/xchg/cadPlacementC.h"

#include "vormlib/componentArrayStateBackup.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"
#include "uf_undo.h"

#include <cstdint>
#include <functional>
#include <span>

class nxPlacementManager;

namespace NXOpen {
class NXObject;
namespace Assemblies {
class Component;
}
namespace Positioning {
class ComponentPositioner;
class Network;
} // namespace Positioning
} // namespace NXOpen

namespace PlacementStrategies {

class executionC;

/// How one target ended: placed (it counts for the notification), skipped (the next target
/// follows), or failed (the execution stops with result 1 and notifies the dialog of failure).
enum class targetE { Placed, Skipped, Failed };

/// One strategy's way through the skeleton.
struct executionVariantS {
    const char* name;               // for log lines
    std::span<const int> filter;    // mask triples: type, subtype, solid-body subtype
    bool opensPartWithoutDisplay;   // no display part: open the placed part and stop
    bool usesPositioner;            // the positioner's constraint session around the targets
    bool setsCreateConstraintsMark; // the "Create Constraints" mark and DoUpdate at the close
    bool readsUseDatums;            // "PL_UseDatumsForMates"
    bool checksAlive;               // a pick must be alive before its component is inserted
    bool insertErrorNamesFile;      // a failed insertion's text ends ": " + the file name
    bool restoresSuppressionFirst;  // the close unsuppresses recorded components before solving
    bool solvesAtClose;             // Network::Solve at the close
    bool updatesModelAtClose;       // UF_MODL_update after EndAssemblyConstraints
    targetE (*placeTarget)(executionC& run, const PointObjS& pick);
    bool checksPatterns = true; // picks on a pattern may be reduced to one per pattern
    // The placed document is itself the negative part: every target is cut, without asking
    // first whether the document holds negative parts (a document holding none then cuts
    // nothing and the target fails instead of counting as placed).
    bool placedIsNegative = false;
};

/// The invisible, unnamed NX undo marks of one target; the marks still set are deleted when it
/// ends (undoing is asked for explicitly).
class targetMarksC {
public:
    targetMarksC() = default;
    ~targetMarksC();
    targetMarksC(const targetMarksC&) = delete;
    targetMarksC& operator=(const targetMarksC&) = delete;
    /// Sets the first mark, then (second call) the second one.
    void set();
    void undoToFirst();
    void undoToSecond();

private:
    UF_UNDO_mark_id_t m_marks[2] = {0, 0};
    int m_count = 0;
};

/// The side of a constraint that a picked face or edge gives: the component showing it (the
/// work part's root component for geometry of the work part itself) and the geometry handed to
/// NX (the prototype of an occurrence).
struct targetSideS {
    NXOpen::Assemblies::Component* component = nullptr;
    NXOpen::NXObject* geometry = nullptr;
};

/// One execution of a strategy. The target steps read the per-execution state and call the
/// helpers; the skeleton owns the order.
class executionC {
public:
    executionC(tableStrategyC& strategy, const executionVariantS& variant,
               KivoCadXchg::cadPlacementC& placement, mzComStringC& errors);
    executionC(const executionC&) = delete;
    executionC& operator=(const executionC&) = delete;

    /// The whole execution: 0 when it reached its close (also with nothing picked, without a
    /// display part and after an aborted pattern question), 1 when it stopped on a failure or
    /// the selection failed. The dialog is unlocked and notified on every way out; success only
    /// when at least one target was placed.
    uint32_t run();

    // ---- per-execution state, for the target steps ------------------------------------------
    KivoCadXchg::cadPlacementC& placement() { return m_placement; }
    mzComStringC& errors() { return m_errors; }
    nxPlacementManager& manager() { return *m_manager; }
    m3dDocumentC& document() { return m_document; }
    const mzComStringC& fileName() const { return m_fileName; }
    const mzComStringC& defaultRefSet() const { return m_defaultRefSet; }
    bool useDatums() const { return m_useDatums; }
    /// checkForPatterns' answer: 1 when the picks were reduced to one per pattern.
    int pattern() const { return m_pattern; }
    NXOpen::Positioning::ComponentPositioner* positioner() { return m_positioner; }
    NXOpen::Positioning::Network* network() { return m_network; }
    componentArrayStateBackup& backup() { return *m_backup; }
    /// Messages of skipped targets, shown in one information box before the close (or, when a
    /// later target failed, before the execution ends).
    mzComStringC& pending() { return m_pending; }

    // ---- helpers of the target steps ---------------------------------------------------------
    /// The alive test (when the variant asks for it) and the component inserted for a pick,
    /// fully loaded; null after the errors text got the failure's text.
    NXOpen::Assemblies::Component* insertFor(const PointObjS& pick);
    /// The component's occurrence in NX's work occurrence (the component without one).
    static tag_t inWorkOf(NXOpen::Assemblies::Component* component);
    /// Removes the component from the work part's assembly (and from the backup's records).
    void removeComponent(NXOpen::Assemblies::Component* component);
    /// Records the component in the backup with the default reference set and its current
    /// suppression, when the placed document is a part.
    void recordPlacedPart(NXOpen::Assemblies::Component* component);
    /// The component showing the geometry and the geometry for NX (see targetSideS).
    static targetSideS targetSideOf(tag_t geometry);
    /// The placement offset along the connection direction in the work part's units (0 when
    /// there is none or it cannot be computed).
    double connectionOffset();
    /// The negative parts cut at the target. -1 (none made): the errors text gets
    /// "Msg_placement_027", the target's work is undone to its first mark and the component
    /// removed: Failed. Some not made: the errors text gets "Msg_placement_028" with the count
    /// (after a line feed when lineFeed); Placed. Without negative parts in the placed
    /// document: Placed, nothing cut (unless the variant's placed document is the negative
    /// part itself: then it is always cut).
    targetE cutNegativeParts(NXOpen::Assemblies::Component* component, tag_t inWork,
                             targetMarksC& marks, bool lineFeed, const vectorC3d<double>* point,
                             const vectorC3d<double>* direction);
    /// Runs the datum search with the placed component suppressed (so that its own datums are
    /// not found), after a full load of the target component's part when loadTarget.
    static void searchDatums(NXOpen::Assemblies::Component* placed,
                             NXOpen::Assemblies::Component* target, bool loadTarget,
                             const std::function<void()>& search);
    /// A target component below another one shows its entire part while the placement runs:
    /// recorded in the backup with its current state (put back at the end), then switched.
    void showEntirePart(NXOpen::Assemblies::Component* target);
    /// With datums for mates: the placed component is recorded with its current state and
    /// suppressed until the close puts it back.
    void suppressUntilClose(NXOpen::Assemblies::Component* component);
    /// The position overrides and the pattern fill every placed target gets.
    void overridesAndPatterns(NXOpen::Assemblies::Component* component, const PointObjS& pick,
                              tag_t inWork);
    /// A placement-engine warning of level 0 and the component removed: Failed.
    targetE failWithWarning(NXOpen::Assemblies::Component* component, const mzComStringC& text);
    /// errors += the key's translation (after a trace line) and the component removed: Failed.
    targetE failWithText(NXOpen::Assemblies::Component* component, const char* traceLine,
                         const char* key);

private:
    uint32_t selectAndPlace();
    uint32_t placeAll();
    uint32_t placeWithScopes();
    void readDocumentState();
    void showPending();
    void close();
    void closePositioner();

    tableStrategyC& m_strategy;
    const executionVariantS& m_variant;
    KivoCadXchg::cadPlacementC& m_placement;
    mzComStringC& m_errors;
    nxPlacementManager* m_manager = nullptr;
    m3dDocumentC m_document;
    mzComStringC m_fileName;
    mzComStringC m_displayName;
    mzComStringC m_defaultRefSet;
    bool m_documentIsPart = false;
    bool m_useDatums = false;
    int m_pattern = 0;
    int m_placed = 0;
    int m_createConstraintsMark = 0;
    bool m_closed = false;
    NXOpen::Positioning::ComponentPositioner* m_positioner = nullptr;
    NXOpen::Positioning::Network* m_network = nullptr;
    componentArrayStateBackup* m_backup = nullptr;
    mzComStringC m_pending;
};

/// The translation of a message key for the current application.
mzComStringC placementText(const char* key);

/// A face as UF_MODL_ask_face_data describes it (checked call; zeros when it fails).
struct faceDataS {
    int type = 0;
    vectorC3d<double> point;
    vectorC3d<double> direction;
    double radius = 0.0;
    double radiusData = 0.0; // the second radius or the half angle
    int sense = 1;           // the normal sense
};
faceDataS faceDataOf(tag_t face);

/// The object of the part named name exactly, of the type (the first; checked call), 0 when
/// none.
tag_t namedObjectOf(tag_t part, const mzComStringC& name, int type);

/// p + d · t.
vectorC3d<double> movedAlong(const vectorC3d<double>& p, const vectorC3d<double>& d, double t);
vectorC3d<double> negated(const vectorC3d<double>& v);

/// The NX object of a tag (null for 0 or an object NX does not know).
NXOpen::NXObject* nxObjectOf(tag_t tag);

} // namespace PlacementStrategies
