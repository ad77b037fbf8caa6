// The Teamcenter database of the session: items with their revisions and datasets (each
// dataset's part file lives in the vault folder), folders, numbering, configuration rules,
// project assignments, the autolock flag and the journals of check-ins and PDM-server calls.
// Items, revisions, folders and the logical objects of create operations are session objects
// with tags of their own. With a vault folder set by a test the database is kept in
// "<vault>/pdm.json" (journals stay in memory); otherwise the vault is a temporary folder that
// goes with the session.
#pragma once

#include "records/pdmNames.h"
#include "session/attributeC.h"

#include "uf_defs.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nxstandin {

class sessionC;

struct pdmDatasetC {
    std::string type; // "master", "altrep" ...
    std::string name; // "" for the master
    std::string file; // the part file's name in the vault ("" while it has none)
};

struct pdmRevisionC {
    tag_t tag = NULL_TAG;
    std::string id;
    std::vector<pdmDatasetC> datasets;
};

struct pdmItemC {
    tag_t tag = NULL_TAG;
    std::string number;
    std::string type = "Item";
    std::vector<pdmRevisionC> revisions;
    std::map<std::string, std::string> attributes; // DB_PART_NAME, DB_PART_DESC ...
};

struct pdmFolderC {
    tag_t tag = NULL_TAG;
    std::string name;
    tag_t parent = NULL_TAG;
    std::vector<tag_t> contents; // folders and items, in the order they were put in
};

struct pdmCheckinC {
    std::vector<std::string> parts; // encoded names (or file paths of parts outside the vault)
    std::vector<bool> flags;
};

struct pdmServerCallC {
    int function = 0;
    std::string input;
};

struct pdmProjectAssignmentC {
    std::vector<std::string> objects;
    std::vector<int> types;
    std::vector<std::string> projects;
    std::vector<int> states;
};

// A dataset found by name.
struct pdmLocationC {
    pdmItemC* item = nullptr;
    pdmRevisionC* revision = nullptr;
    pdmDatasetC* dataset = nullptr;
};

// The objects a create operation makes before its commit: their attributes name the item.
struct pdmLogicalObjectC {
    std::vector<attributeC> attributes;
};

class pdmDatabaseC {
public:
    explicit pdmDatabaseC(sessionC& session);
    pdmDatabaseC(const pdmDatabaseC&) = delete;
    pdmDatabaseC& operator=(const pdmDatabaseC&) = delete;
    ~pdmDatabaseC();

    bool active = false;
    bool autolock = false;
    std::vector<std::string> configRules{"Latest Working", "Latest Released"};
    std::string configRule = "Latest Working";
    int nextNumber = 101;
    tag_t defaultFolder = NULL_TAG;
    std::vector<pdmCheckinC> checkins;
    std::vector<pdmServerCallC> serverCalls;
    std::deque<std::pair<int, std::string>> serverAnswers; // scripted, in order
    std::vector<pdmProjectAssignmentC> projectAssignments;
    std::map<tag_t, pdmLogicalObjectC> logicalObjects;

    /* Uses folder as the vault (made when missing) and reads its pdm.json when there is one;
       the database it held so far is dropped. A bad pdm.json throws NX_ERR_PDM_DATABASE_FILE
       naming the file and key. */
    void setVaultFolder(const std::string& folder);
    /* The vault folder (a temporary one, made on first use, when no test set one). */
    const std::string& vaultFolder();
    /* Writes pdm.json when a test set the vault folder. */
    void persist();

    // ---- objects ----
    tag_t rootFolder() const { return m_root; }
    /* The folder of the path from the root ("Home/Projects/P1"), made level by level. */
    tag_t makeFolderPath(const std::string& path);
    /* One more folder named as the last level of the path, after any of that name in the
       same parent (Teamcenter keeps two folders of one name apart). */
    tag_t addFolderTwin(const std::string& path);
    /* The home folder of the user ("Home/<user>"), made on first use. */
    tag_t userFolder(const std::string& user);
    const pdmFolderC* folder(tag_t tag) const;
    pdmItemC* item(tag_t tag);
    pdmRevisionC* revision(tag_t tag);
    pdmItemC* findItem(const std::string& number);
    /* UF_UGMGR_type_folder / _part / _part_revision, 0 for another tag. */
    int objectType(tag_t tag) const;
    bool alive(tag_t tag) const;

    /* A new item (NX_ERR_PDM_ITEM_EXISTS when the number is taken) with one revision and its
       master dataset, put in the default folder (the root when none). */
    pdmItemC& createItem(const std::string& number, const std::string& revision,
                         const std::string& itemType);
    /* Adds a revision to an item (NX_ERR_PDM_ITEM_EXISTS when it has it). */
    pdmRevisionC& addRevision(pdmItemC& item, const std::string& revision);
    /* The dataset of the name, nullptr members for the levels that do not resolve. */
    pdmLocationC locate(const encodedNameC& name);
    /* The vault path of a dataset's part file (made for it when it has none yet). */
    std::string vaultPathOf(pdmDatasetC& dataset);
    /* The encoded name of the dataset whose part file is path, nullopt for other paths. */
    std::optional<std::string> encodedNameOfFile(const std::string& path) const;
    /* "0000101", "0000102" ... skipping numbers in use. */
    std::string assignNumber();
    /* The revision after the item's last ("A" for a new item). */
    std::string assignRevision(const std::string& number);

    const std::vector<pdmItemC>& items() const { return m_items; }
    /* The path from the root of the folder holding the object ("" for the root or none). */
    std::string folderPathOf(tag_t object) const;
    /* The path of a folder from the root ("" for the root). */
    std::string folderPath(tag_t folder) const;

    /* A new logical object of a create operation. */
    tag_t newLogicalObject();

private:
    sessionC& m_session;
    tag_t m_root = NULL_TAG;
    std::vector<pdmFolderC> m_folders;
    std::vector<pdmItemC> m_items;
    std::string m_vault;
    bool m_persistent = false;
    bool m_temporaryVault = false;
    int m_nextFile = 1;

    void clear();
    pdmFolderC* editFolder(tag_t tag);
    tag_t childFolder(tag_t parent, const std::string& name, bool make);
    tag_t addFolder(tag_t parent, const std::string& name);
    void load(const std::string& file);
};

/* The session's database (made on first use). */
pdmDatabaseC& pdmOf(sessionC& session);
/* The same, throwing NX_ERR_PDM_NOT_ACTIVE while Teamcenter is not active. */
pdmDatabaseC& activePdm(sessionC& session);
/* True while the session runs under Teamcenter. */
bool pdmActive(const sessionC& session);

/* The vault file a part name stands for under Teamcenter (an encoded name or its command-line
   form naming a dataset that resolves); nullopt otherwise. */
std::optional<std::string> pdmFileOfName(sessionC& session, const std::string& name);
/* The same without giving a dataset a file: nullopt for datasets that have none yet. */
std::optional<std::string> pdmExistingFileOfName(const sessionC& session, const std::string& name);
/* The name NX gives a part: its encoded name when its file is a vault dataset, else its path. */
std::string pdmPartName(const sessionC& session, tag_t part);

} // namespace nxstandin
