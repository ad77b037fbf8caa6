// The NX session model: one per process. It holds the tag registry, the loaded parts (their
// content as copy-on-write values), the display and work part, undo marks, the UI capture,
// settings, callbacks, injected failures and the object-interface proxies.
#pragma once

#include "session/allocationsC.h"
#include "session/faultInjectorC.h"
#include "session/paletteC.h"
#include "session/partStateC.h"
#include "session/sessionExtensionC.h"
#include "ui/uiStateC.h"

#include "NXOpen/TaggedObject.h"
#include "uf_defs.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace nxstandin {

struct recordStoreC;

// Where a tag points. A tag whose part is closed or whose record is gone from the part's state
// is dead; a tag with no entry was never given. The entries of a closed part's objects are
// folded into runs of consecutive tags (the tombstones of that part), so that a long session
// keeps a few bytes of each part it closed, and a dead tag is never given again.
// A derived tag (object occurrences, components, component assemblies) names the record it
// shows through part and localId (localId 0: the part itself); the session extension answers
// its status, record and owning part.
struct tagEntryC {
    enum class kindE { Part, PartObject, SessionObject, Derived };
    kindE kind = kindE::PartObject;
    tag_t part = NULL_TAG; // the part (for a part: itself)
    uint32_t localId = 0;
};

// A loaded part: what is not undone (file, load state) and its content.
struct partSlotC {
    tag_t tag = NULL_TAG;
    std::string fullPath;
    std::string leaf;
    int loadState = UF_PART_FULLY_LOADED;
    bool readOnly = false;
    bool failNextSave = false;
    bool optimizeCurve = true;         // a modelling preference of the part, not undone
    std::shared_ptr<partStateC> state; // shared with undo marks until changed
};

// An undo mark keeps what it takes to put back the parts as they were when it was set: the
// content of each part loaded then whose content changed while the mark was the newest (a part
// changed first after a later mark is found in that mark's journal). Setting a mark costs the
// same however many parts are loaded.
struct undoMarkC {
    int id = 0;
    bool visible = false;
    std::string name;
    tag_t firstTagAfter = NULL_TAG;                     // a part of this tag or above is newer
    std::map<tag_t, std::shared_ptr<partStateC>> parts; // content before its first change
};

struct saveCallbackC {
    uintptr_t handle = 0;
    int reason = 0;
    int (*function)(int, const void*, void*) = nullptr;
    void* userData = nullptr;
};

struct unitC {
    tag_t tag = NULL_TAG;
    std::string name;
};

// One entry of a load status: a part that could not be loaded.
struct loadProblemC {
    std::string partName;
    int status = 0;
    std::string description;
};

// The session singleton. All members are guarded by mutex(); every entry point takes it.
class sessionC {
public:
    sessionC();
    sessionC(const sessionC&) = delete;
    sessionC& operator=(const sessionC&) = delete;
    ~sessionC();

    static sessionC& instance();
    /* Destroys the session (parts, proxies, marks, captures) and starts a fresh one. */
    static void reset();
    static std::recursive_mutex& mutex();

    /* Notes a call in the journal and answers the injected code for it (0 = run the call). */
    int enter(const char* callName);

    // ---- tags and objects (sessionC.cpp) ----
    tag_t newTag(const tagEntryC& entry);
    const tagEntryC* tagEntry(tag_t tag) const;
    /* UF_OBJ_ALIVE, UF_OBJ_DELETED or UF_OBJ_UNKNOWN. */
    int status(tag_t tag) const;
    bool isPartTag(tag_t tag) const;
    /* The next record of the part after object (NULL_TAG: from the start) that accept takes,
       NULL_TAG at the end; an object of another part throws NX_ERR_INVALID_TAG. */
    tag_t nextObject(tag_t part, tag_t object,
                     const std::function<bool(const objectRecordC&)>& accept) const;
    /* The live record of an object tag (of a derived tag: the record it shows); throws
       NX_ERR_INVALID_TAG (unknown, or a part or session object) or NX_ERR_OBJECT_DEAD. */
    const objectRecordC& object(tag_t tag) const;
    /* The type and subtype of a live object (a derived object answers its own). */
    std::pair<int, int> typeOf(tag_t tag) const;
    /* The record for change (copy-on-write); marks the part modified. A derived tag changes
       the record behind it (a component its instance, an occurrence its prototype). */
    objectRecordC& editObject(tag_t tag);
    /* The part owning a live object or part. */
    tag_t owningPart(tag_t tag) const;
    /* Adds a record to the part: gives it the next local id, a new tag and (when its layer
       is 0) the part's work layer. */
    tag_t addObject(tag_t part, objectRecordC record);
    /* Puts back a record that was removed (its local id is set and free): it gets the tag it
       had, or a new one when the part was reopened since. */
    tag_t reviveObject(tag_t part, objectRecordC record);
    void deleteObject(tag_t tag);
    /* The user attributes of a live object or part. */
    const std::vector<attributeC>& attributesOf(tag_t tag) const;
    /* The same for change (copy-on-write); marks the part modified. */
    std::vector<attributeC>& editAttributes(tag_t tag);
    /* Writes one attribute value; a locked attribute is refused before anything changes. */
    void writeUserAttribute(tag_t tag, const attributeC& shape, int index,
                            const attributeValueC& value);

