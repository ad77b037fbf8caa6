// The Teamcenter database: objects, numbering, the vault and pdm.json.
#include "records/pdmDatabase.h"

#include "records/recordStore.h"
#include "session/nxErrorC.h"
#include "session/replacedFileC.h"
#include "session/sessionC.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace nxstandin {

// At namespace scope, as in the part-file codecs, so the two name one alias.
using jsonT = nlohmann::ordered_json;

namespace {

namespace fs = std::filesystem;

constexpr const char kDatabaseFile[] = "pdm.json";

// Reads pdm.json members, naming the file and the key of anything wrong.
struct pdmReaderC {
    std::string file;

    [[noreturn]] void bad(const std::string& where, const std::string& what) const {
        fail(NX_ERR_PDM_DATABASE_FILE, file + ": key '" + where + "' " + what);
    }
    // Builds the path used in messages: key "number" in "items[2]" is reported as
    // "items[2].number", while a key of the root, where the path is empty, is reported by its bare
    // name.
    const jsonT& member(const jsonT& object, const char* key, const std::string& where) const {
        if (!object.is_object()) {
            bad(where, "is not an object");
        }
        auto it = object.find(key);
        if (it == object.end()) {
            bad(where.empty() ? key : where + "." + key, "is missing");
        }
        return *it;
    }
    std::string text(const jsonT& object, const char* key, const std::string& where) const {
        const jsonT& value = member(object, key, where);
        if (!value.is_string()) {
            bad(where + "." + key, "is not a text");
        }
        return value.get<std::string>();
    }
    int integer(const jsonT& object, const char* key, const std::string& where) const {
        const jsonT& value = member(object, key, where);
        if (!value.is_number_integer()) {
            bad(where + "." + key, "is not an integer");
        }
        return value.get<int>();
    }
    const jsonT& array(const jsonT& object, const char* key, const std::string& where) const {
        const jsonT& value = member(object, key, where);
        if (!value.is_array()) {
            bad(where + "." + key, "is not an array");
        }
        return value;
    }
};

// The process id separates running processes and the counter separates databases within one
// process, so each call gets a folder name of its own, such as "nxstandin-vault-4711-1" followed
// by "nxstandin-vault-4711-2".
std::string temporaryVault() {
    static std::atomic<int> counter{0};
    fs::path path = fs::temp_directory_path() / ("nxstandin-vault-" + std::to_string(::getpid()) +
                                                 "-" + std::to_string(++counter));
    fs::create_directories(path);
    return path.string();
}

} // namespace

// clear already asks the session for tags, so the session must be able to issue them when the
// database is constructed.
pdmDatabaseC::pdmDatabaseC(sessionC& session) : m_session(session) {
    clear();
}

pdmDatabaseC::~pdmDatabaseC() {
    if (m_temporaryVault) {
        // The error_code form keeps a failed removal from throwing out of the destructor. A folder
        // set by setVaultFolder is left alone because the flag is false for it.
        std::error_code error;
        fs::remove_all(m_vault, error);
    }
}

// Returns the contents to an empty root with a "Home" folder. The vault folder and its files are
// not touched, and neither are active, autolock and configRule. Objects made afterwards get new
// tags, so tags kept from before no longer lead anywhere.
void pdmDatabaseC::clear() {
    m_folders.clear();
    m_items.clear();
    logicalObjects.clear();
    defaultFolder = NULL_TAG;
    nextNumber = 101;
    m_nextFile = 1;
    m_root = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    // The root has to be in m_folders before makeFolderPath runs, since every path walk starts by
    // looking up m_root.
    m_folders.push_back({m_root, "", NULL_TAG, {}});
    makeFolderPath("Home");
}

