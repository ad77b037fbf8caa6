// The session singleton, the tag registry and the object operations every interface shares.
#include "session/sessionC.h"

#include "records/recordStore.h"
#include "session/nxErrorC.h"

#include "nxstandin/TestControl.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace nxstandin {

namespace {

// Holds the session in a function-local static, which is constructed at first use and starts
// empty. instance() fills it on demand and reset() empties and refills it.
std::unique_ptr<sessionC>& slot() {
    static std::unique_ptr<sessionC> session;
    return session;
}

// clang-format off
const char* const kUnitNames[] = {
    "MilliMeter", "CentiMeter", "Meter", "Inch", "Foot",
    "KiloGram", "Gram", "PoundMass", "Degrees", "Radian", "Second",
    "SquareMilliMeter", "CubicMilliMeter", "KilogramPerCubicMilliMeter",
    "SquareCentiMeter", "CubicCentiMeter", "SquareMeter", "CubicMeter", "SquareInch", "CubicInch",
};
// clang-format on

} // namespace

// Gives the units their tags before anything else can ask for one. The counter starts at 100001,
// so the 20 names take 100001 to 100020 in table order in every new session. They are session
// objects with no part, so closing a part never buries them.
sessionC::sessionC() : extension(makeSessionExtension()) {
    for (const char* name : kUnitNames) {
        unitC unit;
        unit.name = name;
        unit.tag = newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
        units.push_back(unit);
    }
}

sessionC::~sessionC() = default;

// The lock lives outside the session object, so reset() can hold it while one session is destroyed
// and the next is built. It is recursive because a thread already inside one entry point may take
// it again.
std::recursive_mutex& sessionC::mutex() {
    static std::recursive_mutex lock;
    return lock;
}

// Creates the session on the first call. The reference is good only until the next reset(), which
// destroys the object behind it.
sessionC& sessionC::instance() {
    std::unique_ptr<sessionC>& session = slot();
    if (!session) {
        session = std::make_unique<sessionC>();
    }
    return *session;
}

void sessionC::reset() {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    if (slot()) {
        // The window is closed while the session is still in its slot, so whatever runs during the
        // close still finds this session and not a fresh one.
        slot()->ui.closeMainWindow();
    }
    // The old session is destroyed before the new one is constructed, so the two never exist side
    // by side.
    slot().reset();
    slot() = std::make_unique<sessionC>();
}

// The call is journalled before the injected code is looked up, so a call that is made to fail
// still shows in the journal.
int sessionC::enter(const char* callName) {
    if (recordCalls) {
        callJournal.emplace_back(callName);
    }
    const int code = faults.take(callName);
    // This one code is not returned to the caller but turned into a plain standard exception,
    // which exercises the path for errors that do not carry an NX code.
    if (code == testctl::kForeignFailureCode) {
        throw std::runtime_error("injected foreign failure");
    }
    return code;
}

// Tags only count upwards, and later code relies on it: the tag order of parts is their load
// order, and the objects of one part tend to form consecutive runs that buryTags() can fold.
tag_t sessionC::newTag(const tagEntryC& entry) {
    tag_t tag = m_nextTag++;
    tagEntryC stored = entry;
    // The caller cannot know a part's tag beforehand, so the entry is made to name itself here.
    if (stored.kind == tagEntryC::kindE::Part) {
        stored.part = tag;
    }
    m_tags.emplace(tag, stored);
    // Remembers which tags belong to the part, so that buryObjectsOf() can retire them at the
    // close and reviveObject() can find a record's former tag.
    if (stored.kind == tagEntryC::kindE::PartObject) {
        m_objectTags[stored.part].push_back(tag);
    }
    return tag;
}

// Looks among the single entries first, then among the folded runs. The pointer is into the
// registry, so do not keep it across a call that buries tags.
const tagEntryC* sessionC::tagEntry(tag_t tag) const {
    if (auto it = m_tags.find(tag); it != m_tags.end()) {
        return &it->second;
    }
    // Runs are keyed by their last tag, so lower_bound gives the only run that could hold the tag.
    // With a run 100005 to 100008, tag 100006 finds key 100008 and starts late enough; tag 100003
    // finds the same key, but the run begins after it, so the answer is null.
    auto run = m_closedRuns.lower_bound(tag);
    return run != m_closedRuns.end() && run->second.first <= tag ? &run->second.entry : nullptr;
}