    // ---- parts (sessionC_parts.cpp) ----
    /* The loaded part of tag; throws NX_ERR_INVALID_TAG / NX_ERR_OBJECT_DEAD otherwise. */
    partSlotC& part(tag_t tag);
    const partSlotC& part(tag_t tag) const;
    bool isLoadedPart(tag_t tag) const;
    /* The content for change (copied first when a mark shares it); marks it modified. */
    partStateC& editPart(tag_t tag);
    tag_t workPartOrFail() const;
    /* The loaded part whose full path or file name is name, NULL_TAG when none. */
    tag_t findPart(const std::string& name) const;
    tag_t findPartByLeaf(const std::string& leaf) const;
    /* The loaded part whose full path is exactly path (the first loaded when several are),
       NULL_TAG when none: a look-up in an index, for walks that ask it at every level. */
    tag_t partAtPath(const std::string& path) const;
    tag_t newPart(const std::string& fileName, int units);
    /* The unit a part gets when nothing names one: UF_PART_ENGLISH when the customer default
       UG_initialUnits is "English", else UF_PART_METRIC. */
    int defaultPartUnits() const;
    /* Opens a part file (a loaded part of that path is returned as it is). */
    tag_t openPart(const std::string& fileName, std::vector<loadProblemC>& problems);
    /* Writes the part (to newFileName when given), fires the save callbacks of reason (0: Save
       or SaveAs by newFileName). */
    void savePart(tag_t tag, const std::optional<std::string>& newFileName, int reason = 0);
    void renamePart(tag_t tag, const std::string& newFileName);
    void closePart(tag_t tag);
    void setDisplayPart(tag_t tag);
    void setWorkPart(tag_t tag);

    // ---- undo (sessionC_undo.cpp) ----
    int setMark(bool visible, const std::string& name);
    void undoToMark(int id);
    void deleteMark(int id);
    /* The part's content when the mark was set; null for a part loaded after it. */
    std::shared_ptr<partStateC> stateAtMark(std::vector<undoMarkC>::const_iterator mark,
                                            tag_t part) const;
    /* The loaded parts whose content is not what it was when the mark was set, and those
       loaded after it, by tag. */
    std::vector<tag_t> partsChangedSinceMark(std::vector<undoMarkC>::const_iterator mark) const;
    /* Keeps the part's content in the newest mark's journal before the content is changed or
       replaced (the first change since that mark only). */
    void journalPart(tag_t tag);

    // ---- tag lists (UF_MODL_create_list ...) ----
    /* A new list holding the items. */
    tag_t newList(std::vector<tag_t> items);
    /* The items of a list; an unknown or deleted list throws. */
    std::vector<tag_t>& listItems(tag_t list);

    // ---- NX's variables ----
    /* The value of an NX variable: the session's own (set by the test controls), else the
       process environment's; null when neither has one. Valid until the variable changes. */
    const char* variable(const std::string& name) const;

    // ---- NX-allocated results ----
    void* allocate(size_t bytes) { return memory.allocate(bytes, faults.failNextAllocation); }
    char* copyText(const std::string& text) {
        return memory.copyText(text, faults.failNextAllocation);
    }

