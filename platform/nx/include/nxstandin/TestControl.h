// Test controls of the NX stand-in: what a user or the machine would do to NX (settings,
// variables, objects made by hand, injected failures). Used only by tests and the host program;
// the plug-in never includes this header.
#pragma once

#include "../uf_defs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace nxstandin::testctl {

/* Destroys the session (parts, marks, captures, proxies, settings) and starts a fresh one.
   Every proxy and builder pointer of the old session becomes invalid. */
void resetSession();

/* Components and opened parts load partially (UF_PART_is_loaded answers 2) when true. */
void setLoadMode(bool partial);
/* The modelling distance tolerance of parts made from now on and of the session. */
void setDistanceTolerance(double tolerance);
void setApplicationName(const std::string& name);
/* The application UF_ask_application_module answers: UF_APP_MODELING or UF_APP_ASSEMBLIES
   (another number throws NX_ERR_INVALID_ARGUMENT). */
void setApplicationModule(int module);
/* An NX dialog is up (UF_UI_cancel_uf_dialog then answers 1 once) or not. */
void setPendingDialog(bool pending);
void setBatch(bool batch);
/* nullopt removes the default (UF_get_customer_default then answers NULL). */
void setCustomerDefault(const std::string& name, const std::optional<std::string>& value);
/* An NX variable that wins over the process environment; nullopt removes the override. */
void setVariable(const std::string& name, const std::optional<std::string>& value);
void setReadOnly(tag_t part, bool readOnly);
/* Fixes the time written into part histories (ISO 8601 text); nullopt: the real time. */
void setClock(const std::optional<std::string>& isoTime);
void setUser(const std::string& user);
/* The UI lock as a user would leave it; refuseNextLock makes the next lock request fail. */
void setLock(bool locked, bool refuseNextLock);

/* An object of any type in the part, on its work layer (for paths whose objects only the
   plug-in's readers see). Returns its tag. */
tag_t makeObject(tag_t part, int type, int subtype, const std::string& name);
/* A block lx x ly x lz with its minimum corner at origin, made as a builder would: four lines,
   an extrude of them from 0 to lz along +Z that creates a new body. Returns the feature. */
tag_t makeBlock(tag_t part, double lx, double ly, double lz,
                const std::array<double, 3>& origin = {0.0, 0.0, 0.0});
// A parent of a UDF definition: the kind of object the UDF was defined on and its prompt.
struct udfParentSpecC {
    int type = 0;
    int subtype = 0;
    std::string prompt;
};
/* Writes a UDF definition part: one object per parent (named after its prompt), the
   expressions ("width=10", each prompted by its name) and a "UDF_DEF" feature over them; the
   part is saved and closed (the display and work parts stay as they were). */
void makeUdfDefinition(const std::string& partFile, const std::vector<udfParentSpecC>& parents,
                       const std::vector<std::string>& expressions);
// An object of a definition part (a parent: a planar face or datum plane, a section of type
// 113, edges; or an expression) and the prompt that asks for its replacement or value.
struct udfObjectSpecC {
    tag_t object = NULL_TAG;
    std::string prompt;
};
/* Adds a "UDF_DEF" feature to a definition part built with real features: its parents and
   expressions with their prompts and the member features that an instance replays in order
   (references to parent i become new parent i, the expressions are copied with the right-hand
   sides given, the members' own geometry moves from the first planar parent's frame to its new
   parent's frame). The part is saved and closed (other display and work parts stay as they
   were). An object of another part throws NX_ERR_INVALID_ARGUMENT. */
void makeUdfDefinition(tag_t part, const std::vector<udfObjectSpecC>& parents,
                       const std::vector<udfObjectSpecC>& expressions,
                       const std::vector<tag_t>& members);
/* A feature record of a type the stand-in knows ("ABSOLUTE_DATUM_PLANE", which no builder
   makes, "DATUM_AXIS" ...) with that custom name ("" for none) at the end of the part's
   feature list; it makes no geometry and owns no objects (a pattern feature needs its base:
   makeLinearPattern). Another type text throws NX_ERR_INVALID_ARGUMENT. Returns its tag. */
