// NX's interactive selection in the object interface: the user picks objects under masks, and
// the global selection list (what the user had selected before).
#pragma once

#include "NXMathTypes.h"
#include "NXString.h"

#include <vector>

namespace NXOpen {

class TaggedObject;

// One instance, owned by the session (UI::SelectionManager).
class Selection {
public:
    enum Response {
        ResponseBack = 1,
        ResponseCancel = 2,
        ResponseOk = 3,
        ResponseObjectSelectedByName = 4,
        ResponseObjectSelected = 5
    };
    enum SelectionScope {
        SelectionScopeUseDefault = 0,
        SelectionScopeWorkPart = 1,
        SelectionScopeAnyInAssembly = 2,
        SelectionScopeWorkPartAndOccurrence = 3
    };
    /* How the masks combine with the dialog's default (everything): enable all, add the masks
       (EnableSpecific), take all but the masks, take only the masks (ClearAndEnableSpecific). */
    enum SelectionAction {
        SelectionActionEnableAll = 0,
        SelectionActionEnableSpecific = 1,
        SelectionActionDisableSpecific = 2,
        SelectionActionClearAndEnableSpecific = 3,
        SelectionActionAllAndDisableSpecific = 4
    };
    // Object type, subtype and solid-body detail (0 body, 1 any edge, 20 any face).
    struct MaskTriple {
        int Type = 0;
        int Subtype = 0;
        int SolidBodySubtype = 0;
        MaskTriple() = default;
        MaskTriple(int type, int subtype, int solidBodySubtype)
            : Type(type), Subtype(subtype), SolidBodySubtype(solidBodySubtype) {}
    };

    /* Lets the user pick one object: message is the help text, title the dialog title. A
       selected object (responses 4, 5) comes back in *object with the cursor point (work part
       absolute coordinates), highlighted when keepHighlighted; other responses leave both
       untouched. */
    Response SelectTaggedObject(const NXString& message, const NXString& title,
                                SelectionScope scope, SelectionAction action, bool includeFeatures,
                                bool keepHighlighted, const std::vector<MaskTriple>& masks,
                                TaggedObject** object, Point3d* cursor);
    /* The same for several objects (objects is replaced when the user selected). */
    Response SelectTaggedObjects(const NXString& message, const NXString& title,
                                 SelectionScope scope, SelectionAction action, bool includeFeatures,
                                 bool keepHighlighted, const std::vector<MaskTriple>& masks,
                                 std::vector<TaggedObject*>& objects);

    /* True while the global selection list holds an object. */
    bool IsGlobalSelectionActive();
    void ClearGlobalSelectionList();
};

} // namespace NXOpen
