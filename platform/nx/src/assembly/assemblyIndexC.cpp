// The index of derived assembly objects: memoised tags, their status, records and owners, and
// the session's hooks for opening and saving parts with components.
#include "assembly/assemblyIndexC.h"

#include "assembly/assemblyFiles.h"
#include "assembly/assemblyTree.h"
#include "assembly/occurrencePlacement.h"
#include "records/recordedReferences.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <set>
#include <vector>

namespace nxstandin {

// Keeps one tag for each thing an assembly shows that no part stores: roots, components, component
// assemblies and object occurrences. The tag getters look a key up in their map and, on a miss,
// let remember() make the tag and file it for later removal. A tag may outlive what it shows, so
// status() works its state out afresh from the instance, parent and loaded parts, and record(),
// typeOf(), recordToChange() and owningPart() go through live(), which fails for a dead one.
// partClosed() forgets every tag that depended on the closed part, while partOpened() and
// partSaving() convert child paths and recorded references.
std::unique_ptr<sessionExtensionC> makeSessionExtension() {
    return std::make_unique<assemblyIndexC>();
}

// Fetches the index from the session's extension slot. The dynamic_cast gives null for an empty
// slot as well as for an extension of another type, so both end in the same internal error.
assemblyIndexC& assemblyIndex(const sessionC& session) {
    auto* index = dynamic_cast<assemblyIndexC*>(session.extension.get());
    if (!index) {
        fail(NX_ERR_INTERNAL, "the session has no assembly index");
    }
    return *index;
}

const derivedObjectC* assemblyIndexC::find(tag_t tag) const {
    auto it = m_objects.find(tag);
    return it == m_objects.end() ? nullptr : &it->second;
}

// Stores a new derived object and files its tag twice over for partClosed(): under the part it is
// shown from and, for components and occurrences, under the parent it hangs from. Callers must
// have missed in their own map first and must add the tag there afterwards, as nothing here looks
// for a duplicate.
tag_t assemblyIndexC::remember(const sessionC& session, derivedObjectC object, tag_t shownPart,
                               uint32_t shownLocalId) const {
    // Tags are the session's; a derived tag is only a name for what exists already.
    tag_t tag =
        const_cast<sessionC&>(session).newTag({tagEntryC::kindE::Derived, shownPart, shownLocalId});
    // componentStatus() reads the tag back from the view to key its held answers, so it has to be
    // set before the object is stored.
    object.view.tag = tag;
    m_shownFrom[shownPart].push_back(tag);
    if (object.kind == derivedObjectC::kindE::Component) {
        m_below[object.parent].push_back(tag);
    } else if (object.kind == derivedObjectC::kindE::ObjectOccurrence) {
        m_below[object.partOccurrence].push_back(tag);
    }
    // Comes last because the move empties the object, whose kind and parent are still read above.
    m_objects.emplace(tag, std::move(object));
    return tag;
}

tag_t assemblyIndexC::rootOf(const sessionC& session, tag_t part) const {
    auto it = m_roots.find(part);
    if (it != m_roots.end()) {
        return it->second;
    }
    derivedObjectC root;
    root.kind = derivedObjectC::kindE::Root;
    root.part = part;
    root.view.type = UF_stand_in_root_occurrence_type;
    root.view.layer = 1;
    tag_t tag = remember(session, std::move(root), part, 0);
    m_roots.emplace(part, tag);
    return tag;
}

// The key is parent plus instance, so one instance shown under two parents gives two components.
// The tag is filed under the part holding the instance, not the part the instance loads: closing
// the child's part alone does not remove the component. The instance must have a tag entry, which
// is dereferenced at once.
tag_t assemblyIndexC::componentOf(const sessionC& session, tag_t parent, tag_t instance) const {
    auto key = std::make_pair(parent, instance);
    auto it = m_components.find(key);
    if (it != m_components.end()) {
        return it->second;
    }
    derivedObjectC component;
    component.kind = derivedObjectC::kindE::Component;
    component.parent = parent;
    component.instance = instance;
    const tagEntryC* entry = session.tagEntry(instance);
    tag_t tag = remember(session, std::move(component), entry->part, entry->localId);
    m_components.emplace(key, tag);
    return tag;
}

tag_t assemblyIndexC::componentAssemblyOf(const sessionC& session, tag_t part) const {
    auto it = m_assemblies.find(part);
    if (it != m_assemblies.end()) {
        return it->second;
    }
    derivedObjectC assembly;
    assembly.kind = derivedObjectC::kindE::ComponentAssembly;
    assembly.part = part;
    assembly.view.type = UF_no_c_type;
    assembly.view.layer = 1;
    assembly.view.payload = std::make_shared<componentAssemblyViewC>();
    tag_t tag = remember(session, std::move(assembly), part, 0);
    m_assemblies.emplace(part, tag);
    return tag;
}

// Filed under the prototype's part and below the part occurrence, so the tag goes when either of
// them goes. The prototype must have a tag entry.
tag_t assemblyIndexC::occurrenceOf(const sessionC& session, tag_t partOccurrence,
                                   tag_t prototype) const {
    auto key = std::make_pair(partOccurrence, prototype);
    auto it = m_occurrences.find(key);
    if (it != m_occurrences.end()) {
        return it->second;
    }
    derivedObjectC occurrence;
    occurrence.kind = derivedObjectC::kindE::ObjectOccurrence;
    occurrence.partOccurrence = partOccurrence;
    occurrence.prototype = prototype;
    const tagEntryC* entry = session.tagEntry(prototype);
    tag_t tag = remember(session, std::move(occurrence), entry->part, entry->localId);
    m_occurrences.emplace(key, tag);
    return tag;
}

// Climbs from the component to its root and answers deleted at the first level that does not hold.
// With B below A below the root, asking for B during a hold stores the answer for B and A; asking
// next for C, also below A, checks only C's own level and takes the rest from A.
int assemblyIndexC::componentStatus(const sessionC& session,
                                    const derivedObjectC& component) const {
    // While statuses are held, every level the walk passed shares its answer (a level is alive
    // when the walk from it reaches the root, gone with the level that fails), and the walk
    // stops at a level already answered: each level of a tree is walked once, however many
    // objects below it are asked about.
    std::vector<tag_t> walked;
    const auto answer = [&](int status) {
        for (tag_t tag : walked) {
            m_heldStatuses.emplace(tag, status);
        }
        return status;
    };
    const derivedObjectC* at = &component;
    while (at->kind == derivedObjectC::kindE::Component) {
        if (m_holds > 0) {
            const auto held = m_heldStatuses.find(at->view.tag);
            if (held != m_heldStatuses.end()) {
                return answer(held->second);
            }
            // Noted before the level is checked, so a level that fails is stored as deleted
            // together with those below it.
            walked.push_back(at->view.tag);
        }
        if (!levelShown(session, *at)) {
            return answer(UF_OBJ_DELETED);
        }
        // Cannot give null here: levelShown() has just found this parent and accepts only a root
        // or a component, so the loop ends at a root.
        at = find(at->parent);
    }
    return answer(UF_OBJ_ALIVE);
}

// Whether a component's own level holds: its instance alive, in the part its parent shows.
bool assemblyIndexC::levelShown(const sessionC& session, const derivedObjectC& level) const {
    // Checked first because the tag entry and its part are used below without a further test.
    if (session.status(level.instance) != UF_OBJ_ALIVE) {
        return false;
    }
    const derivedObjectC* parent = find(level.parent);
    if (!parent) {
        return false;
    }
    // The instance must be one of the part its parent shows. Below a component that is the part
    // loaded from the parent's instance file: the instance's own (alive, so loaded) part has
    // that path, the one loaded part of it (one text compared, where finding the part by its
    // path would compare many at every level).
    const tag_t instancePart = session.tagEntry(level.instance)->part;
    if (parent->kind == derivedObjectC::kindE::Root) {
        return session.isLoadedPart(parent->part) && instancePart == parent->part;
    }
    // The parent's instance must be alive before its file is read from its data.
    if (parent->kind == derivedObjectC::kindE::Component &&
        session.status(parent->instance) == UF_OBJ_ALIVE) {
        const std::string& file = instanceData(session, parent->instance).file;
        return session.isLoadedPart(instancePart) && session.part(instancePart).fullPath == file &&
               !isRefusedChild(parent->instance, file);
    }
    return false;
}

int assemblyIndexC::status(const sessionC& session, tag_t tag) const {
    const derivedObjectC* object = find(tag);
    if (!object) {
        return UF_OBJ_DELETED;
    }
    // Without a hold nothing is remembered, so each call sees the current state of the session.
    if (m_holds == 0) {
        return workedOutStatus(session, *object, tag);
    }
    const auto held = m_heldStatuses.find(tag);
    if (held != m_heldStatuses.end()) {
        return held->second;
    }
    const int status = workedOutStatus(session, *object, tag);
    // For a component, componentStatus() has already stored this tag; emplace then leaves that
    // equal entry alone.
    m_heldStatuses.emplace(tag, status);
    return status;
}

// Holds nest by counting: after true, true, false the count is 1 and the answers stay, and the
// second false clears them. Each true needs its matching false. A change made during a hold does
// not show for tags already answered.
void assemblyIndexC::holdStatuses(bool hold) const {
    m_holds += hold ? 1 : -1;
    if (m_holds == 0) {
        m_heldStatuses.clear();
    }
}

int assemblyIndexC::workedOutStatus(const sessionC& session, const derivedObjectC& object,
                                    tag_t tag) const {
    switch (object.kind) {
    case derivedObjectC::kindE::Root:
    case derivedObjectC::kindE::ComponentAssembly:
        return session.isLoadedPart(object.part) ? UF_OBJ_ALIVE : UF_OBJ_DELETED;
    case derivedObjectC::kindE::Component:
        return componentStatus(session, object);
    case derivedObjectC::kindE::ObjectOccurrence:
        if (session.status(object.partOccurrence) != UF_OBJ_ALIVE ||
            session.status(object.prototype) != UF_OBJ_ALIVE) {
            return UF_OBJ_DELETED;
        }
        // Two live ends are not enough: looking the pair up again must lead back to this very tag.
        return findOccurrence(session, object.partOccurrence, object.prototype) == tag
                   ? UF_OBJ_ALIVE
                   : UF_OBJ_DELETED;
    }
    return UF_OBJ_DELETED;
}

// The gate for methods that need an existing object. An unknown tag and a dead one fail alike, and
// the dereference below relies on fail() not returning.
const derivedObjectC& assemblyIndexC::live(const sessionC& session, tag_t tag) const {
    const derivedObjectC* object = find(tag);
    if (!object || status(session, tag) != UF_OBJ_ALIVE) {
        fail(NX_ERR_OBJECT_DEAD, "tag " + std::to_string(tag));
    }
    return *object;
}

// Components and occurrences have no record of their own and answer that of their instance or
// prototype, so all components of one instance show the same record. Roots and component
// assemblies answer the view stored in the index.
const objectRecordC& assemblyIndexC::record(const sessionC& session, tag_t tag) const {
    const derivedObjectC& object = live(session, tag);
    switch (object.kind) {
    case derivedObjectC::kindE::Component:
        return session.object(object.instance);
    case derivedObjectC::kindE::ObjectOccurrence:
        return session.object(object.prototype);
    case derivedObjectC::kindE::Root: {
        // The root shows its part; only its name can change (SaveAs renames the part).
        const std::string& leaf = session.part(object.part).leaf;
        // rootOf() sets no name, so the first request fills it in here, and later ones write only
        // after the leaf has changed.
        if (object.view.name != leaf) {
            const_cast<derivedObjectC&>(object).view.name = leaf;
        }
        return object.view;
    }
    case derivedObjectC::kindE::ComponentAssembly:
        return object.view;
    }
    fail(NX_ERR_INTERNAL, "derived object kind");
}

// A component answers the fixed component type here, although record() hands out its instance's
// record. For a dead tag live() fails before either output is written.
void assemblyIndexC::typeOf(const sessionC& session, tag_t tag, int& type, int& subtype) const {
    const derivedObjectC& object = live(session, tag);
    switch (object.kind) {
    case derivedObjectC::kindE::Component:
        type = UF_component_type;
        subtype = UF_part_occurrence_subtype;
        return;
    case derivedObjectC::kindE::ObjectOccurrence:
        std::tie(type, subtype) = session.typeOf(object.prototype);
        return;
    case derivedObjectC::kindE::Root:
    case derivedObjectC::kindE::ComponentAssembly:
        type = object.view.type;
        subtype = 0;
        return;
    }
}

// Names the stored object an edit must go to. Editing a component therefore changes its instance,
// and with it every other component of that instance.
tag_t assemblyIndexC::recordToChange(const sessionC& session, tag_t tag) const {
    const derivedObjectC& object = live(session, tag);
    switch (object.kind) {
    case derivedObjectC::kindE::Component:
        return object.instance;
    case derivedObjectC::kindE::ObjectOccurrence:
        return object.prototype;
    case derivedObjectC::kindE::Root:
    case derivedObjectC::kindE::ComponentAssembly:
        break;
    }
    fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " cannot be changed");
}