tag_t makeFeature(tag_t part, const std::string& typeText, const std::string& name);
/* A pattern feature ("Pattern Feature") of the part's base feature as the pattern builder
   makes it: count places along direction, pitch apart, the base's own place first (so
   count - 1 copies, each an "Instance Feature"). Returns the pattern's tag. */
tag_t makeLinearPattern(tag_t part, tag_t base, int count, double pitch,
                        const std::array<double, 3>& direction);
/* Gives the part's feature of that name (its custom name or the name NX shows, "EXTRUDE(2)")
   the message of a failed (or, with warning, a warned) last build, as the update status
   report and the feature's messages show it; the next rebuild of the part replaces it. An
   unknown name throws NX_ERR_INVALID_ARGUMENT. */
void failFeature(tag_t part, const std::string& featureName, const std::string& text,
                 bool warning = false);
/* Marks an attribute of the object as a reserved system attribute. */
void setAttributeReserved(tag_t object, const std::string& title, bool reserved);
/* Gives the expression the type name Expression::Type answers (also one of NX's other types,
   "Length" ...) and its measurement, no-edit and user-locked states, as NX's expression editor
   leaves them. Anything but an expression throws NX_ERR_WRONG_OBJECT_TYPE. */
void setExpressionState(tag_t expression, const std::string& typeName, bool measurement,
                        bool noEdit, bool userLocked);

/* The graphics window's size in pixels, the size of the pictures UF_DISP_create_image writes
   (640 x 480 in a new session); sizes below 1 throw. */
void setGraphicsWindowSize(int width, int height);
/* Makes the part's standard view of that name ("TOP", "FRONT", "TFR-TRI" ...) its work view
   for the session (not saved); an unknown name throws. */
void setWorkView(tag_t part, const std::string& viewName);
/* Runs the session under Teamcenter (UF_is_ugmanager_active answers it) or not. */
void setTeamcenterActive(bool active);
/* Keeps the Teamcenter database and its part files in folder (made when missing): its
   pdm.json is read now (the database so far is dropped) and written on every change. */
void setVaultFolder(const std::string& folder);
/* A Teamcenter item with one revision whose master part file (in the vault) holds the part
   attributes (title, text) given, and an alternative representation dataset per altrep name.
   A number that exists throws NX_ERR_PDM_ITEM_EXISTS. Returns the item's tag. */
tag_t makePdmItem(const std::string& number, const std::string& revision,
                  const std::vector<std::pair<std::string, std::string>>& partAttributes,
                  const std::vector<std::string>& altreps = {},
                  const std::string& itemType = "Item");
/* One more revision of the item of that number (after its others), with its master dataset
   (no part file) and an alternative representation dataset per altrep name. A revision the
   item has throws NX_ERR_PDM_ITEM_EXISTS, an unknown number NX_ERR_INVALID_ARGUMENT. Returns
   the revision's tag. */
tag_t addPdmRevision(const std::string& number, const std::string& revision,
                     const std::vector<std::string>& altreps = {});
/* The revision rules UF_UGMGR_list_config_rules answers, in order, and the one in force
   (UF_UGMGR_ask_config_rule; it need not be in the list). */
void setConfigRules(const std::vector<std::string>& rules, const std::string& current);
/* The Teamcenter folder of the path from the root ("Home/Projects/P1"), made level by level.
   Returns its tag. */
tag_t makeFolder(const std::string& path);
/* One more folder named as the last level of path, after any folder of that name there
   (Teamcenter allows two folders of one name in one folder). Returns its tag. */
tag_t makeFolderTwin(const std::string& path);

// A column of a family template a test makes: its name and type (6 user attribute, 9
// expression; the keys "OS_PART_NAME" and "DB_PART_NO" come first by themselves).
struct familyColumnSpecC {
    std::string name;
    int type = 6;
};
/* A family template part at partFile (saved, left loaded; the display and work parts stay as
   they were): for each type-9 column an expression of that name, for each type-6 column a user
   attribute, each with its cell of the first row ("0" / "" without rows), and the family
   with one row per entry of rows (name, then one cell per column; the key cells are the row's
   name). A feature column (12) or a row of another length throws NX_ERR_INVALID_ARGUMENT.
   Returns the part's tag. */
