// Sections, collectors and the selection rules that fill them.
#include "NXOpen/Body.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/geomObjects.h"
#include "geom/selectionRules.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace {

// Keeps sections and collectors as one kind of payload, ruleSetDataC, told apart by the flag
// makeRuleSet hands to its constructor. ScRuleFactory makes rules that hold session tags; rulesIn
// translates them into local ids when they are put into a section or collector.
// ScCollector::GetObjects runs the stored rules against the part at the time of the call. Changes
// go through changePayload, while calls that need just a check of the tag use ruleSetOf.
const ruleSetDataC& ruleSetOf(const sessionC& session, tag_t tag) {
    return payloadOf<ruleSetDataC>(session, tag, "a section or collector");
}

// The rule as the part keeps it: local ids of the part's objects.
ruleC ruleIn(const sessionC& session, tag_t part, const NXOpen::SelectionIntentRule& rule) {
    ruleC out;
    // The cast carries the number over unchanged, so ruleC::kindE and
    // SelectionIntentRule::RuleType must give the same number to the same kind. A new rule type
    // has to be added to both.
    out.kind = static_cast<ruleC::kindE>(rule.Type());
    for (tag_t object : rule.Objects()) {
        out.ids.push_back(localIdIn(session, part, object, "an object of a rule"));
    }
    // Kept apart from the first list because an edge-intersect rule must know which faces stand on
    // which side. The other factory methods below leave this list empty.
    for (tag_t object : rule.OtherObjects()) {
        out.otherIds.push_back(localIdIn(session, part, object, "an object of a rule"));
    }
    out.includeSheets = rule.IncludeSheets();
    return out;
}

// Builds the complete result before the caller touches its rule set, so a null rule anywhere in
// the list stops the call with nothing half applied. The order of the rules is kept, and an empty
// list gives an empty result.
std::vector<ruleC> rulesIn(const sessionC& session, tag_t part,
                           const std::vector<NXOpen::SelectionIntentRule*>& rules) {
    std::vector<ruleC> out;
    for (const NXOpen::SelectionIntentRule* rule : rules) {
        if (!rule) {
            fail(NX_ERR_INVALID_ARGUMENT, "a rule is null");
        }
        out.push_back(ruleIn(session, part, *rule));
    }
    return out;
}

} // namespace

// Makes the stored object behind a section or a collector and returns its tag; wrapping the tag in
// a proxy is left to the caller. The two tolerances follow each other as plain doubles, chaining
// first, so swapped arguments would compile unnoticed.
tag_t nxstandin::makeRuleSet(sessionC& session, tag_t part, bool collector, double chaining,
                             double distance) {
    auto data = std::make_shared<ruleSetDataC>(collector);
    data->chainingTolerance = chaining;
    data->distanceTolerance = distance;
    objectRecordC record;
    // Sections and collectors get this same type, so the type alone cannot identify them. The
    // payload does that, which is why the lookups here ask for a ruleSetDataC.
    record.type = UF_no_c_type;
    record.payload = data;
    return session.addObject(part, std::move(record));
}