// An occurrence is answered through its part occurrence, so it has the same owner as the component
// it is seen through, not the part of its prototype.
tag_t assemblyIndexC::owningPart(const sessionC& session, tag_t tag) const {
    const derivedObjectC& object = live(session, tag);
    switch (object.kind) {
    case derivedObjectC::kindE::Component:
        return treePartOf(session, tag);
    case derivedObjectC::kindE::ObjectOccurrence:
        return treePartOf(session, object.partOccurrence);
    case derivedObjectC::kindE::Root:
    case derivedObjectC::kindE::ComponentAssembly:
        return object.part;
    }
    return NULL_TAG;
}

// Answers false, leaving view untouched, for an unknown, dead or other kind of tag, where live()
// would fail. The placement is that of the part occurrence, worked out on each call.
bool assemblyIndexC::objectOccurrence(const sessionC& session, tag_t tag,
                                      occurrenceViewC& view) const {
    const derivedObjectC* object = find(tag);
    if (!object || object->kind != derivedObjectC::kindE::ObjectOccurrence ||
        status(session, tag) != UF_OBJ_ALIVE) {
        return false;
    }
    const scaledPlacementC placed = placementInAssemblyUnits(session, object->partOccurrence);
    view.partOccurrence = object->partOccurrence;
    view.prototype = object->prototype;
    view.matrix = placed.placement.matrix;
    view.origin = placed.placement.origin;
    view.unitFactor = placed.unitFactor;
    return true;
}

