// Assembly trees: part occurrences, their instances and placements, reference sets, object
// occurrences, and paths that name objects of a tree in the part file.
#include "assembly/assemblyTree.h"

#include "assembly/internal/partObjects.h"
#include "geom/geomObjects.h"
#include "geom/geomPayloads.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <set>

namespace nxstandin {

namespace {

const derivedObjectC* liveDerived(const sessionC& session, tag_t tag) {
    const derivedObjectC* object = assemblyIndex(session).find(tag);
    if (!object || session.status(tag) != UF_OBJ_ALIVE) {
        return nullptr;
    }
    return object;
}

bool isPartOccurrenceKind(const derivedObjectC& object) {
    return object.kind == derivedObjectC::kindE::Root ||
           object.kind == derivedObjectC::kindE::Component;
}

// The object of a part (not an occurrence, not the part itself).
bool isRecordOf(const sessionC& session, tag_t object, tag_t part) {
    const tagEntryC* entry = session.tagEntry(object);
    return entry && entry->kind == tagEntryC::kindE::PartObject && entry->part == part &&
           session.status(object) == UF_OBJ_ALIVE;
}

// Every component below the root occurrence of rootPart, parents before children, however deep:
// a walk with a stack of its own (a tree thousands of levels deep must not exhaust the thread's
// stack). A part already on the way down is listed but not entered (an assembly that contains
// itself). Each component is made from its parent and instance and its part read from the
// instance: below a live root they are live, and asking each up the whole tree again would cost
// the depth at every component.
void collectTree(const sessionC& session, tag_t root, tag_t rootPart,
                 std::set<tag_t>& partsOnTheWay, std::vector<tag_t>& out) {
    struct levelS {
        tag_t occurrence = NULL_TAG;
        std::vector<tag_t> instances; // of the part the occurrence shows
        size_t next = 0;
        tag_t part = NULL_TAG; // the part entered for this level (taken off when it ends)
    };
    const assemblyIndexC& index = assemblyIndex(session);
    std::vector<levelS> stack;
    stack.push_back({root, instancesOf(session, rootPart), 0, NULL_TAG});
    while (!stack.empty()) {
        levelS& level = stack.back();
        if (level.next == level.instances.size()) {
            partsOnTheWay.erase(level.part);
            stack.pop_back();
            continue;
        }
        const tag_t instance = level.instances[level.next++];
        const tag_t child = index.componentOf(session, level.occurrence, instance);
        out.push_back(child);
        const tag_t part = childPartOf(session, instance);
        if (part == NULL_TAG || !partsOnTheWay.insert(part).second) {
            continue; // unloaded, or a part that contains itself
        }
        stack.push_back({child, instancesOf(session, part), 0, part});
    }
}

} // namespace

bool isPartOccurrence(const sessionC& session, tag_t tag) {
    const derivedObjectC* object = liveDerived(session, tag);
    return object && isPartOccurrenceKind(*object);
}

bool isComponent(const sessionC& session, tag_t tag) {
    const derivedObjectC* object = liveDerived(session, tag);
    return object && object->kind == derivedObjectC::kindE::Component;
}

const derivedObjectC& partOccurrenceOf(const sessionC& session, tag_t tag) {
    const derivedObjectC* object = assemblyIndex(session).find(tag);
    if (!object || !isPartOccurrenceKind(*object)) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is not a component");
    }
    if (session.status(tag) != UF_OBJ_ALIVE) {
        fail(NX_ERR_OBJECT_DEAD, "component " + std::to_string(tag));
    }
    return *object;
}

std::vector<tag_t> instancesOf(const sessionC& session, tag_t part) {
    return objectsOfKind<instanceDataC>(session, part);
}

const instanceDataC& instanceData(const sessionC& session, tag_t instance) {
    return payloadOf<instanceDataC>(session, instance, "an instance");
}

tag_t childPartOf(const sessionC& session, tag_t instance) {
    const std::string& file = instanceData(session, instance).file;
    if (assemblyIndex(session).isRefusedChild(instance, file)) {
        return NULL_TAG;
    }
    return session.partAtPath(file);
}

bool treeContainsPart(const sessionC& session, tag_t tree, tag_t part) {
    // A walk over the parts the instances load, each part entered once: the same answer as
    // asking every component of the tree for its part, without a walk up at each of them.
    if (tree == part) {
        return true;
    }
    std::set<tag_t> entered{tree};
    std::vector<tag_t> toEnter{tree};
    while (!toEnter.empty()) {
        const tag_t at = toEnter.back();
        toEnter.pop_back();
        for (tag_t instance : instancesOf(session, at)) {
            const tag_t child = childPartOf(session, instance);
            if (child == part) {
                return true;
            }
            if (child != NULL_TAG && entered.insert(child).second) {
                toEnter.push_back(child);
            }
        }
    }
    return false;
}

tag_t prototypePartOf(const sessionC& session, tag_t partOccurrence) {
    const derivedObjectC& occurrence = partOccurrenceOf(session, partOccurrence);
    if (occurrence.kind == derivedObjectC::kindE::Root) {
        return occurrence.part;
    }
    return childPartOf(session, occurrence.instance);
}