// Switches to a vault that lasts. The new folder is checked first, so a bad one fails with the
// current database intact; after that the contents in memory are dropped and replaced by what
// pdm.json in the folder holds, if it exists.
void pdmDatabaseC::setVaultFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        fail(NX_ERR_PDM_DATABASE_FILE, folder + ": not a folder");
    }
    if (m_temporaryVault) {
        fs::remove_all(m_vault, error);
        // Must be reset before m_vault takes the new folder, or the destructor would delete the
        // caller's vault.
        m_temporaryVault = false;
    }
    // An absolute path keeps the vault in place if the working directory changes later, and gives
    // encodedNameOfFile a full path to compare with.
    m_vault = fs::absolute(folder).lexically_normal().string();
    m_persistent = true;
    clear();
    fs::path file = fs::path(m_vault) / kDatabaseFile;
    if (fs::exists(file, error)) {
        load(file.string());
    }
}

// The temporary vault is made on first use, so a database that never needs a file creates no
// folder. Until then m_vault is empty, which encodedNameOfFile relies on.
const std::string& pdmDatabaseC::vaultFolder() {
    if (m_vault.empty()) {
        m_vault = temporaryVault();
        m_temporaryVault = true;
    }
    return m_vault;
}

// Climbs from the folder to the root and puts each name in front: "jobs" becomes "ann/jobs" and
// then "Home/ann/jobs". The root has no name in the path, so it gives "", as does a tag that is
// not a folder.
std::string pdmDatabaseC::folderPath(tag_t tag) const {
    std::string path;
    for (const pdmFolderC* at = folder(tag); at && at->tag != m_root; at = folder(at->parent)) {
        path = path.empty() ? at->name : at->name + "/" + path;
    }
    return path;
}

// When several folders hold the object, the one created first wins. An object directly in the root
// gives "", the same as one that is in no folder.
std::string pdmDatabaseC::folderPathOf(tag_t object) const {
    for (const pdmFolderC& entry : m_folders) {
        if (std::find(entry.contents.begin(), entry.contents.end(), object) !=
            entry.contents.end()) {
            return folderPath(entry.tag);
        }
    }
    return "";
}

// Writes the database in terms of item numbers and folder paths, because tags are issued anew on
// each load. Nothing is written until setVaultFolder has succeeded, so a temporary vault gets no
// pdm.json. The functions that change the database do not call this themselves; a change reaches
// the disk only with the next call.
void pdmDatabaseC::persist() {
    if (!m_persistent) {
        return;
    }
    jsonT root;
    root["nextNumber"] = nextNumber;
    root["nextFile"] = m_nextFile;
    root["autolock"] = autolock ? 1 : 0;
    root["configRule"] = configRule;
    root["defaultFolder"] = defaultFolder ? folderPath(defaultFolder) : "";
    jsonT folders = jsonT::array();
    for (const pdmFolderC& entry : m_folders) {
        if (entry.tag == m_root) {
            continue;
        }
        jsonT items = jsonT::array();
        for (tag_t content : entry.contents) {
            // Contents mix subfolders and items. Subfolders are passed over here since each has
            // its own entry, identified by its full path.
            if (const pdmItemC* found = const_cast<pdmDatabaseC*>(this)->item(content)) {
                items.push_back(found->number);
            }
        }
        folders.push_back({{"path", folderPath(entry.tag)}, {"items", items}});
    }
    root["folders"] = folders;
    jsonT items = jsonT::array();
    for (const pdmItemC& entry : m_items) {
        jsonT revisions = jsonT::array();
        for (const pdmRevisionC& revision : entry.revisions) {
            jsonT datasets = jsonT::array();
            for (const pdmDatasetC& dataset : revision.datasets) {
                datasets.push_back(
                    {{"type", dataset.type}, {"name", dataset.name}, {"file", dataset.file}});
            }
            revisions.push_back({{"id", revision.id}, {"datasets", datasets}});
        }
        jsonT attributes = jsonT::object();
        for (const auto& [title, value] : entry.attributes) {
            attributes[title] = value;
        }
        items.push_back({{"number", entry.number},
                         {"type", entry.type},
                         {"attributes", attributes},
                         {"revisions", revisions}});
    }
    root["items"] = items;
    fs::path file = fs::path(m_vault) / kDatabaseFile;
    replaceFileContent(file.string(), root.dump(2) + "\n", NX_ERR_PDM_DATABASE_FILE);
}