    // ---- state the entry points read and change directly ----
    std::map<tag_t, partSlotC> parts; // by tag, which is load order
    tag_t sessionTag = NULL_TAG;      // the session object's (Session::Tag), made when first asked
    tag_t displayPart = NULL_TAG;
    tag_t workPart = NULL_TAG;
    tag_t workOccurrence = NULL_TAG; // NULL_TAG: the work part is seen in its own context
    std::vector<undoMarkC> marks;
    int nextMarkId = 1;
    uiStateC ui;
    paletteC palette;
    allocationsC memory;
    faultInjectorC faults;
    bool recordCalls = false;
    std::vector<std::string> callJournal;
    std::vector<std::string> partFilesOpened;  // the file of every part read from disk, in order
    std::vector<std::string> partFilesWritten; // the file of every part written to disk, in order
    std::map<std::string, std::string> customerDefaults;
    std::map<std::string, std::string> variables;
    std::string variableValue; // the text UF_translate_variable answered last
    std::vector<saveCallbackC> saveCallbacks;
    std::vector<int> refusedSaveCallbackReasons; // the next registration of each is refused
    std::vector<int> removedSaveCallbackReasons; // in removal order
    uintptr_t nextCallbackHandle = 1;
    std::map<tag_t, std::vector<tag_t>> lists;
    std::vector<unitC> units;
    // The object interface's proxies, one per tag (made by the object interface layer). Those
    // of a closed part and of what died with it go at the close, as NX frees them.
    std::map<tag_t, std::unique_ptr<NXOpen::TaggedObject>> proxies;
    int liveBuilders = 0;
    std::string lastJtSettings; // the settings the last JT export wrote, as JSON
    // The importer settings of the last STEP or IGES import committed ("kind" empty: none).
    struct importRecordC {
        std::string kind, inputFile, outputFile, settingsFile;
        int importTo = 0;
    } lastImport;
    int (*udfPositioning)(tag_t) = nullptr; // the UDF positioning routine registered
    struct sketchPreferencesC {
        bool inferredConstraints = true;
        bool continuousAutoDimensioning = true;
        int dimensionLabel = 1; // the stand-in's choice: the expression's value
    } sketchPreferences;
    int initializeCount = 0;
    int textMode = 0;
    int cleanupCount = 0;
    bool partialLoad = false;
    double distanceTolerance = 1e-6;
    std::string applicationName = "UG_APP_MODELING";
    int applicationModule = UF_APP_MODELING;
    // The session's PDM preferences: NX's numbers, stored as given.
    struct pdmPreferencesC {
        int synchroniseOnLoad = 0;
        int synchroniseOnSave = 0;
        int unpopulatedBehaviour = 0;
        std::vector<int> synchroniseOnLoadAtLoads; // its value at each part read from a file
    } pdmPreferences;
    bool batch = false;
    std::optional<std::string> clock; // fixed time of saves; the real UTC time when unset
    std::string user = "nxuser";
    uint64_t partsCreated = 0;
    // Derived objects and the components of parts (the assembly layer's).
    std::unique_ptr<sessionExtensionC> extension;
    // The recording models kept beside the parts (Teamcenter, weights): records layer.
    std::shared_ptr<recordStoreC> records;

    /* The time of a save now, as ISO 8601 UTC text. */
    std::string now() const;
    tag_t unitTag(const std::string& name) const;

private:
    // Consecutive tags of a closed part's objects: they answer entry (localId 0).
    struct closedRunC {
        tag_t first = NULL_TAG;
        tagEntryC entry;
    };
    tag_t m_nextTag = 100001;
    std::unordered_map<tag_t, tagEntryC> m_tags;
    std::map<tag_t, closedRunC> m_closedRuns; // by the run's last tag
    // The tags given to each loaded part's objects, ascending.
    std::unordered_map<tag_t, std::vector<tag_t>> m_objectTags;
    void buryObjectsOf(tag_t part);
    /* Folds the entries of tags that are dead for good into runs and lets go of their
       proxies. */
    void buryTags(std::vector<tag_t> tags);
    void registerPartObjects(partSlotC& slot);
    void dropPart(tag_t tag);
    // The loaded parts by full path, by file name and by leaf (the file name without its
    // extension), kept with every change of a part's path: a lookup by any of them costs the
    // same however many parts are loaded.
    using partIndexT = std::map<std::string, std::set<tag_t>>;
    partIndexT m_partsByPath;
    partIndexT m_partsByFileName;
    partIndexT m_partsByLeaf;
    void indexPath(tag_t tag, const std::string& path, bool add);
};

} // namespace nxstandin
