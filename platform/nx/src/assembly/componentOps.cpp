// Component operations, the work occurrence and reference sets.
#include "assembly/componentOps.h"

#include "assembly/assemblyFiles.h"
#include "assembly/assemblyTree.h"
#include "assembly/componentPatterns.h"
#include "assembly/internal/partObjects.h"
#include "assembly/positioning.h"
#include "geom/geomObjects.h"
#include "partfile/partFileC.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <filesystem>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// The file of a new component: a loaded part of that name or path, else the absolute path.
std::string componentFile(const sessionC& session, const std::string& file) {
    if (file.empty()) {
        fail(NX_ERR_INVALID_PART_NAME, "empty file name");
    }
    if (tag_t loaded = session.findPart(file)) {
        return session.part(loaded).fullPath;
    }
    return fs::absolute(fs::path(partFileSystemName(file))).lexically_normal().string();
}

template <class F> void changeInstance(sessionC& session, tag_t component, F&& change) {
    tag_t instance = instanceOfComponent(session, component);
    if (instance == NULL_TAG) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "the root component has no instance");
    }
    changePayload<instanceDataC>(session, instance, "an instance", change);
}

bool isReservedRefsetName(const std::string& name) {
    return name == kEntirePartRefset || name == kEmptyRefset;
}

std::vector<uint32_t> memberIds(const sessionC& session, tag_t part,
                                const std::vector<tag_t>& members) {
    std::vector<uint32_t> ids;
    for (tag_t member : members) {
        ids.push_back(localIdIn(session, part, member, "a reference set member"));
    }
    return ids;
}

} // namespace

tag_t addComponent(sessionC& session, tag_t part, const newComponentC& component,
                   std::vector<loadProblemC>& problems) {
    partSlotC& slot = session.part(part);
    std::string file = componentFile(session, component.file);
    if (file == slot.fullPath) {
        fail(NX_ERR_ASSEMBLY_CYCLE, file);
    }
    if (component.layer != -1) {
        checkLayerNumber(component.layer);
    }
    if (!isOrthonormal(component.placement.matrix, 1e-6)) {
        fail(NX_ERR_MATRIX_NOT_ORTHONORMAL, "component orientation");
    }
    auto instance = std::make_shared<instanceDataC>();
    instance->file = file;
    instance->placement = component.placement;
    objectRecordC record;
    record.type = UF_stand_in_instance_type;
    record.name = component.name.empty() ? fs::path(file).stem().string() : component.name;
    checkObjectName(record.name);
    record.layer = component.layer == -1 ? 0 : component.layer;
    record.payload = instance;
    tag_t instanceTag = session.addObject(part, std::move(record));
    tag_t child = loadChild(session, instanceTag, problems);
    if (child != NULL_TAG && treeContainsPart(session, child, part)) {
        session.deleteObject(instanceTag);
        fail(NX_ERR_ASSEMBLY_CYCLE, file);
    }
    if (component.layer == -1 && child != NULL_TAG) {
        // The child's original layer: the one its own objects are made on.
        int original = session.part(child).state->layers.workLayer;
        session.editPart(part).edit(session.tagEntry(instanceTag)->localId)->layer = original;
    }
    std::string refset = component.refset;
    if (refset.empty()) {
        bool hasModel = child != NULL_TAG && findReferenceSet(session, child, "MODEL") != NULL_TAG;
        refset = hasModel ? "MODEL" : kEntirePartRefset;
    }
    changePayload<instanceDataC>(session, instanceTag, "an instance",
                                 [&](instanceDataC& data) { data.refset = refset; });
    const assemblyIndexC& index = assemblyIndex(session);
    return index.componentOf(session, index.rootOf(session, part), instanceTag);
}

void placeComponent(sessionC& session, tag_t component, const placementC& absolute) {
    tag_t parent = parentOf(session, component);
    if (parent == NULL_TAG) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "the root component cannot be moved");
    }
    placementC local = instancePlacementFor(session, component, absolute);
    changeInstance(session, component, [&](instanceDataC& data) { data.placement = local; });
}

void moveComponent(sessionC& session, tag_t component, const placementC& move) {
    if (!isOrthonormal(move.matrix, 1e-6)) {
        fail(NX_ERR_MATRIX_NOT_ORTHONORMAL, "component rotation");
    }
    placeComponent(session, component, compose(move, absolutePlacement(session, component)));
}

