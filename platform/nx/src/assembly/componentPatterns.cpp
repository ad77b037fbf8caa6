// Component patterns and clearance datasets.
#include "assembly/componentPatterns.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/internal/partObjects.h"
#include "geom/bodyDataC.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/patternFeature.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <set>

namespace nxstandin {

namespace {

// A move of a feature pattern as a placement: gp_Trsf takes p to R p + t, a placement to
// origin + M^T p with M's rows the axes.
placementC placementOfMove(const gp_Trsf& move) {
    placementC out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out.matrix[static_cast<size_t>(r * 3 + c)] = move.Value(c + 1, r + 1);
        }
    }
    const gp_XYZ& t = move.TranslationPart();
    out.origin = {t.X(), t.Y(), t.Z()};
    return out;
}

const featureDataC* featureAt(const partStateC& state, uint32_t id) {
    const objectRecordC* record = state.find(id);
    return record ? record->as<featureDataC>() : nullptr;
}

// The live feature pattern (pattern feature or instance set) behind a feature: the first one up
// its chain of containers (a copy's instance, the instance's pattern), else an unsuppressed
// one whose bases hold it; 0 when none.
uint32_t patternOfFeature(const partStateC& state, uint32_t feature) {
    for (uint32_t id = feature; id != 0;) {
        const featureDataC* data = featureAt(state, id);
        if (!data) {
            break;
        }
        if (data->param("patternType")) {
            return id;
        }
        id = containerOf(*data);
    }
    for (const objectRecordC* record : orderedFeatures(state)) {
        const featureDataC& data = featureData(record);
        const std::vector<uint32_t>& bases = data.ids("bases");
        if (!data.suppressed && data.param("patternType") &&
            std::find(bases.begin(), bases.end(), feature) != bases.end()) {
            return record->localId;
        }
    }
    return 0;
}

// The places of a pattern whose member is suppressed (they show no copy).
std::set<std::pair<int, int>> suppressedPlaces(const partStateC& state,
                                               const featureDataC& pattern) {
    std::set<std::pair<int, int>> places;
    for (uint32_t id : pattern.owned) {
        const featureDataC* member = featureAt(state, id);
        if (member && member->suppressed && member->param("x") && member->param("y")) {
            places.emplace(static_cast<int>(member->param("x")->integer),
                           static_cast<int>(member->param("y")->integer));
        }
    }
    return places;
}

// The moves, in the assembly's coordinates, from the base instance (row, column) of the feature
// pattern behind the referenced object (a pattern feature or instance set, or a face, edge or
// feature it made, seen through an occurrence or in the assembly itself) to each of its other
// shown instances; none for an object of no pattern. A base instance the pattern lacks throws
// NX_ERR_INVALID_ARGUMENT.
std::vector<placementC> patternMovesOf(sessionC& session, tag_t referenced, int baseRow,
                                       int baseColumn) {
    tag_t prototype = prototypeOf(session, referenced);
    const objectRecordC& record = session.object(prototype);
    tag_t feature = record.as<featureDataC>() ? prototype : featureOfObject(session, prototype);
    if (feature == NULL_TAG) {
        return {};
    }
    tag_t part = session.tagEntry(feature)->part;
    const partStateC& state = *session.part(part).state;
    uint32_t id = patternOfFeature(state, session.tagEntry(feature)->localId);
    if (id == 0) {
        return {};
    }
    const featureDataC& pattern = featureData(state.find(id));
    workingBodiesT none;
    featureBuildC probe(session, part, id, pattern, none);
    std::vector<patternPlaceC> places = patternPlaces(probe, true);
    std::set<std::pair<int, int>> hidden = suppressedPlaces(state, pattern);
    auto base = std::find_if(places.begin(), places.end(), [&](const patternPlaceC& place) {
        return place.x == baseRow && place.y == baseColumn;
    });
    if (base == places.end()) {
        fail(NX_ERR_INVALID_ARGUMENT, "the referenced pattern has no instance (" +
                                          std::to_string(baseRow) + ", " +
                                          std::to_string(baseColumn) + ")");
    }
    // A move m of the pattern's part, seen through the occurrence's placement s, is s m s^-1;
    // its distances are the pattern part's, taken into the assembly's unit.
    const scaledPlacementC placed = placementInAssemblyUnits(session, referenced);
    const placementC& seen = placed.placement;
    auto inAssemblyUnits = [&](const placementC& move) {
        return placementC{move.matrix, scale(move.origin, placed.unitFactor)};
    };
    placementC fromBase =
        compose(inverse(inAssemblyUnits(placementOfMove(base->move))), inverse(seen));
    std::vector<placementC> moves;
    for (const patternPlaceC& place : places) {
        if (&place != &*base && !hidden.count({place.x, place.y})) {
            moves.push_back(
                compose(seen, compose(inAssemblyUnits(placementOfMove(place.move)), fromBase)));
        }
    }
    return moves;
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
    // Each member is a component of the base's file, reference set, name and layer.
    newComponentC like;
    like.file = instanceData(session, instanceOfComponent(session, base)).file;
    like.refset = instanceData(session, instanceOfComponent(session, base)).refset;
    like.name = session.object(base).name;
    like.layer = session.object(base).layer;
    const placementC at = absolutePlacement(session, base);
    for (const placementC& move : patternMovesOf(session, referenced, baseRow, baseColumn)) {
        newComponentC member = like;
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
            // Just made: read as it is (asking it anew would walk the tree up again).
            const derivedObjectC* shown = assemblyIndex(session).find(occurrence);
            if (shown && session.object(shown->prototype).as<bodyDataC>()) {
                bodies.push_back(occurrence);
            }
        }
    }
    return bodies;
}

} // namespace nxstandin