void sessionC::buryObjectsOf(tag_t part) {
    auto given = m_objectTags.find(part);
    if (given == m_objectTags.end()) {
        return;
    }
    // The list is moved out before its map entry is erased, as the erase would destroy it.
    const std::vector<tag_t> objects = std::move(given->second);
    m_objectTags.erase(given);
    buryTags(objects);
}

// Retires tags in three steps: sort and filter them, build the runs, then erase the single
// entries. The runs come first because building them reads the entries that the last step removes.
void sessionC::buryTags(std::vector<tag_t> tags) {
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    // Tags without a single entry, such as ones already buried, are dropped here; the at() in
    // deadEntry would throw on them.
    tags.erase(
        std::remove_if(tags.begin(), tags.end(), [&](tag_t tag) { return m_tags.count(tag) == 0; }),
        tags.end());
    // The kind and part of a dead tag still answer (a dead part object, a dead view), its local
    // id no longer does: consecutive tags of one kind and part share a run.
    auto deadEntry = [&](tag_t tag) {
        tagEntryC entry = m_tags.at(tag);
        entry.localId = 0;
        return entry;
    };
    auto sameRun = [](const tagEntryC& a, const tagEntryC& b) {
        return a.kind == b.kind && a.part == b.part;
    };
    // Each pass extends one run as far as the tags are consecutive and alike. For 7, 8, 9 and 11
    // of one part and kind this stores the runs 7 to 9 and 11 to 11; a change of part or kind also
    // starts a new run.
    for (size_t first = 0; first < tags.size();) {
        const tagEntryC dead = deadEntry(tags[first]);
        size_t last = first;
        while (last + 1 < tags.size() && tags[last + 1] == tags[last] + 1 &&
               sameRun(deadEntry(tags[last + 1]), dead)) {
            ++last;
        }
        m_closedRuns.emplace(tags[last], closedRunC{tags[first], dead});
        first = last + 1;
    }
    for (tag_t tag : tags) {
        m_tags.erase(tag);
        proxies.erase(tag);
    }
}

// Liveness is worked out from the current state at each call and not stored with the tag, so an
// undo that removes or restores a record changes the answer without touching the registry.
int sessionC::status(tag_t tag) const {
    const tagEntryC* entry = tagEntry(tag);
    if (!entry) {
        return UF_OBJ_UNKNOWN;
    }
    switch (entry->kind) {
    case tagEntryC::kindE::Part:
        return isLoadedPart(tag) ? UF_OBJ_ALIVE : UF_OBJ_DELETED;
    case tagEntryC::kindE::PartObject: {
        // Two ways to be dead: the part is no longer loaded, or it is loaded but its present
        // content has no record with this local id.
        auto it = parts.find(entry->part);
        if (it == parts.end() || !it->second.state->find(entry->localId)) {
            return UF_OBJ_DELETED;
        }
        return UF_OBJ_ALIVE;
    }
    // Session objects have no common table, so each owner is asked in turn: lists, units, the
    // record store, then views. A tag that was given but that none of them claims any more is
    // deleted, not unknown.
    case tagEntryC::kindE::SessionObject:
        if (lists.count(tag)) {
            return UF_OBJ_ALIVE;
        }
        for (const unitC& unit : units) {
            if (unit.tag == tag) {
                return UF_OBJ_ALIVE;
            }
        }
        if (records && recordObjectAlive(*records, tag)) {
            return UF_OBJ_ALIVE;
        }
        if (auto view = ui.interactive.viewParts.find(tag);
            view != ui.interactive.viewParts.end()) {
            return isLoadedPart(view->second) ? UF_OBJ_ALIVE : UF_OBJ_DELETED;
        }
        return UF_OBJ_DELETED;
    case tagEntryC::kindE::Derived:
        return extension ? extension->status(*this, tag) : UF_OBJ_DELETED;
    }
    return UF_OBJ_UNKNOWN;
}

// Also true for a closed part, whose own entry stays in the registry. Use isLoadedPart() to learn
// whether it is still open.
bool sessionC::isPartTag(tag_t tag) const {
    const tagEntryC* entry = tagEntry(tag);
    return entry && entry->kind == tagEntryC::kindE::Part;
}