// Appends to what is there, so it expects the state clear leaves. Items are read before folders
// because a folder lists its items by number and findItem must already know them. Anything
// malformed throws, and what was read up to that point stays in memory.
void pdmDatabaseC::load(const std::string& file) {
    pdmReaderC reader{file};
    jsonT root;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, the parser returns a discarded value for bad input, which
        // the check below reports under the file's name. An unreadable file yields empty text and
        // ends up there too.
        root = jsonT::parse(text.str(), nullptr, false);
    }
    if (root.is_discarded()) {
        reader.bad("", "is not JSON");
    }
    nextNumber = reader.integer(root, "nextNumber", "");
    m_nextFile = reader.integer(root, "nextFile", "");
    autolock = reader.integer(root, "autolock", "") != 0;
    configRule = reader.text(root, "configRule", "");
    const jsonT& items = reader.array(root, "items", "");
    for (size_t i = 0; i < items.size(); ++i) {
        std::string where = "items[" + std::to_string(i) + "]";
        pdmItemC entry;
        entry.tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
        entry.number = reader.text(items[i], "number", where);
        entry.type = reader.text(items[i], "type", where);
        const jsonT& attributes = reader.member(items[i], "attributes", where);
        if (!attributes.is_object()) {
            reader.bad(where + ".attributes", "is not an object");
        }
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            if (!it.value().is_string()) {
                reader.bad(where + ".attributes." + it.key(), "is not a text");
            }
            entry.attributes[it.key()] = it.value().get<std::string>();
        }
        const jsonT& revisions = reader.array(items[i], "revisions", where);
        for (size_t r = 0; r < revisions.size(); ++r) {
            std::string at = where + ".revisions[" + std::to_string(r) + "]";
            pdmRevisionC revision;
            revision.tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
            revision.id = reader.text(revisions[r], "id", at);
            const jsonT& datasets = reader.array(revisions[r], "datasets", at);
            for (size_t d = 0; d < datasets.size(); ++d) {
                std::string in = at + ".datasets[" + std::to_string(d) + "]";
                pdmDatasetC dataset{reader.text(datasets[d], "type", in),
                                    reader.text(datasets[d], "name", in),
                                    reader.text(datasets[d], "file", in)};
                // The name is later joined to the vault folder, so a '/' or ".." would make the
                // path point outside it. An empty name is accepted: it marks a dataset that has
                // not been given a file yet.
                if (dataset.file.find('/') != std::string::npos || dataset.file == "..") {
                    reader.bad(in + ".file", "is not a file name of the vault");
                }
                revision.datasets.push_back(std::move(dataset));
            }
            entry.revisions.push_back(std::move(revision));
        }
        m_items.push_back(std::move(entry));
    }
    const jsonT& folders = reader.array(root, "folders", "");
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string where = "folders[" + std::to_string(i) + "]";
        // Folders that already exist are reused, so the "Home" made by clear is not doubled, and
        // missing parents are created on the way.
        tag_t made = makeFolderPath(reader.text(folders[i], "path", where));
        for (const jsonT& number : reader.array(folders[i], "items", where)) {
            pdmItemC* found = number.is_string() ? findItem(number.get<std::string>()) : nullptr;
            if (!found) {
                reader.bad(where + ".items", "names an item that does not exist");
            }
            editFolder(made)->contents.push_back(found->tag);
        }
    }
    std::string defaultPath = reader.text(root, "defaultFolder", "");
    defaultFolder = defaultPath.empty() ? NULL_TAG : makeFolderPath(defaultPath);
}