void removeComponent(sessionC& session, tag_t component) {
    tag_t instance = instanceOfComponent(session, component);
    if (instance == NULL_TAG) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "the root component cannot be removed");
    }
    tag_t tree = treePartOf(session, component);
    deleteConstraintsOf(session, tree, component);
    dropFromComponentPatterns(session, instance);
    session.deleteObject(instance);
}

void setSuppressed(sessionC& session, tag_t component, bool suppressed) {
    changeInstance(session, component, [&](instanceDataC& data) { data.suppressed = suppressed; });
}

void establishPositionOverride(sessionC& session, tag_t component) {
    changeInstance(session, component, [](instanceDataC& data) { data.positionOverride = true; });
}

void replaceComponentPart(sessionC& session, tag_t component, const std::string& file) {
    std::string path = componentFile(session, file);
    std::error_code error;
    if (!session.findPart(path) && !fs::exists(path, error)) {
        fail(NX_ERR_FILE_NOT_FOUND, path);
    }
    std::string before = instanceData(session, instanceOfComponent(session, component)).file;
    changeInstance(session, component, [&](instanceDataC& data) { data.file = path; });
    std::vector<loadProblemC> problems;
    tag_t child = loadChild(session, instanceOfComponent(session, component), problems);
    tag_t tree = treePartOf(session, component);
    if (child == NULL_TAG || treeContainsPart(session, child, tree)) {
        changeInstance(session, component, [&](instanceDataC& data) { data.file = before; });
        fail(child == NULL_TAG ? problems.front().status : NX_ERR_ASSEMBLY_CYCLE, path);
    }
}

void replaceReferenceSet(sessionC& session, tag_t component, const std::string& name) {
    tag_t part = prototypePartOf(session, component);
    bool known = isReservedRefsetName(name) ||
                 (part != NULL_TAG && findReferenceSet(session, part, name) != NULL_TAG);
    if (!known) {
        fail(NX_ERR_REFSET_NOT_FOUND, "'" + name + "'");
    }
    changeInstance(session, component, [&](instanceDataC& data) { data.refset = name; });
}

std::string referenceSetOf(const sessionC& session, tag_t component) {
    tag_t instance = instanceOfComponent(session, component);
    return instance == NULL_TAG ? kEntirePartRefset : instanceData(session, instance).refset;
}

std::string componentJournalIdentifier(const sessionC& session, tag_t component) {
    const std::string& name = session.object(component).name;
    int count = 0;
    for (tag_t other : componentsOfTree(session, treePartOf(session, component))) {
        count += session.object(other).name == name;
        if (other == component) {
            break;
        }
    }
    return "COMPONENT " + name + " " + std::to_string(count);
}

void closePartTree(sessionC& session, tag_t part, bool wholeTree, bool closeModified) {
    std::vector<tag_t> closing{part};
    for (tag_t component : wholeTree ? componentsOfTree(session, part) : std::vector<tag_t>{}) {
        tag_t child = prototypePartOf(session, component);
        if (child != NULL_TAG &&
            std::find(closing.begin(), closing.end(), child) == closing.end()) {
            closing.push_back(child);
        }
    }
    for (tag_t tag : closing) {
        const partSlotC& slot = session.part(tag);
        if (slot.state->modified && !closeModified) {
            fail(NX_ERR_PART_MODIFIED, slot.fullPath);
        }
    }
    for (tag_t tag : closing) {
        session.closePart(tag);
    }
}

std::vector<std::pair<tag_t, int>> saveComponentParts(sessionC& session, tag_t part) {
    std::vector<tag_t> saved;
    std::vector<std::pair<tag_t, int>> failures;
    for (tag_t component : componentsOfTree(session, part)) {
        tag_t child = prototypePartOf(session, component);
        if (child == NULL_TAG || child == part ||
            std::find(saved.begin(), saved.end(), child) != saved.end()) {
            continue;
        }
        saved.push_back(child);
        const partSlotC& slot = session.part(child);
        if (!slot.state->modified || slot.readOnly) {
            continue;
        }
        try {
            session.savePart(child, std::nullopt, UF_save_component_reason);
        } catch (const nxErrorC& error) {
            failures.emplace_back(child, error.code());
        }
    }
    return failures;
}

// ---- work occurrence ----