namespace NXOpen {

void Section::AllowSelfIntersection(bool allow) {
    openCall("Section::AllowSelfIntersection", [&](sessionC& session) {
        changePayload<ruleSetDataC>(session, Tag(), "a section",
                                    [&](ruleSetDataC& set) { set.allowSelfIntersection = allow; });
    });
}

void Section::AddToSection(const std::vector<SelectionIntentRule*>& rules, NXObject* seed,
                           NXObject* startConnector, NXObject* endConnector,
                           const Point3d& helpPoint, Mode mode, bool chainWithinFeature) {
    (void)seed;
    (void)startConnector;
    (void)endConnector;
    (void)helpPoint;
    (void)mode;
    (void)chainWithinFeature;
    openCall("Section::AddToSection", [&](sessionC& session) {
        // The translation uses the part that owns this section, since the stored ids are local to
        // it. It runs before changePayload, so a failing rule leaves the section's list as it was.
        std::vector<ruleC> added = rulesIn(session, session.owningPart(Tag()), rules);
        changePayload<ruleSetDataC>(
            session, Tag(), "a section or collector", [&](ruleSetDataC& set) {
                // Appends to the rules already held, unlike ReplaceRules on a collector. Adding
                // one rule twice stores it twice: a section with 2 rules given 1 more holds 3.
                set.rules.insert(set.rules.end(), added.begin(), added.end());
            });
    });
}

void Section::SetDistanceTolerance(double tolerance) {
    openCall("Section::SetDistanceTolerance", [&](sessionC& session) {
        // The value is stored as given, without a range check. Zero is allowed and is also what
        // CreateSection without arguments starts from.
        changePayload<ruleSetDataC>(session, Tag(), "a section",
                                    [&](ruleSetDataC& set) { set.distanceTolerance = tolerance; });
    });
}

void Section::SetChainingTolerance(double tolerance) {
    openCall("Section::SetChainingTolerance", [&](sessionC& session) {
        changePayload<ruleSetDataC>(session, Tag(), "a section",
                                    [&](ruleSetDataC& set) { set.chainingTolerance = tolerance; });
    });
}

void Section::SetAllowedEntityTypes(AllowTypes types) {
    (void)types; // the rules decide what the section holds
    // The call is made for its check, so that a tag without a rule set is still refused; the
    // returned set is not used.
    openCall("Section::SetAllowedEntityTypes",
             [&](sessionC& session) { ruleSetOf(session, Tag()); });
}

void Section::Destroy() {
    openCall("Section::Destroy", [&](sessionC& session) {
        // Checked before the deletion, so that a tag naming some other kind of object is not
        // deleted through this call.
        ruleSetOf(session, Tag());
        session.deleteObject(Tag());
    });
}

Section* SectionCollection::CreateSection() {
    return openCall("SectionCollection::CreateSection", [&](sessionC& session) {
        return proxyAs<Section>(session, makeRuleSet(session, m_part, false, 0.0, 0.0));
    });
}

// The tolerances come in the same order as makeRuleSet expects them. CreateSection(0.01, 0.02,
// 0.5) stores 0.01 as the chaining and 0.02 as the distance tolerance.
Section* SectionCollection::CreateSection(double chainingTolerance, double distanceTolerance,
                                          double angleTolerance) {
    (void)angleTolerance;
    return openCall("SectionCollection::CreateSection", [&](sessionC& session) {
        return proxyAs<Section>(
            session, makeRuleSet(session, m_part, false, chainingTolerance, distanceTolerance));
    });
}

void ScCollector::ReplaceRules(const std::vector<SelectionIntentRule*>& rules,
                               bool createRulesWoUpdate) {
    (void)createRulesWoUpdate;
    openCall("ScCollector::ReplaceRules", [&](sessionC& session) {
        std::vector<ruleC> replaced = rulesIn(session, session.owningPart(Tag()), rules);
        // Overwrites the whole list, so an empty argument clears the collector. The new rules are
        // translated beforehand, and a failure there keeps the old ones.
        changePayload<ruleSetDataC>(session, Tag(), "a section or collector",
                                    [&](ruleSetDataC& set) { set.rules = replaced; });
    });
}

// The rules are evaluated anew on each call and no result is stored, so the answer can change when
// the part changes even though the rules do not.
std::vector<NXObject*> ScCollector::GetObjects() const {
    return openCall("ScCollector::GetObjects", [&](sessionC& session) {
        tag_t part = session.owningPart(Tag());
        const partStateC& state = *session.part(part).state;
        const std::vector<ruleC>& rules = ruleSetOf(session, Tag()).rules;
        // Both selections run over the complete rule list, one returning topology and the other
        // curves. The curves go after the topology: ids 4 and 7 with curve 9 give 4, 7, 9. The
        // joined list is not sorted, and repeated ids are not removed.
        std::vector<uint32_t> ids = selectTopology(state, rules);
        std::vector<uint32_t> curves = selectCurves(state, rules);
        ids.insert(ids.end(), curves.begin(), curves.end());
        std::vector<NXObject*> objects;
        for (uint32_t id : ids) {
            // The reverse of ruleIn: the local id becomes a tag of this part again, and the tag
            // becomes the proxy the caller sees.
            objects.push_back(proxyAs<NXObject>(session, tagOfLocal(session, part, id)));
        }
        return objects;
    });
}

void ScCollector::Destroy() {
    openCall("ScCollector::Destroy", [&](sessionC& session) {
        ruleSetOf(session, Tag());
        session.deleteObject(Tag());
    });
}

ScCollector* ScCollectorCollection::CreateCollector() {
    return openCall("ScCollectorCollection::CreateCollector", [&](sessionC& session) {
        // The true flag is what makes this rule set a collector; sections pass false.
        return proxyAs<ScCollector>(session, makeRuleSet(session, m_part, true, 0.0, 0.0));
    });
}

// ---- rules ----

ScRuleFactory::ScRuleFactory(tag_t part) : m_part(part) {}
// Destroying the factory destroys the rules it made, since m_rules owns them. Pointers from the
// CreateRule methods must not be used afterwards.
ScRuleFactory::~ScRuleFactory() = default;

// The common end of the CreateRule methods. The factory keeps ownership and returns a plain
// pointer, which stays valid while m_rules grows, because growth moves the unique_ptrs and not the
// rules they point to.
SelectionIntentRule* ScRuleFactory::add(SelectionIntentRule::RuleType type,
                                        std::vector<tag_t> objects, std::vector<tag_t> others,
                                        bool includeSheets) {
    sessionC::instance().part(m_part); // rules of a closed part are refused
    m_rules.push_back(std::make_unique<SelectionIntentRule>(type, std::move(objects),
                                                            std::move(others), includeSheets));
    return m_rules.back().get();
}

SelectionIntentRule* ScRuleFactory::CreateRuleCurveDumb(const std::vector<Curve*>& curves) {
    return openCall("ScRuleFactory::CreateRuleCurveDumb", [&](sessionC&) {
        // The rule keeps tags instead of Curve pointers. They stay session tags until the rule is
        // added to a section or collector, where ruleIn turns them into local ids.
        return add(SelectionIntentRule::RuleTypeCurveDumb, tagsOf(curves, "curve"), {}, false);
    });
}

SelectionIntentRule*
ScRuleFactory::CreateRuleCurveFeature(const std::vector<Features::Feature*>& features) {
    return openCall("ScRuleFactory::CreateRuleCurveFeature", [&](sessionC&) {
        return add(SelectionIntentRule::RuleTypeCurveFeature, tagsOf(features, "feature"), {},
                   false);
    });
}

SelectionIntentRule*
ScRuleFactory::CreateRuleCurveDumbFromPoints(const std::vector<Point*>& points) {
    return openCall("ScRuleFactory::CreateRuleCurveDumbFromPoints", [&](sessionC&) {
        return add(SelectionIntentRule::RuleTypeCurveDumbFromPoints, tagsOf(points, "point"), {},
                   false);
    });
}

// The one factory method that lets the caller choose includeSheets; the others pass false.
SelectionIntentRule* ScRuleFactory::CreateRuleBodyDumb(const std::vector<Body*>& bodies,
                                                       bool includeSheets) {
    return openCall("ScRuleFactory::CreateRuleBodyDumb", [&](sessionC&) {
        return add(SelectionIntentRule::RuleTypeBodyDumb, tagsOf(bodies, "body"), {},
                   includeSheets);
    });
}

SelectionIntentRule* ScRuleFactory::CreateRuleFaceDumb(const std::vector<Face*>& faces) {
    return openCall("ScRuleFactory::CreateRuleFaceDumb", [&](sessionC&) {
        return add(SelectionIntentRule::RuleTypeFaceDumb, tagsOf(faces, "face"), {}, false);
    });
}

SelectionIntentRule* ScRuleFactory::CreateRuleEdgeFace(const std::vector<Face*>& faces) {
    return openCall("ScRuleFactory::CreateRuleEdgeFace", [&](sessionC&) {
        return add(SelectionIntentRule::RuleTypeEdgeFace, tagsOf(faces, "face"), {}, false);
    });
}

SelectionIntentRule* ScRuleFactory::CreateRuleEdgeIntersect(const std::vector<Face*>& faces,
                                                            const std::vector<Face*>& otherFaces) {
    return openCall("ScRuleFactory::CreateRuleEdgeIntersect", [&](sessionC&) {
        // The order matters: faces end up in the rule's Objects and otherFaces in its
        // OtherObjects, and ruleIn keeps the two groups separate.
        return add(SelectionIntentRule::RuleTypeEdgeIntersect, tagsOf(faces, "face"),
                   tagsOf(otherFaces, "face"), false);
    });
}

} // namespace NXOpen