tag_t makeFamilyTemplate(const std::string& partFile, const std::vector<familyColumnSpecC>& columns,
                         const std::vector<std::vector<std::string>>& rows);

/* Gives the family of the template part the key columns named (in order) in place of its
   keys ("OS_PART_NAME", "DB_PART_NO" as made); the rows' key cells hold the row's name. A part
   that is no template throws NX_ERR_FAMILY_NOT_FOUND. */
void setFamilyKeys(tag_t templatePart, const std::vector<std::string>& keys);

/* The next count calls of callName ("UF_MODL_ask_exp", "PartCollection::OpenBase" ...),
   after skip calls that run, fail with code (C) or throw NXException(code) (object
   interface), leaving every output untouched. */
void failNext(const std::string& callName, int code, int count = 1, int skip = 0);
/* The next call of callName throws an exception that is no NXException (std::runtime_error
   "injected foreign failure") out of the object interface, as a fault outside NX would; a C
   call answers NX_ERR_INTERNAL instead. */
void throwForeignNext(const std::string& callName);
/* The injected code that throwForeignNext sets: no NX code. */
inline constexpr int kForeignFailureCode = -2147483647;
/* The next save of the part fails as a write failure would. */
void failNextSave(tag_t part);
/* The next NX-allocated block cannot be allocated. */
void failNextAllocation();
/* The next FeatureBuilder::CommitFeature of any builder builds nothing and answers null, as a
   commit whose inputs make no feature does. */
void commitNoFeatureNext();
/* The next FileNew::Commit makes no part and answers null, as a commit NX declines without an
   exception does. */
void commitNoPartNext();
/* The next PartCollection::OpenBase opens nothing and answers null without an exception (and
   without a load status), as an open NX declines that way does. */
void openNoPartNext();
/* The next PartCollection::NewBaseDisplay makes no part and answers null without an exception,
   as a new part NX declines that way. */
void newDisplayNoPartNext();
/* The next ComponentAssembly::AddComponent, after skip adds that run, adds nothing and answers
   null (with an empty load status), as an add NX declines without an exception does. */
void addNoComponentNext(int skip = 0);
/* The next feature of the type ("Pattern Feature", "EXTRUDE" ...) that a builder's
   CommitFeature makes (member -1), or the member-th feature it holds (a pattern's instances, in
   order), gets the message as failFeature gives it: an error or, with warning, a warning of its
   last build. */
void messageNextCommit(const std::string& featureType, const std::string& text, int member = -1,
                       bool warning = false);
/* From now on UF_OBJ_cycle_by_name_and_type answers object for every name and type, as a lookup
   that keeps answering "taken" would; NULL_TAG (or resetSession) ends it. */
void answerNameLookups(tag_t object);
/* From now on the object interface's view collections of the part answer no work view
   (WorkView null), as a part shown in no window has none; NULL_TAG (or resetSession) ends it. */
void hideWorkView(tag_t part);
/* From now on UF_OBJ_cycle_objs_in_part of solid bodies (UF_solid_type) also yields, after the
   part's own bodies, the body occurrences the part's components show, in the components' order;
   false (or resetSession) ends it. */
void cycleSolidOccurrences(bool on);
/* Records the name of every call from now on (see inspect::callJournal). */
void recordCalls(bool on);
/* Empties the session's lists of the part files read and written (inspect::partFilesOpened,
   inspect::partFilesWritten), so that a host running for long asks only about what happened
   since. */
void forgetPartFilesReadAndWritten();
/* Writes a host program's note into the part file on disk, in place and without loading it (a
   record of what made the file; NX's own calls neither read nor keep it, so a part saved again
   loses its note). Throws NXException when the file is no part file or cannot be replaced. */
void notePartFile(const std::string& partFile, const std::string& note);

} // namespace nxstandin::testctl

namespace nxstandin::script {

/* The next call of UF_UGMGR_invoke_pdm_server answers this code and output (answers queue
   up; without one it answers 0 and ""). */
void pdmServer(int code, const std::string& output);

} // namespace nxstandin::script