void setWorkOccurrence(sessionC& session, tag_t occurrence) {
    if (occurrence == NULL_TAG) {
        session.setWorkPart(session.displayPart);
        return;
    }
    if (!isPartOccurrence(session, occurrence)) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(occurrence) + " is no component");
    }
    tag_t part = prototypePartOf(session, occurrence);
    if (part == NULL_TAG) {
        fail(NX_ERR_COMPONENT_NOT_LOADED, "component " + std::to_string(occurrence));
    }
    session.setWorkPart(part);
    session.workOccurrence = isComponent(session, occurrence) ? occurrence : NULL_TAG;
}

void setWorkPartInContext(sessionC& session, tag_t part) {
    session.setWorkPart(part);
    if (session.displayPart == NULL_TAG || part == session.displayPart) {
        return;
    }
    std::vector<tag_t> occurrences = componentsOfPart(session, session.displayPart, part);
    session.workOccurrence = occurrences.empty() ? NULL_TAG : occurrences.front();
}

tag_t workOccurrence(const sessionC& session) {
    tag_t occurrence = session.workOccurrence;
    return occurrence != NULL_TAG && isComponent(session, occurrence) ? occurrence : NULL_TAG;
}

tag_t occurrenceInWorkOccurrence(const sessionC& session, tag_t object) {
    tag_t work = workOccurrence(session);
    if (work == NULL_TAG) {
        return object;
    }
    // The object's path in the work part's own tree, followed from the work occurrence.
    occurrencePathC path = pathOf(session, prototypePartOf(session, work), object);
    const assemblyIndexC& index = assemblyIndex(session);
    tag_t at = work;
    for (uint32_t id : path.instances) {
        tag_t instance = tagOfLocal(session, prototypePartOf(session, at), id);
        at = index.componentOf(session, at, instance);
    }
    if (path.object == 0) {
        return at;
    }
    return findOccurrence(session, at,
                          tagOfLocal(session, prototypePartOf(session, at), path.object));
}

// ---- reference sets ----

tag_t createReferenceSet(sessionC& session, tag_t part, const std::string& name,
                         const vec3T& origin, const mat3T& matrix,
                         const std::vector<tag_t>& members) {
    session.part(part);
    if (!name.empty() && (isReservedRefsetName(name) || findReferenceSet(session, part, name))) {
        fail(NX_ERR_REFSET_EXISTS, "'" + name + "'");
    }
    checkObjectName(name);
    auto set = std::make_shared<refsetDataC>();
    set->origin = origin;
    set->matrix = matrix;
    set->members = memberIds(session, part, members);
    objectRecordC record;
    record.type = UF_reference_set_type;
    record.name = name;
    record.payload = std::move(set);
    return session.addObject(part, std::move(record));
}

void checkReferenceSetName(const sessionC& session, tag_t refset, const std::string& name) {
    referenceSetData(session, refset);
    tag_t other = findReferenceSet(session, session.owningPart(refset), name);
    if (isReservedRefsetName(name) || (other != NULL_TAG && other != refset)) {
        fail(NX_ERR_REFSET_EXISTS, "'" + name + "'");
    }
}

void addReferenceSetMembers(sessionC& session, tag_t refset, const std::vector<tag_t>& members) {
    std::vector<uint32_t> ids = memberIds(session, session.owningPart(refset), members);
    changePayload<refsetDataC>(session, refset, "a reference set", [&](refsetDataC& set) {
        for (uint32_t id : ids) {
            if (std::find(set.members.begin(), set.members.end(), id) == set.members.end()) {
                set.members.push_back(id);
            }
        }
    });
}

void removeReferenceSetMembers(sessionC& session, tag_t refset, const std::vector<tag_t>& members) {
    std::vector<uint32_t> ids = memberIds(session, session.owningPart(refset), members);
    changePayload<refsetDataC>(session, refset, "a reference set", [&](refsetDataC& set) {
        std::erase_if(set.members, [&](uint32_t id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        });
    });
}

std::vector<tag_t> referenceSetMembers(const sessionC& session, tag_t refset) {
    return liveTagsOf(session, session.owningPart(refset),
                      referenceSetData(session, refset).members);
}

const refsetDataC& referenceSetData(const sessionC& session, tag_t refset) {
    return payloadOf<refsetDataC>(session, refset, "a reference set");
}

tag_t findReferenceSet(const sessionC& session, tag_t part, const std::string& name) {
    return findObjectOfKind<refsetDataC>(session, part, name);
}

std::vector<tag_t> referenceSetsOf(const sessionC& session, tag_t part) {
    return objectsOfKind<refsetDataC>(session, part);
}

} // namespace nxstandin
