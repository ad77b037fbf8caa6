// The NX session of the object interface: its managers and undo marks.
#pragma once

#include "../uf_defs.h"
#include "NXString.h"

#include <vector>

namespace NXOpen {

class AttributeManager;
class DexManager;
class DisplayManager;
class ListingWindow;
class PartCollection;
class PvtransManager;
class Update;
namespace Preferences {
class SessionPreferences;
}
namespace PDM {
class PdmSession;
}

// One instance per process; a stateless front of the session model.
class Session {
public:
    enum MarkVisibility { MarkVisibilityInvisible = 0, MarkVisibilityVisible = 1 };
    using UndoMarkId = int;

    static Session* GetSession();

    /* The session object's tag (one per session, made when first asked). It names no part:
       NXObjectManager::Get answers no object for it. */
    tag_t Tag();

    PartCollection* Parts();
    NXOpen::AttributeManager* AttributeManager();
    NXOpen::ListingWindow* ListingWindow();
    Update* UpdateManager();
    /* Importers and exporters of STEP, IGES and STL files. */
    NXOpen::DexManager* DexManager();
    /* The JT creator. */
    NXOpen::PvtransManager* PvtransManager();
    /* Display modifications of objects (DisplayManager.h). */
    NXOpen::DisplayManager* DisplayManager();
    /* The session's preferences (sketching, PDM). */
    Preferences::SessionPreferences* Preferences();
    /* Teamcenter: the default folder and create operations. */
    PDM::PdmSession* PdmSession();
    /* Records an assignment of Teamcenter objects (command-line names) to projects; the lists
       must be of equal length (objects and types; projects and states), else
       NX_ERR_INVALID_ARGUMENT. Throws NX_ERR_PDM_NOT_ACTIVE without Teamcenter. */
    void AssignRemoveProjects(const std::vector<NXString>& objectNames,
                              const std::vector<int>& objectTypes,
                              const std::vector<NXString>& projects,
                              const std::vector<int>& states);

    /* Marks share the id space of the C interface's undo marks. */
    UndoMarkId SetUndoMark(MarkVisibility visibility, const NXString& name);
    /* Restores the marked state; an unknown mark throws NX_ERR_UNKNOWN_UNDO_MARK. */
    void UndoToMark(UndoMarkId mark, const NXString& name);
    void DeleteUndoMark(UndoMarkId mark, const NXString& name);

    /* "UG_APP_MODELING" unless a test set another application. */
    NXString ApplicationName();
    /* Switches to the application of that name ("UG_APP_MODELING", "UG_APP_DRAFTING",
       "UG_APP_NOPART"); another name throws NX_ERR_INVALID_ARGUMENT. */
    void ApplicationSwitchImmediate(const NXString& name);
    bool IsBatch();
};

} // namespace NXOpen