tag_t instanceOfComponent(const sessionC& session, tag_t component) {
    return partOccurrenceOf(session, component).instance;
}

tag_t parentOf(const sessionC& session, tag_t partOccurrence) {
    return partOccurrenceOf(session, partOccurrence).parent;
}

tag_t treePartOf(const sessionC& session, tag_t partOccurrence) {
    tag_t at = partOccurrence;
    while (const derivedObjectC* object = assemblyIndex(session).find(at)) {
        if (object->kind == derivedObjectC::kindE::Root) {
            return object->part;
        }
        at = object->parent;
    }
    fail(NX_ERR_INTERNAL, "component " + std::to_string(partOccurrence) + " has no root");
}

tag_t rootOccurrenceOf(const sessionC& session, tag_t part) {
    session.part(part);
    return instancesOf(session, part).empty() ? NULL_TAG
                                              : assemblyIndex(session).rootOf(session, part);
}

std::vector<tag_t> childrenOf(const sessionC& session, tag_t partOccurrence) {
    tag_t part = prototypePartOf(session, partOccurrence);
    std::vector<tag_t> children;
    if (part == NULL_TAG) {
        return children;
    }
    for (tag_t instance : instancesOf(session, part)) {
        children.push_back(assemblyIndex(session).componentOf(session, partOccurrence, instance));
    }
    return children;
}

std::vector<tag_t> componentsOfTree(const sessionC& session, tag_t part) {
    std::vector<tag_t> out;
    tag_t root = rootOccurrenceOf(session, part);
    if (root == NULL_TAG) {
        return out;
    }
    std::set<tag_t> partsOnTheWay{part};
    collectTree(session, root, part, partsOnTheWay, out);
    return out;
}

placementC absolutePlacement(const sessionC& session, tag_t partOccurrence) {
    partOccurrenceOf(session, partOccurrence);
    return placementInAssemblyUnits(session, partOccurrence).placement;
}

placementC placementOfObject(const sessionC& session, tag_t object) {
    return placementInAssemblyUnits(session, object).placement;
}

