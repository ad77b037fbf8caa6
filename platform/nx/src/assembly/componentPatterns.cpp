// Component patterns and clearance datasets.
#include "assembly/componentPatterns.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/internal/partObjects.h"
#include "geom/bodyDataC.h"
#include "geom/geomObjects.h"
#include "session/nxErrorC.h"

#include <algorithm>

namespace nxstandin {

namespace {

// The moves from the base instance of a feature pattern to each of its other instances. The
// geometry layer has no feature patterns yet, so no object answers any.
std::vector<placementC> patternMovesOf(const sessionC& session, tag_t referenced, int baseRow,
                                       int baseColumn) {
    (void)session;
    (void)referenced;
    (void)baseRow;
    (void)baseColumn;
    return {};
}

} // namespace

tag_t createComponentPattern(sessionC& session, tag_t part, tag_t base, tag_t referenced,
                             int baseRow, int baseColumn) {
    if (!isComponent(session, base) || treePartOf(session, base) != part) {
        fail(NX_ERR_INVALID_ARGUMENT, "the base is not a component of the assembly");
    }
    if (referenced == NULL_TAG || session.status(referenced) != UF_OBJ_ALIVE) {
        fail(NX_ERR_INVALID_ARGUMENT, "the referenced pattern does not exist");
    }
    auto pattern = std::make_shared<componentPatternDataC>();
    pattern->base = session.tagEntry(instanceOfComponent(session, base))->localId;
    pattern->referenced = pathOf(session, part, referenced);
    pattern->baseRow = baseRow;
    pattern->baseColumn = baseColumn;
    const instanceDataC& instance = instanceData(session, instanceOfComponent(session, base));
    placementC at = absolutePlacement(session, base);
    for (const placementC& move : patternMovesOf(session, referenced, baseRow, baseColumn)) {
        newComponentC member;
        member.file = instance.file;
        member.refset = instance.refset;
        member.name = session.object(base).name;
        member.placement = compose(move, at);
        std::vector<loadProblemC> problems;
        tag_t made = addComponent(session, part, member, problems);
        pattern->members.push_back(session.tagEntry(instanceOfComponent(session, made))->localId);
    }
    objectRecordC record;
    record.type = UF_no_c_type;
    record.payload = std::move(pattern);
    return session.addObject(part, std::move(record));
}

const componentPatternDataC& componentPatternData(const sessionC& session, tag_t pattern) {
    return payloadOf<componentPatternDataC>(session, pattern, "a component pattern");
}

std::vector<tag_t> patternMembers(const sessionC& session, tag_t pattern) {
    tag_t part = session.owningPart(pattern);
    const assemblyIndexC& index = assemblyIndex(session);
    std::vector<tag_t> members;
    for (tag_t instance :
         liveTagsOf(session, part, componentPatternData(session, pattern).members)) {
        members.push_back(index.componentOf(session, index.rootOf(session, part), instance));
    }
    return members;
}

std::vector<tag_t> componentPatternsOf(const sessionC& session, tag_t part) {
    return objectsOfKind<componentPatternDataC>(session, part);
}

std::vector<tag_t> patternsOfComponent(const sessionC& session, tag_t component) {
    std::vector<tag_t> found;
    tag_t instance = instanceOfComponent(session, component);
    if (instance == NULL_TAG) {
        return found;
    }
    const tagEntryC* entry = session.tagEntry(instance);
    for (tag_t pattern : componentPatternsOf(session, entry->part)) {
        const componentPatternDataC& data = componentPatternData(session, pattern);
        if (data.base == entry->localId || std::find(data.members.begin(), data.members.end(),
                                                     entry->localId) != data.members.end()) {
            found.push_back(pattern);
        }
    }
    return found;
}

void dropFromComponentPatterns(sessionC& session, tag_t instance) {
    const tagEntryC* entry = session.tagEntry(instance);
    uint32_t id = entry->localId;
    for (tag_t pattern : componentPatternsOf(session, entry->part)) {
        const componentPatternDataC& data = componentPatternData(session, pattern);
        if (std::find(data.members.begin(), data.members.end(), id) == data.members.end()) {
            continue;
        }
        changePayload<componentPatternDataC>(
            session, pattern, "a component pattern",
            [&](componentPatternDataC& changed) { std::erase(changed.members, id); });
    }
}

tag_t createDataset(sessionC& session, tag_t part, const std::string& name) {
    checkObjectName(name);
    objectRecordC record;
    record.type = UF_stand_in_dataset_type;
    record.name = name;
    record.payload = std::make_shared<datasetDataC>();
    return session.addObject(part, std::move(record));
}

tag_t findDataset(const sessionC& session, tag_t part, const std::string& name) {
    return findObjectOfKind<datasetDataC>(session, part, name);
}

std::vector<tag_t> datasetBodies(const sessionC& session, tag_t dataset) {
    payloadOf<datasetDataC>(session, dataset, "a clearance dataset");
    tag_t part = session.owningPart(dataset);
    std::vector<tag_t> bodies = objectsOfKind<bodyDataC>(session, part);
    for (tag_t component : componentsOfTree(session, part)) {
        for (tag_t occurrence : occurrencesShownBy(session, component)) {
            if (session.object(occurrence).as<bodyDataC>()) {
                bodies.push_back(occurrence);
            }
        }
    }
    return bodies;
}

} // namespace nxstandin
