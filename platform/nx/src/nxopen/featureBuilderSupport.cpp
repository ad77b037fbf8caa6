// The helpers the feature builders share.
#include "nxopen/featureBuilderSupport.h"

#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/selectionRules.h"
#include "nxopen/proxies.h"

#include <algorithm>

namespace nxstandin {

const ruleSetDataC& sectionOf(const sessionC& session, const NXOpen::Section* section) {
    const ruleSetDataC& set =
        payloadOf<ruleSetDataC>(session, tagOf(section, "section"), "a section");
    if (set.rules.empty()) {
        fail(NX_ERR_SECTION_DEGENERATE, "the section holds no rule");
    }
    return set;
}

const ruleSetDataC& collectorOf(const sessionC& session, const NXOpen::ScCollector* collector) {
    const ruleSetDataC& set =
        payloadOf<ruleSetDataC>(session, tagOf(collector, "collector"), "a collector");
    if (set.rules.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the collector holds no rule");
    }
    return set;
}

const smartDataC& smartOf(const sessionC& session, const NXOpen::TaggedObject* object,
                          const char* what) {
    return payloadOf<smartDataC>(session, tagOf(object, what), what);
}

vec3T pointOf(const sessionC& session, const NXOpen::Point* point, const char* what) {
    const curveDataC& data = payloadOf<curveDataC>(session, tagOf(point, what), "a point");
    return data.start;
}

uint32_t expressionId(const sessionC& session, tag_t part, const NXOpen::Expression* expression) {
    return localIdIn(session, part, tagOf(expression, "expression"), "an expression");
}

void putExpression(const sessionC& session, tag_t part, featureDataC& feature, const char* key,
                   const NXOpen::Expression* expression) {
    uint32_t id = expressionId(session, part, expression);
    feature.params[key] = paramC::ofExpression(id);
    if (std::find(feature.owned.begin(), feature.owned.end(), id) == feature.owned.end()) {
        feature.owned.push_back(id);
    }
}

void putBoolean(const sessionC& session, tag_t part,
                const NXOpen::GeometricUtilities::BooleanOperation& boolean, featureParamsT& params,
                std::vector<uint32_t>& targets) {
    params["boolean"] = paramC::ofInteger(boolean.Type());
    if (boolean.Type() != NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeCreate) {
        for (const NXOpen::Body* body : boolean.GetTargetBodies()) {
            targets.push_back(localIdIn(session, part, tagOf(body, "target body"), "a target"));
        }
    }
    params["targets"] = paramC::ofIds(targets);
}

std::string edgeNamesOf(const partStateC& state, const std::vector<ruleC>& rules, uint32_t& body) {
    std::string names;
    body = 0;
    for (uint32_t id : selectTopology(state, rules)) {
        const objectRecordC* record = state.find(id);
        const auto* topology = record ? record->as<topologyDataC>() : nullptr;
        if (!topology || !topology->edge) {
            continue; // bodies and faces are no edges to work on
        }
        uint32_t owner = 0;
        std::string name = topologyNameOf(state, id, owner);
        if (body != 0 && owner != body) {
            fail(NX_ERR_FEATURE_PARAMETER, "the edges belong to more than one body");
        }
        body = owner;
        names += (names.empty() ? "" : "\n") + name;
    }
    if (names.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the rules select no edge");
    }
    return names;
}

void hideParents(sessionC& session, tag_t part, const std::vector<uint32_t>& parents) {
    partStateC& state = session.editPart(part);
    for (uint32_t parent : parents) {
        const featureDataC& data = featureData(state.find(parent));
        if (data.type == "SKETCH" && !data.internal) {
            auto hidden = std::make_shared<featureDataC>(data);
            hidden->internal = true;
            state.edit(parent)->payload = hidden;
        }
    }
}

void releaseExpressions(sessionC& session, tag_t part,
                        const std::vector<const NXOpen::Expression*>& expressions, tag_t feature) {
    if (!session.isLoadedPart(part)) {
        return;
    }
    std::vector<uint32_t> used;
    if (feature != NULL_TAG && session.status(feature) == UF_OBJ_ALIVE) {
        used = featureOf(session, feature).owned;
    }
    for (const NXOpen::Expression* expression : expressions) {
        if (!expression) {
            continue;
        }
        tag_t tag = expression->Tag();
        if (session.status(tag) != UF_OBJ_ALIVE) {
            continue;
        }
        uint32_t id = session.tagEntry(tag)->localId;
        if (std::find(used.begin(), used.end(), id) == used.end()) {
            session.deleteObject(tag);
        }
    }
}

void releaseObject(sessionC& session, const NXOpen::TaggedObject* set) {
    if (set && session.status(set->Tag()) == UF_OBJ_ALIVE) {
        session.deleteObject(set->Tag());
    }
}

} // namespace nxstandin