const pdmFolderC* pdmDatabaseC::folder(tag_t tag) const {
    for (const pdmFolderC& entry : m_folders) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

pdmFolderC* pdmDatabaseC::editFolder(tag_t tag) {
    return const_cast<pdmFolderC*>(folder(tag));
}

// The parent must be an existing folder, as its pointer is used unchecked. Items among the
// contents give a null child and are skipped, so an item never counts as a folder of that name.
// The new folder is added only after the loop, which would otherwise be walking a list that
// changes.
tag_t pdmDatabaseC::childFolder(tag_t parent, const std::string& name, bool make) {
    for (tag_t content : folder(parent)->contents) {
        const pdmFolderC* child = folder(content);
        if (child && child->name == name) {
            return content;
        }
    }
    return make ? addFolder(parent, name) : NULL_TAG;
}

tag_t pdmDatabaseC::addFolder(tag_t parent, const std::string& name) {
    tag_t tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    m_folders.push_back({tag, name, parent, {}});
    // The parent is looked up by tag after the push, so no pointer into m_folders is held while it
    // grows.
    editFolder(parent)->contents.push_back(tag);
    return tag;
}

// Unlike makeFolderPath, this adds a new last folder even if one of that name exists: calling it
// with "Home/ann" twice leaves two "ann" folders in the one "Home". The folders above the last are
// reused or created.
tag_t pdmDatabaseC::addFolderTwin(const std::string& path) {
    const size_t slash = path.rfind('/');
    const tag_t parent =
        slash == std::string::npos ? m_root : makeFolderPath(path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        fail(NX_ERR_INVALID_ARGUMENT, "folder path '" + path + "' has an empty name");
    }
    return addFolder(parent, name);
}

// Walks down from the root, creating what is missing: "Home/ann" goes to "Home", then to "ann"
// below it. An empty path gives the root, and one trailing '/' is accepted because the loop ends
// there; a leading or doubled '/' produces an empty name and throws. Folders made before such a
// failure remain.
tag_t pdmDatabaseC::makeFolderPath(const std::string& path) {
    tag_t at = m_root;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        if (name.empty()) {
            fail(NX_ERR_INVALID_ARGUMENT, "folder path '" + path + "' has an empty name");
        }
        at = childFolder(at, name, true);
        start = end == std::string::npos ? path.size() : end + 1;
    }
    return at;
}

tag_t pdmDatabaseC::userFolder(const std::string& user) {
    // The user name is used as a single folder name, so a '/' in it does not create a level.
    return childFolder(makeFolderPath("Home"), user, true);
}