// Keeps one refused file per instance, a later one replacing it. levelShown() then hides
// everything below that component, and loadChild() reports the cycle without opening the file
// again.
void assemblyIndexC::refuseChild(tag_t instance, const std::string& file) const {
    m_refusedChildren[instance] = file;
}

// The file must match too: an instance refused for one file is free to load once it names another.
bool assemblyIndexC::isRefusedChild(tag_t instance, const std::string& file) const {
    auto it = m_refusedChildren.find(instance);
    return it != m_refusedChildren.end() && it->second == file;
}

// Collects the tags to drop with a work list, then erases them, and answers each once in ascending
// order. Take a root R with component C, both shown from the part, and an occurrence O of another
// part's object seen through C. The list starts as R, C; C adds O; R then adds C again, which is
// skipped.
std::vector<tag_t> assemblyIndexC::partClosed(const sessionC& /*session*/, tag_t part) {
    // Shown from the part: its root and component assembly, the components whose instance is
    // one of its records and the occurrences of its objects. Below those: the components whose
    // parent went and the occurrences seen through a component that went.
    std::set<tag_t> gone;
    std::vector<tag_t> pending;
    if (auto shown = m_shownFrom.find(part); shown != m_shownFrom.end()) {
        pending = std::move(shown->second);
        m_shownFrom.erase(shown);
    }
    while (!pending.empty()) {
        const tag_t tag = pending.back();
        pending.pop_back();
        // The lists in m_shownFrom and m_below are not pruned when a tag goes by another route, so
        // they can name tags erased by an earlier close.
        if (m_objects.count(tag) == 0 || !gone.insert(tag).second) {
            continue;
        }
        if (auto below = m_below.find(tag); below != m_below.end()) {
            pending.insert(pending.end(), below->second.begin(), below->second.end());
            m_below.erase(below);
        }
    }
    // Erasing the lookup entry as well makes a later request for the same key create a new tag
    // instead of returning the dead one.
    for (tag_t tag : gone) {
        const derivedObjectC& object = m_objects.at(tag);
        switch (object.kind) {
        case derivedObjectC::kindE::Root:
            m_roots.erase(object.part);
            break;
        case derivedObjectC::kindE::ComponentAssembly:
            m_assemblies.erase(object.part);
            break;
        case derivedObjectC::kindE::Component:
            m_components.erase({object.parent, object.instance});
            break;
        case derivedObjectC::kindE::ObjectOccurrence:
            m_occurrences.erase({object.partOccurrence, object.prototype});
            break;
        }
        // Must follow the switch, whose keys are read through a reference into this entry.
        m_objects.erase(tag);
    }
    return std::vector<tag_t>(gone.begin(), gone.end());
}

void assemblyIndexC::partOpened(sessionC& session, tag_t part,
                                std::vector<loadProblemC>& problems) {
    // Comes before the children are loaded, since loadChild() opens the stored path as it stands
    // and levelShown() compares it with a part's full path. For /a/top.prt the child sub/x.prt
    // becomes /a/sub/x.prt.
    resolveInstanceFiles(session, part);
    recordedReferencesFromFile(session, part);
    loadChildren(session, part, problems);
}

void assemblyIndexC::partSaving(const sessionC& session, tag_t part, const std::string& path,
                                partStateC& written) const {
    // Edits only the content being written. Saving to /b/top.prt turns the child /a/sub/x.prt into
    // ../a/sub/x.prt; a path with no relative form stays as it is.
    relativeInstanceFiles(path, written);
    recordedReferencesToFile(session, part, written);
}

} // namespace nxstandin