tag_t sessionC::nextObject(tag_t partTag, tag_t object,
                           const std::function<bool(const objectRecordC&)>& accept) const {
    const partStateC& state = *part(partTag).state;
    uint32_t after = 0;
    if (object != NULL_TAG) {
        // Only the tag's entry is checked, not whether its record still exists. A walk can
        // therefore delete the object it stands on and go on from that object's local id.
        const tagEntryC* entry = tagEntry(object);
        if (!entry || entry->part != partTag || entry->kind != tagEntryC::kindE::PartObject) {
            fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(object) + " is not of this part");
        }
        after = entry->localId;
    }
    for (size_t i = state.upperBound(after); i < state.objects.size(); ++i) {
        if (accept(*state.objects[i])) {
            return state.objects[i]->tag;
        }
    }
    return NULL_TAG;
}

// Derived tags are answered by the extension before the kind check, which would otherwise reject
// them. Errors tell a tag that is no object apart from an object whose part or record is gone.
const objectRecordC& sessionC::object(tag_t tag) const {
    const tagEntryC* entry = tagEntry(tag);
    if (entry && entry->kind == tagEntryC::kindE::Derived && extension) {
        return extension->record(*this, tag);
    }
    if (!entry || entry->kind != tagEntryC::kindE::PartObject) {
        fail(NX_ERR_INVALID_TAG, "tag " + std::to_string(tag) + " is not an object");
    }
    auto it = parts.find(entry->part);
    const objectRecordC* record =
        it == parts.end() ? nullptr : it->second.state->find(entry->localId);
    if (!record) {
        fail(NX_ERR_OBJECT_DEAD, "tag " + std::to_string(tag));
    }
    return *record;
}

std::pair<int, int> sessionC::typeOf(tag_t tag) const {
    const objectRecordC& record = object(tag);
    // The record's own type is the starting value; for a derived tag the extension may then
    // overwrite either number.
    std::pair<int, int> type{record.type, record.subtype};
    if (tagEntry(tag)->kind == tagEntryC::kindE::Derived) {
        extension->typeOf(*this, tag, type.first, type.second);
    }
    return type;
}

// The check comes first because the result of edit() is dereferenced without a test. A derived tag
// is followed to the tag of the record behind it, and the call repeats until a plain part object
// is reached.
objectRecordC& sessionC::editObject(tag_t tag) {
    object(tag); // checks the tag
    const tagEntryC* entry = tagEntry(tag);
    if (entry->kind == tagEntryC::kindE::Derived) {
        return editObject(extension->recordToChange(*this, tag));
    }
    return *editPart(entry->part).edit(entry->localId);
}

tag_t sessionC::owningPart(tag_t tag) const {
    const tagEntryC* entry = tagEntry(tag);
    if (entry && entry->kind == tagEntryC::kindE::Part) {
        part(tag); // checks it is loaded
        return tag;
    }
    // Throws for a tag with no entry, which is what makes the use of entry below valid.
    object(tag);
    if (entry->kind == tagEntryC::kindE::Derived) {
        return extension->owningPart(*this, tag);
    }
    return entry->part;
}

// editPart() throws for a part that is not loaded, so neither a local id nor a tag is used up in
// that case.
tag_t sessionC::addObject(tag_t partTag, objectRecordC record) {
    partStateC& state = editPart(partTag);
    record.localId = state.nextLocalId++;
    if (record.layer == 0) {
        record.layer = state.layers.workLayer; // new objects go on the work layer
    }
    record.tag = newTag({tagEntryC::kindE::PartObject, partTag, record.localId});
    // The tag is read out now because the record is moved away in the next step.
    tag_t tag = record.tag;
    state.append(std::make_shared<objectRecordC>(std::move(record)));
    return tag;
}

tag_t sessionC::reviveObject(tag_t partTag, objectRecordC record) {
    partStateC& state = editPart(partTag);
    // Only an id that was handed out before and is not in use may come back. With nextLocalId at
    // 8, a missing id from 1 to 7 is accepted, while 0, 8 or an id still present fails.
    if (record.localId == 0 || record.localId >= state.nextLocalId || state.find(record.localId)) {
        fail(NX_ERR_INTERNAL, "local id " + std::to_string(record.localId) + " is not free");
    }
    // The tag the record had before it went (an undo brings it back): among the part's own.
    record.tag = NULL_TAG;
    if (auto given = m_objectTags.find(partTag); given != m_objectTags.end()) {
        for (tag_t tag : given->second) {
            if (m_tags.at(tag).localId == record.localId) {
                record.tag = tag;
                break;
            }
        }
    }
    if (record.tag == NULL_TAG) {
        record.tag = newTag({tagEntryC::kindE::PartObject, partTag, record.localId});
    }
    if (record.layer == 0) {
        record.layer = state.layers.workLayer;
    }
    tag_t tag = record.tag;
    // The record goes back among its neighbours by insert() and not append(), since later records
    // may have higher local ids.
    state.insert(std::make_shared<objectRecordC>(std::move(record)));
    return tag;
}