pdmItemC* pdmDatabaseC::item(tag_t tag) {
    for (pdmItemC& entry : m_items) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

pdmRevisionC* pdmDatabaseC::revision(tag_t tag) {
    for (pdmItemC& entry : m_items) {
        for (pdmRevisionC& revision : entry.revisions) {
            if (revision.tag == tag) {
                return &revision;
            }
        }
    }
    return nullptr;
}

pdmItemC* pdmDatabaseC::findItem(const std::string& number) {
    for (pdmItemC& entry : m_items) {
        if (entry.number == number) {
            return &entry;
        }
    }
    return nullptr;
}

int pdmDatabaseC::objectType(tag_t tag) const {
    // The item and revision lookups are not const; the cast only reaches them, and nothing is
    // changed through it.
    auto* self = const_cast<pdmDatabaseC*>(this);
    if (folder(tag)) {
        return UF_UGMGR_type_folder;
    }
    if (self->item(tag)) {
        return UF_UGMGR_type_part;
    }
    if (self->revision(tag)) {
        return UF_UGMGR_type_part_revision;
    }
    return 0;
}

bool pdmDatabaseC::alive(tag_t tag) const {
    // Logical objects have no type in objectType, which gives 0 for them, so they are asked for
    // separately.
    return objectType(tag) != 0 || logicalObjects.count(tag) != 0;
}

// Both refusals, a number in use and a name that cannot be encoded, come before anything is
// stored, so a failed call leaves no item without a revision behind.
pdmItemC& pdmDatabaseC::createItem(const std::string& number, const std::string& revisionId,
                                   const std::string& itemType) {
    if (findItem(number)) {
        fail(NX_ERR_PDM_ITEM_EXISTS, "item '" + number + "'");
    }
    encodeName({number, revisionId, "", ""}); // refuses names that cannot be encoded
    pdmItemC entry;
    entry.tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    entry.number = number;
    entry.type = itemType.empty() ? "Item" : itemType;
    m_items.push_back(std::move(entry));
    // The revision is added to the stored item, not to the local one that was moved from, and it
    // is this stored item the caller gets a reference to.
    pdmItemC& made = m_items.back();
    addRevision(made, revisionId);
    tag_t into = defaultFolder ? defaultFolder : m_root;
    editFolder(into)->contents.push_back(made.tag);
    return made;
}

// Revision ids are unique only within their item. Each new revision starts with one unnamed
// "master" dataset whose file is empty; vaultPathOf assigns the file name when it is first needed.
pdmRevisionC& pdmDatabaseC::addRevision(pdmItemC& owner, const std::string& revisionId) {
    for (const pdmRevisionC& revision : owner.revisions) {
        if (revision.id == revisionId) {
            fail(NX_ERR_PDM_ITEM_EXISTS, "revision '" + owner.number + "/" + revisionId + "'");
        }
    }
    encodeName({owner.number, revisionId, "", ""});
    pdmRevisionC revision;
    revision.tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    revision.id = revisionId;
    revision.datasets.push_back({"master", "", ""});
    owner.revisions.push_back(std::move(revision));
    return owner.revisions.back();
}

// Fills in item, revision and dataset as far as the name matches, so a caller can tell an unknown
// item from an unknown revision or dataset by which pointer is null. The pointers lead into the
// database itself, and changes through them are changes to it.
pdmLocationC pdmDatabaseC::locate(const encodedNameC& name) {
    pdmLocationC location;
    location.item = findItem(name.number);
    if (!location.item) {
        return location;
    }
    for (pdmRevisionC& revision : location.item->revisions) {
        if (revision.id == name.revision) {
            location.revision = &revision;
        }
    }
    if (!location.revision) {
        return location;
    }
    std::string type = name.type.empty() ? "master" : name.type;
    for (pdmDatasetC& dataset : location.revision->datasets) {
        // A name without a type means the master. The master is matched by type alone, whatever
        // name was given; other datasets need both type and name to match.
        if (dataset.type == type && (type == "master" || dataset.name == name.name)) {
            location.dataset = &dataset;
        }
    }
    return location;
}

// Assigns the file name on the first request, for example "dataset1.prt" from a fresh counter, and
// returns the same path from then on. The dataset and m_nextFile both change, so persist has to
// follow for the name to last. The file itself is not created here.
std::string pdmDatabaseC::vaultPathOf(pdmDatasetC& dataset) {
    if (dataset.file.empty()) {
        dataset.file = "dataset" + std::to_string(m_nextFile++) + ".prt";
    }
    return (fs::path(vaultFolder()) / dataset.file).string();
}

// The reverse of locate and vaultPathOf. Only files directly in the vault folder qualify; the
// comparison is between the paths as written, with no look at the disk, so another spelling of the
// same folder does not match.
std::optional<std::string> pdmDatabaseC::encodedNameOfFile(const std::string& path) const {
    if (m_vault.empty() || fs::path(path).parent_path() != fs::path(m_vault)) {
        return std::nullopt;
    }
    std::string file = fs::path(path).filename().string();
    for (const pdmItemC& entry : m_items) {
        for (const pdmRevisionC& revision : entry.revisions) {
            for (const pdmDatasetC& dataset : revision.datasets) {
                if (!dataset.file.empty() && dataset.file == file) {
                    bool master = dataset.type == "master";
                    // Type and name are left empty for the master, the form that locate reads back
                    // as the master.
                    return encodeName({entry.number, revision.id, master ? "" : dataset.type,
                                       master ? "" : dataset.name});
                }
            }
        }
    }
    return std::nullopt;
}

// Numbers are padded to seven digits, so 101 becomes "0000101". One already taken by an item
// created under an explicit number is skipped, and the counter moves past it for good.
std::string pdmDatabaseC::assignNumber() {
    while (true) {
        char text[16];
        std::snprintf(text, sizeof text, "%07d", nextNumber++);
        if (!findItem(text)) {
            return text;
        }
    }
}

// Counts on from the revision added last, not from the highest id. Trailing Z's turn to A and
// carry to the left: "B" gives "C", "AZ" gives "BA", and "ZZ" runs out of letters and gives "AAA".
std::string pdmDatabaseC::assignRevision(const std::string& number) {
    const pdmItemC* found = findItem(number);
    if (!found || found->revisions.empty()) {
        return "A";
    }
    std::string last = found->revisions.back().id;
    // "A" .. "Z", then "AA", "AB" ...: the next text in that order.
    std::string next = last;
    int at = static_cast<int>(next.size()) - 1;
    while (at >= 0 && next[static_cast<size_t>(at)] == 'Z') {
        next[static_cast<size_t>(at)] = 'A';
        --at;
    }
    if (at < 0) {
        next.insert(next.begin(), 'A');
    } else if (next[static_cast<size_t>(at)] >= 'A' && next[static_cast<size_t>(at)] < 'Z') {
        ++next[static_cast<size_t>(at)];
    } else {
        // An id that does not end in a letter to count up gets an "A" appended: "A1" gives "A1A".
        // It starts again from last because the carry may already have altered next: for "1Z" next
        // is "1A" by now, while the result is "1ZA".
        next = last + "A";
    }
    return next;
}

// Logical objects live only in memory: persist does not write them, and clear drops them.
tag_t pdmDatabaseC::newLogicalObject() {
    tag_t tag = m_session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    logicalObjects[tag] = {};
    return tag;
}

// Creates the database on first use, whether or not it is active; callers that need it active go
// through activePdm.
pdmDatabaseC& pdmOf(sessionC& session) {
    recordStoreC& store = recordsOf(session);
    if (!store.pdm) {
        store.pdm = std::make_unique<pdmDatabaseC>(session);
    }
    return *store.pdm;
}

pdmDatabaseC& activePdm(sessionC& session) {
    pdmDatabaseC& pdm = pdmOf(session);
    if (!pdm.active) {
        fail(NX_ERR_PDM_NOT_ACTIVE);
    }
    return pdm;
}

// Looks without creating anything, so asking does not bring a record store or database into being.
bool pdmActive(const sessionC& session) {
    return session.records && session.records->pdm && session.records->pdm->active;
}

std::optional<std::string> pdmFileOfName(sessionC& session, const std::string& name) {
    if (!pdmActive(session)) {
        return std::nullopt;
    }
    std::optional<encodedNameC> encoded = decodeEncodedName(name);
    if (!encoded) {
        encoded = decodeCliName(name);
    }
    if (!encoded) {
        return std::nullopt;
    }
    pdmDatabaseC& pdm = pdmOf(session);
    // The name must lead to an existing dataset, but that dataset may still lack a file. In that
    // case vaultPathOf assigns a name here, so even this lookup can change the database.
    pdmLocationC location = pdm.locate(*encoded);
    if (!location.dataset) {
        return std::nullopt;
    }
    return pdm.vaultPathOf(*location.dataset);
}

std::optional<std::string> pdmExistingFileOfName(const sessionC& session, const std::string& name) {
    if (!pdmActive(session)) {
        return std::nullopt;
    }
    std::optional<encodedNameC> encoded = decodeEncodedName(name);
    if (!encoded) {
        encoded = decodeCliName(name);
    }
    pdmDatabaseC& pdm = *session.records->pdm;
    pdmLocationC location = encoded ? pdm.locate(*encoded) : pdmLocationC{};
    // A dataset without a file is turned away before vaultPathOf, which would otherwise assign it
    // a name and advance the counter. That keeps this lookup free of changes, as its const session
    // promises.
    if (!location.dataset || location.dataset->file.empty()) {
        return std::nullopt;
    }
    return pdm.vaultPathOf(*location.dataset);
}

// Asks the database even when it is not active, so a part stored in the vault keeps its encoded
// name. Parts from elsewhere, and vault files that no dataset lists, go by their full path.
std::string pdmPartName(const sessionC& session, tag_t part) {
    const std::string& path = session.part(part).fullPath;
    if (session.records && session.records->pdm) {
        if (std::optional<std::string> encoded = session.records->pdm->encodedNameOfFile(path)) {
            return *encoded;
        }
    }
    return path;
}

} // namespace nxstandin
