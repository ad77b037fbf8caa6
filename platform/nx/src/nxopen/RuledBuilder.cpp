// Ruled and boolean builders: the ruled feature's two sections (made by the builder), and the
// boolean of a target body with the tool bodies a collector selects.
#include "NXOpen/Features/RuledBuilder.h"
#include "NXOpen/Body.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/selectionRules.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

// Turns builder settings into features: each Build fills a featureDataC with parameters, derives
// the parent features from the rules and bodies it uses, and commits the result to the part.
// RuledBuilder makes its own rule sets through newSection when constructed and removes them in
// Release. BooleanBuilder makes none and reads the target and collector it was given.
NXOpen::Section* newSection(tag_t part) {
    sessionC& session = sessionC::instance();
    return proxyAs<NXOpen::Section>(session, makeRuleSet(session, part, false, 0, 0));
}

} // namespace

namespace NXOpen {
namespace Features {

// The sections become objects of the part as soon as the builder exists, even if Build is never
// called, so Release has to follow to remove them.
RuledBuilder::RuledBuilder(tag_t part)
    : FeatureBuilder(part), m_first(newSection(part)), m_second(newSection(part)),
      m_alignment(newSection(part)) {}

tag_t RuledBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    const ruleSetDataC& first = sectionOf(session, m_first);
    const ruleSetDataC& second = sectionOf(session, m_second);
    featureDataC feature;
    feature.type = "RULED";
    feature.params["section1"] = paramC::ofRules(first.rules);
    feature.params["section2"] = paramC::ofRules(second.rules);
    std::vector<uint32_t> targets;
    // Must run before parentFeatures: the target list starts empty, and whatever bodies putBoolean
    // adds to it have to count as parents too.
    putBoolean(session, part, m_boolean, feature.params, targets);
    // The rules are joined in a copy because first refers to the section's own data, which must
    // stay as it is. Parents are then derived from both sections together.
    std::vector<ruleC> rules = first.rules;
    rules.insert(rules.end(), second.rules.begin(), second.rules.end());
    feature.parents = parentFeatures(*session.part(part).state, rules, targets);
    return commitFeature(session, part, feature);
}

void RuledBuilder::Release() {
    sessionC& session = sessionC::instance();
    releaseObject(session, m_first);
    releaseObject(session, m_second);
    releaseObject(session, m_alignment.AlignCurve());
}

tag_t BooleanBuilder::Build() {
    // Indexed directly by the operation, so the enumerators from Unite to Intersect must keep
    // matching positions 1 to 3. The range check below keeps the null entry from being used as a
    // type name.
    static const char* const kTypes[] = {nullptr, "UNITE", "SUBTRACT", "INTERSECT"};
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    if (m_operation < GeometricUtilities::BooleanOperation::BooleanTypeUnite ||
        m_operation > GeometricUtilities::BooleanOperation::BooleanTypeIntersect) {
        fail(NX_ERR_FEATURE_PARAMETER, "boolean operation " + std::to_string(m_operation));
    }
    const partStateC& state = *session.part(part).state;
    uint32_t target = localIdIn(session, part, tagOf(m_target, "target"), "the target body");
    // The payload is not used; the call checks that the target really is a body before the feature
    // is built.
    payloadOf<bodyDataC>(session, m_target->Tag(), "a body");
    std::vector<uint32_t> tools;
    // The collector's rules may select other topology than bodies, so ids whose record holds no
    // body are dropped silently. An empty tool list is not refused here.
    for (uint32_t id : selectTopology(state, collectorOf(session, m_tools).rules)) {
        const objectRecordC* record = state.find(id);
        if (record && record->as<bodyDataC>()) {
            tools.push_back(id);
        }
    }
    featureDataC feature;
    feature.type = kTypes[m_operation];
    feature.params["boolean"] = paramC::ofInteger(m_operation);
    feature.params["targets"] = paramC::ofIds({target});
    feature.params["tools"] = paramC::ofIds(tools);
    // Target and tools both count as inputs: with tools 5 and 6 and target 2, parents are looked
    // up for 5, 6 and 2.
    std::vector<uint32_t> bodies = tools;
    bodies.push_back(target);
    feature.parents = parentFeatures(state, {}, bodies);
    return commitFeature(session, part, feature);
}

} // namespace Features
} // namespace NXOpen
