// The plug-in's own NX placement dialog: a block-styler dialog, read from the dialog file that
// option Interface/placementdialog names, in which the user picks the reference set of the part
// being placed (block "enum0") and positions it with an orientation manipulator (block
// "manip0"); each Apply inserts the part into the work part as a component. NX's
// user-interface thread; the handlers run inside Show.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXMathTypes.h"
#include "NXOpen/NXString.h"

#include <cstddef>
#include <vector>

namespace NXOpen {
class BasePart;
namespace Assemblies {
class Component;
}
namespace BlockStyler {
class BlockDialog;
class Enumeration;
class SpecifyOrientation;
class UIBlock;
} // namespace BlockStyler
} // namespace NXOpen

/// Owned by its creator, which deletes it after Show. Not copyable. No exception leaves the
/// constructor, Show or a handler: a failure is a creation warning ("Placement engine") and
/// the handler's error answer; a dialog that could not be made answers Show with -1.
class NXPlaceDialog {
public:
    /// The offer of reference sets for the part partName (loaded in NX) and the NX dialog.
    /// An empty referenceSetName stands for "MODEL". A piece part offers NX's default
    /// reference sets followed by its own, an assembly exactly its entire-part and empty sets
    /// (entire-part selected); among the offered names the last one equal to the name asked
    /// for, regardless of case, is selected, else the first. overridePositions: each inserted
    /// component gets position overrides (flexible assemblies). A missing or unreadable dialog
    /// file, or a part NX has not loaded, leaves the dialog uncreated (a level-0 warning).
    NXPlaceDialog(mzComStringC partName, mzComStringC referenceSetName, bool overridePositions);
    ~NXPlaceDialog();
    NXPlaceDialog(const NXPlaceDialog&) = delete;
    NXPlaceDialog& operator=(const NXPlaceDialog&) = delete;

    /// Runs the dialog until it closes: NX's response unchanged (1 back, 2 cancel, 3 OK ...);
    /// -1 when no dialog was created or showing it failed.
    int Show();
    /// A dialog for the part with reference set "MODEL" and no position overrides, shown and
    /// destroyed; a failure is a level-25 warning.
    static void Show_NXPlaceDialog(mzComStringC partName);

    /// Whether the NX dialog exists (Show can run it).
    bool created() const { return m_dialog != nullptr; }
    /// The reference sets offered, in offering order.
    const std::vector<NXOpen::NXString>& referenceSetNames() const { return m_referenceSetNames; }
    /// The selected reference set.
    const NXOpen::NXString& referenceSet() const { return m_referenceSet; }
    /// The component the last Apply inserted; null before one did.
    NXOpen::Assemblies::Component* insertedComponent() const { return m_insertedComponent; }

private:
    void offerReferenceSets(const mzComStringC& asked);
    void offerPiecePartSets(NXOpen::BasePart* part, const mzComStringC& asked);
    void selectMatching(size_t from, const mzComStringC& asked);
    void destroyDialog();
    void createDialog();
    void registerHandlers();

    int apply_cb();
    int update_cb(NXOpen::BlockStyler::UIBlock* block);
    void initialize_cb();
    void dialogShown_cb();
    int insertAtManipulator();
    void initializeBlocks();

    NXOpen::Point3d m_origin{};
    NXOpen::Vector3d m_xAxis{};
    NXOpen::Vector3d m_yAxis{};
    NXOpen::NXString m_referenceSet;
    NXOpen::Assemblies::Component* m_insertedComponent = nullptr;
    mzComStringC m_partName;
    bool m_overridePositions = false;
    std::vector<NXOpen::NXString> m_referenceSetNames;
    NXOpen::BlockStyler::BlockDialog* m_dialog = nullptr;
    NXOpen::BlockStyler::Enumeration* m_referenceSetBlock = nullptr;
    NXOpen::BlockStyler::SpecifyOrientation* m_orientationBlock = nullptr;
    mzComStringC m_dialogFile;
};