namespace {

// Whether a live part occurrence or one of its ancestors is suppressed. The ancestors of a live
// component are live: the walk up reads them as they are (asking each again would cost the
// depth at every level).
bool suppressedUpFrom(const sessionC& session, const derivedObjectC& live) {
    const assemblyIndexC& index = assemblyIndex(session);
    for (const derivedObjectC* occurrence = &live;
         occurrence && occurrence->kind != derivedObjectC::kindE::Root;
         occurrence = index.find(occurrence->parent)) {
        if (instanceData(session, occurrence->instance).suppressed) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isSuppressedInTree(const sessionC& session, tag_t partOccurrence) {
    return suppressedUpFrom(session, partOccurrenceOf(session, partOccurrence));
}

bool refsetShows(const sessionC& session, tag_t part, const std::string& refset, tag_t object) {
    if (refset == kEmptyRefset || !isRecordOf(session, object, part)) {
        return false;
    }
    const objectRecordC& record = session.object(object);
    if (!isDisplayableType(record.type)) {
        return false;
    }
    const refsetDataC* set = nullptr;
    if (refset != kEntirePartRefset) {
        for (const auto& candidate : session.part(part).state->objects) {
            if (candidate->name == refset && candidate->as<refsetDataC>()) {
                set = candidate->as<refsetDataC>();
                break;
            }
        }
    }
    if (!set) {
        return true; // the entire part, also for a set the part no longer has
    }
    uint32_t id = session.tagEntry(object)->localId;
    if (const auto* topology = record.as<topologyDataC>()) {
        id = topology->body; // faces and edges show with their body
    }
    return std::find(set->members.begin(), set->members.end(), id) != set->members.end();
}

tag_t findOccurrence(const sessionC& session, tag_t partOccurrence, tag_t prototype) {
    // The part occurrence is asked once; its part, suppression and reference set are read from
    // what that answered.
    const derivedObjectC& occurrence = partOccurrenceOf(session, partOccurrence);
    const bool root = occurrence.kind == derivedObjectC::kindE::Root;
    const tag_t part = root ? occurrence.part : childPartOf(session, occurrence.instance);
    if (part == NULL_TAG || !isRecordOf(session, prototype, part)) {
        return NULL_TAG;
    }
    if (root) {
        return prototype; // a part's own objects are seen as they are
    }
    if (suppressedUpFrom(session, occurrence) ||
        !refsetShows(session, part, instanceData(session, occurrence.instance).refset, prototype)) {
        return NULL_TAG;
    }
    return assemblyIndex(session).occurrenceOf(session, partOccurrence, prototype);
}

std::vector<tag_t> occurrencesShownBy(const sessionC& session, tag_t partOccurrence) {
    // What findOccurrence asks of each object, asked of the component once: its part, whether
    // it is suppressed, its reference set.
    std::vector<tag_t> shown;
    const derivedObjectC& occurrence = partOccurrenceOf(session, partOccurrence);
    const bool root = occurrence.kind == derivedObjectC::kindE::Root;
    const tag_t part = root ? occurrence.part : childPartOf(session, occurrence.instance);
    if (part == NULL_TAG || (!root && suppressedUpFrom(session, occurrence))) {
        return shown;
    }
    static const std::string kRootShowsAll; // a root shows its part's objects as they are
    const std::string& refset =
        root ? kRootShowsAll : instanceData(session, occurrence.instance).refset;
    const assemblyIndexC& index = assemblyIndex(session);
    for (const auto& record : session.part(part).state->objects) {
        if (root) {
            if (isRecordOf(session, record->tag, part)) {
                shown.push_back(record->tag); // a part's own objects are seen as they are
            }
        } else if (refsetShows(session, part, refset, record->tag)) {
            shown.push_back(index.occurrenceOf(session, partOccurrence, record->tag));
        }
    }
    return shown;
}

tag_t prototypeOf(const sessionC& session, tag_t object) {
    const derivedObjectC* derived = liveDerived(session, object);
    if (!derived) {
        return object;
    }
    if (derived->kind == derivedObjectC::kindE::ObjectOccurrence) {
        return derived->prototype;
    }
    if (isPartOccurrenceKind(*derived)) {
        return prototypePartOf(session, object);
    }
    return object;
}

tag_t partOccurrenceOfObject(const sessionC& session, tag_t object) {
    const derivedObjectC* derived = liveDerived(session, object);
    return derived && derived->kind == derivedObjectC::kindE::ObjectOccurrence
               ? derived->partOccurrence
               : NULL_TAG;
}

std::vector<tag_t> componentsOfPart(const sessionC& session, tag_t parentPart, tag_t part) {
    std::vector<tag_t> trees;
    if (parentPart != NULL_TAG) {
        trees.push_back(parentPart);
    } else {
        for (const auto& [tag, slot] : session.parts) {
            trees.push_back(tag);
        }
    }
    std::vector<tag_t> found;
    for (tag_t tree : trees) {
        for (tag_t component : componentsOfTree(session, tree)) {
            if (prototypePartOf(session, component) == part) {
                found.push_back(component);
            }
        }
    }
    return found;
}

std::vector<tag_t> occurrencesOfObject(const sessionC& session, tag_t prototype) {
    std::vector<tag_t> found;
    tag_t part = session.owningPart(prototype);
    for (tag_t component : componentsOfPart(session, NULL_TAG, part)) {
        if (tag_t occurrence = findOccurrence(session, component, prototype)) {
            found.push_back(occurrence);
        }
    }
    return found;
}

occurrencePathC pathOf(const sessionC& session, tag_t part, tag_t object) {
    occurrencePathC path;
    tag_t partOccurrence = object;
    const derivedObjectC* derived = liveDerived(session, object);
    if (!derived) {
        if (!isRecordOf(session, object, part)) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "object " + std::to_string(object) + " is not in the assembly of the part");
        }
        path.object = session.tagEntry(object)->localId;
        return path;
    }
    if (derived->kind == derivedObjectC::kindE::ObjectOccurrence) {
        path.object = session.tagEntry(derived->prototype)->localId;
        partOccurrence = derived->partOccurrence;
    }
    for (tag_t at = partOccurrence; at != NULL_TAG;) {
        const derivedObjectC& occurrence = partOccurrenceOf(session, at);
        if (occurrence.kind == derivedObjectC::kindE::Root) {
            if (occurrence.part != part) {
                fail(NX_ERR_INVALID_ARGUMENT,
                     "object " + std::to_string(object) + " is in another assembly");
            }
            std::reverse(path.instances.begin(), path.instances.end());
            return path;
        }
        path.instances.push_back(session.tagEntry(occurrence.instance)->localId);
        at = occurrence.parent;
    }
    fail(NX_ERR_INVALID_ARGUMENT, "object " + std::to_string(object) + " has no root");
}

bool resolvePathParts(const sessionC& session, tag_t part, const occurrencePathC& path,
                      tag_t& partOccurrence, tag_t& object) {
    if (!session.isLoadedPart(part)) {
        return false;
    }
    const assemblyIndexC& index = assemblyIndex(session);
    tag_t at = index.rootOf(session, part);
    for (uint32_t id : path.instances) {
        tag_t prototype = prototypePartOf(session, at);
        tag_t instance = prototype ? tagOfLocal(session, prototype, id) : NULL_TAG;
        if (instance == NULL_TAG || !session.object(instance).as<instanceDataC>()) {
            return false;
        }
        at = index.componentOf(session, at, instance);
    }
    partOccurrence = at;
    object = NULL_TAG;
    if (path.object == 0) {
        return true;
    }
    tag_t prototype = prototypePartOf(session, at);
    object = prototype ? tagOfLocal(session, prototype, path.object) : NULL_TAG;
    return object != NULL_TAG;
}

tag_t resolvePath(const sessionC& session, tag_t part, const occurrencePathC& path) {
    tag_t partOccurrence = NULL_TAG;
    tag_t object = NULL_TAG;
    if (!resolvePathParts(session, part, path, partOccurrence, object)) {
        return NULL_TAG;
    }
    return object ? findOccurrence(session, partOccurrence, object) : partOccurrence;
}

} // namespace nxstandin