// Removes the record but leaves the tag's entry in place, so status() answers deleted and
// reviveObject() can hand the same tag out again.
void sessionC::deleteObject(tag_t tag) {
    object(tag);
    const tagEntryC* entry = tagEntry(tag);
    if (entry->kind == tagEntryC::kindE::Derived) {
        // The records behind a derived object are not its own to delete.
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is derived");
    }
    editPart(entry->part).remove(entry->localId);
}

// Three sources in turn: the part's content, the record store for session objects it knows, and
// otherwise the object's record, where object() throws for tags that are none of these.
const std::vector<attributeC>& sessionC::attributesOf(tag_t tag) const {
    const tagEntryC* entry = tagEntry(tag);
    if (entry && entry->kind == tagEntryC::kindE::Part) {
        return part(tag).state->attributes;
    }
    if (entry && entry->kind == tagEntryC::kindE::SessionObject && records) {
        if (std::vector<attributeC>* own = recordObjectAttributes(*records, tag)) {
            return *own;
        }
    }
    return object(tag).attributes;
}

std::vector<attributeC>& sessionC::editAttributes(tag_t tag) {
    const tagEntryC* entry = tagEntry(tag);
    if (entry && entry->kind == tagEntryC::kindE::Part) {
        return editPart(tag).attributes;
    }
    // These attributes are changed directly in the record store, so no part is copied or marked
    // modified.
    if (entry && entry->kind == tagEntryC::kindE::SessionObject && records) {
        if (std::vector<attributeC>* own = recordObjectAttributes(*records, tag)) {
            return *own;
        }
    }
    return editObject(tag).attributes;
}

void sessionC::writeUserAttribute(tag_t tag, const attributeC& shape, int index,
                                  const attributeValueC& value) {
    // Both checks read through the const path. editAttributes() would already copy the content and
    // mark the part modified, even for a write that is then refused.
    const attributeC* existing = findAttribute(attributesOf(tag), shape.title);
    if (existing && existing->locked) {
        fail(NX_ERR_ATTRIBUTE_LOCKED, shape.title);
    }
    if (shape.title.empty()) {
        fail(NX_ERR_ATTRIBUTE_TITLE_INVALID, "empty title");
    }
    writeAttribute(editAttributes(tag), shape, index, value);
}

// A variable set in the session wins even when its value is empty; the environment is asked only
// if the name is absent.
const char* sessionC::variable(const std::string& name) const {
    auto it = variables.find(name);
    return it != variables.end() ? it->second.c_str() : std::getenv(name.c_str());
}

tag_t sessionC::newList(std::vector<tag_t> items) {
    tag_t tag = newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    lists.emplace(tag, std::move(items));
    return tag;
}

std::vector<tag_t>& sessionC::listItems(tag_t list) {
    auto it = lists.find(list);
    if (it == lists.end()) {
        // The status picks the error: a deleted list is dead, a live tag that is no list, such as
        // a unit, has the wrong type, and a tag never given is invalid.
        int state = status(list);
        fail(state == UF_OBJ_DELETED ? NX_ERR_OBJECT_DEAD
             : state == UF_OBJ_ALIVE ? NX_ERR_WRONG_OBJECT_TYPE
                                     : NX_ERR_INVALID_TAG,
             "list " + std::to_string(list));
    }
    return it->second;
}

std::string sessionC::now() const {
    if (clock) {
        return *clock;
    }
    std::time_t seconds = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 20 characters for a four-digit year, plus the terminator, so 32 bytes leave
    // room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

tag_t sessionC::unitTag(const std::string& name) const {
    for (const unitC& unit : units) {
        if (unit.name == name) {
            return unit.tag;
        }
    }
    return NULL_TAG;
}

// Holds the extension's statuses for the lifetime of this object, with the release in the
// destructor so that an exception cannot skip it. It keeps a raw pointer, so it must end before
// the session does; without an extension both ends do nothing.
heldStatusesC::heldStatusesC(const sessionC& session) : m_extension(session.extension.get()) {
    if (m_extension) {
        m_extension->holdStatuses(true);
    }
}

heldStatusesC::~heldStatusesC() {
    if (m_extension) {
        m_extension->holdStatuses(false);
    }
}

} // namespace nxstandin
