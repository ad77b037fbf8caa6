// Builders: the base that counts live builders, feature builders, extrude and revolve with their
// limits, draft and boolean, and the datum builders.
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/sectionProfile.h"
#include "geom/smartFollow.h"
#include "geom/vectorMath.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// The count goes up here and comes down in Destroy(), not in the destructor. A builder therefore
// has to end through Destroy(); a plain delete would leave the session counting it as live and
// would skip Release().
Builder::Builder(tag_t part) : m_part(part) {
    ++sessionC::instance().liveBuilders;
}

Builder::~Builder() = default;

// Only tags are kept from the commit, and their state is looked up at each call. If two objects
// were committed and one has been deleted since, the answer holds just the other.
std::vector<NXObject*> Builder::GetCommittedObjects() const {
    return openCall("Builder::GetCommittedObjects", [&](sessionC& session) {
        std::vector<NXObject*> objects;
        for (tag_t tag : m_committed) {
            if (session.status(tag) == UF_OBJ_ALIVE) {
                objects.push_back(proxyAs<NXObject>(session, tag));
            }
        }
        return objects;
    });
}

// The object deletes itself whether or not the release succeeds, so the caller's pointer is dead
// after this call even when it throws.
void Builder::Destroy() {
    try {
        openCall("Builder::Destroy", [&](sessionC& session) {
            // Counted down before Release(), so that a failure in there does not leave the builder
            // counted as live.
            --session.liveBuilders;
            Release();
        });
    } catch (...) {
        // Deleted before the error is passed on, and no member is touched after that.
        delete this;
        throw;
    }
    delete this;
}

namespace Features {

namespace {

// The feature a test's message goes to: the committed feature, or the member-th feature it
// holds (NULL_TAG when it holds fewer).
tag_t messageTarget(sessionC& session, tag_t feature, int member) {
    // A negative member number means the committed feature itself.
    if (member < 0) {
        return feature;
    }
    tag_t part = session.tagEntry(feature)->part;
    int index = 0;
    // Owned ids can also be expressions or other objects, and those do not count. With an
    // expression followed by two features in the list, member 0 is the first feature and member 1
    // the second, which is the third entry.
    for (uint32_t id : featureOf(session, feature).owned) {
        tag_t tag = tagOfLocal(session, part, id);
        if (tag == NULL_TAG || !session.object(tag).as<featureDataC>()) {
            continue;
        }
        if (index++ == member) {
            return tag;
        }
    }
    return NULL_TAG;
}

// The messages a test asked the next commit of this feature's type to give, put on the feature
// just committed; messages for other types wait for theirs.
void giveCommitMessages(sessionC& session, tag_t feature) {
    // Without a feature there is no type to compare, so the queue is left as it is for a later
    // commit.
    if (feature == NULL_TAG) {
        return;
    }
    // Taken as a copy because the loop below changes feature payloads.
    const std::string type = featureOf(session, feature).type;
    std::vector<faultInjectorC::commitMessageC> messages;
    // The swap empties the session's queue and moves its content into a local list. Messages for
    // other types can then be put back into the queue without changing the list being walked, and
    // they keep their order.
    messages.swap(session.faults.nextCommitMessages);
    for (const faultInjectorC::commitMessageC& message : messages) {
        if (message.featureType != type) {
            session.faults.nextCommitMessages.push_back(message);
            continue;
        }
        tag_t target = messageTarget(session, feature, message.member);
        // The type matched but the feature holds too few members: the message is dropped here, not
        // queued again.
        if (target == NULL_TAG) {
            continue;
        }
        changePayload<featureDataC>(session, target, "a feature", [&](featureDataC& data) {
            (message.warning ? data.warnings : data.errors).push_back(message.text);
        });
    }
}

} // namespace

Feature* FeatureBuilder::CommitFeature() {
    return openCall("FeatureBuilder::CommitFeature", [&](sessionC& session) -> Feature* {
        // A switch that works for one commit. It is cleared first, Build() is not run, and the
        // traces of an earlier commit are wiped, so GetFeature() and GetCommittedObjects() come
        // back empty as well.
        if (session.faults.emptyNextCommit) {
            session.faults.emptyNextCommit = false;
            m_feature = NULL_TAG;
            SetCommitted({});
            return nullptr;
        }
        // Build() is the step each kind of builder supplies. m_feature is set only once it
        // returns, so a failing build leaves the result of an earlier commit in place.
        m_feature = Build();
        giveCommitMessages(session, m_feature);
        SetCommitted({m_feature});
        return proxyAs<Feature>(session, m_feature);
    });
}

NXObject* FeatureBuilder::Commit() {
    return CommitFeature();
}

// The feature may have been deleted since the commit, hence the test of its status as well as of
// the tag. The Release() methods below rely on the null answer.
Feature* FeatureBuilder::GetFeature() const {
    return openCall("FeatureBuilder::GetFeature", [&](sessionC& session) -> Feature* {
        if (m_feature == NULL_TAG || session.status(m_feature) != UF_OBJ_ALIVE) {
            return nullptr;
        }
        return proxyAs<Feature>(session, m_feature);
    });
}

// ---- extrude ----

ExtrudeBuilder::ExtrudeBuilder(tag_t part)
    : FeatureBuilder(part), m_limits(builderExpression(sessionC::instance(), part, "0"),
                                     builderExpression(sessionC::instance(), part, "25")),
      m_draft(builderExpression(sessionC::instance(), part, "0", valueKindE::Angle)) {}

tag_t ExtrudeBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    const ruleSetDataC& section = sectionOf(session, m_section);
    const partStateC& state = *session.part(part).state;
    featureDataC feature;
    feature.type = "EXTRUDE";
    feature.params["section"] = paramC::ofRules(section.rules);
    // A direction the user has set wins. Without one the normal of the section's profile is used,
    // worked out with the part's distance tolerance.
    vec3T direction = m_direction ? smartOf(session, m_direction, "direction").vector
                                  : profileNormal(state, section.rules, state.distanceTolerance);
    feature.params["direction"] = paramC::ofVector(direction);
    // Only a chosen direction has an object that can be followed; the profile normal is a computed
    // value with no tag behind it.
    if (m_direction) {
        followObject(session, part, feature, "direction", m_direction->Tag(),
                     followedAspectE::Direction);
    }
    // The limits are stored as ids of expressions, not as numbers, so the feature stays tied to
    // the expressions it lists as owned below.
    feature.params["start"] =
        paramC::ofExpression(expressionId(session, part, m_limits.StartExtend()->Value()));
    feature.params["end"] =
        paramC::ofExpression(expressionId(session, part, m_limits.EndExtend()->Value()));
    feature.params["draftOption"] = paramC::ofInteger(m_draft.DraftOption());
    feature.owned = {feature.params["start"].expression, feature.params["end"].expression};
    // The option is recorded in every case, but the angle expression becomes the feature's own
    // only when there is a draft. Without one the feature owns two expressions, with one it owns
    // three.
    if (m_draft.DraftOption() != GeometricUtilities::SimpleDraft::SimpleDraftTypeNoDraft) {
        feature.params["draftAngle"] =
            paramC::ofExpression(expressionId(session, part, m_draft.FrontDraftAngle()));
        feature.owned.push_back(feature.params["draftAngle"].expression);
    }
    std::vector<uint32_t> targets;
    // targets starts empty and is handed to putBoolean to be filled, so the parents can only be
    // worked out after this call.
    putBoolean(session, part, m_boolean, feature.params, targets);
    feature.parents = parentFeatures(state, section.rules, targets);
    tag_t tag = commitFeature(session, part, feature);
    // Hiding waits until the commit has succeeded; a failed extrude leaves the parents as they
    // were.
    if (m_internal) {
        hideParents(session, part, feature.parents);
    }
    return tag;
}

// All three expressions are named here, whatever the draft option. The tag of the living feature
// goes along because that feature owns some of them; it is NULL_TAG when nothing was committed or
// the feature is gone.
void ExtrudeBuilder::Release() {
    releaseExpressions(
        sessionC::instance(), Part(),
        {m_limits.StartExtend()->Value(), m_limits.EndExtend()->Value(), m_draft.FrontDraftAngle()},
        GetFeature() ? GetFeature()->Tag() : NULL_TAG);
}

// ---- revolve ----

RevolveBuilder::RevolveBuilder(tag_t part)
    : FeatureBuilder(part),
      m_limits(builderExpression(sessionC::instance(), part, "0", valueKindE::Angle),
               builderExpression(sessionC::instance(), part, "360", valueKindE::Angle)) {}

tag_t RevolveBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    const ruleSetDataC& section = sectionOf(session, m_section);
    const smartDataC& axis = smartOf(session, m_axis, "axis");
    // Only an axis of practically zero length is refused, and this happens before any feature data
    // is put together. The vector does not have to be of unit length to pass.
    if (norm(axis.vector) < 1e-12) {
        fail(NX_ERR_REVOLVE_AXIS, "the axis has no direction");
    }
    featureDataC feature;
    feature.type = "REVOLVED";
    feature.params["section"] = paramC::ofRules(section.rules);
    feature.params["axisPoint"] = paramC::ofVector(axis.origin);
    feature.params["axisDirection"] = paramC::ofVector(axis.vector);
    feature.params["start"] =
        paramC::ofExpression(expressionId(session, part, m_limits.StartExtend()->Value()));
    feature.params["end"] =
        paramC::ofExpression(expressionId(session, part, m_limits.EndExtend()->Value()));
    // The two limits are angle expressions, 0 and 360 unless changed, so an untouched builder
    // makes a full turn. There is no draft, so these two are all the feature owns.
    feature.owned = {feature.params["start"].expression, feature.params["end"].expression};
    std::vector<uint32_t> targets;
    putBoolean(session, part, m_boolean, feature.params, targets);
    feature.parents = parentFeatures(*session.part(part).state, section.rules, targets);
    tag_t tag = commitFeature(session, part, feature);
    if (m_internal) {
        hideParents(session, part, feature.parents);
    }
    return tag;
}

void RevolveBuilder::Release() {
    releaseExpressions(sessionC::instance(), Part(),
                       {m_limits.StartExtend()->Value(), m_limits.EndExtend()->Value()},
                       GetFeature() ? GetFeature()->Tag() : NULL_TAG);
}

// ---- datums ----

namespace {

// A datum object owned by a datum feature of the part.
tag_t commitDatum(sessionC& session, tag_t part, const char* type, int objectType,
                  datumDataC datum) {
    featureDataC feature;
    feature.type = type;
    // Feature and datum need each other's ids. The callback receives the id of the feature, writes
    // it into the datum, makes the object and returns that object's local id as what the feature
    // owns. datum is a parameter taken by value, so the caller's copy is not changed.
    return commitFeature(session, part, feature, [&](uint32_t featureId) {
        datum.feature = featureId;
        tag_t object =
            makeGeometryObject(session, part, objectType, std::make_shared<datumDataC>(datum));
        return std::vector<uint32_t>{session.tagEntry(object)->localId};
    });
}

} // namespace

tag_t DatumCsysBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    uint32_t csys = localIdIn(session, part, tagOf(m_csys, "csys"), "the coordinate system");
    // Called for its check alone: the object must hold coordinate system data before a feature
    // takes it over.
    payloadOf<csysDataC>(session, m_csys->Tag(), "a coordinate system");
    featureDataC feature;
    feature.type = "DATUM_CSYS";
    // The chosen coordinate system itself becomes the feature's object; unlike the axis and plane
    // builders, this one makes no new object.
    feature.owned = {csys};
    return commitFeature(session, part, feature);
}

tag_t DatumAxisBuilder::Build() {
    sessionC& session = sessionC::instance();
    vec3T from = pointOf(session, m_point1, "point1");
    vec3T to = pointOf(session, m_point2, "point2");
    // This must come before unit(), which needs a vector with a length. Because the test is <=,
    // identical points are refused even if the tolerance is 0.
    if (norm(sub(to, from)) <= session.part(Part()).state->distanceTolerance) {
        fail(NX_ERR_DATUM_AXIS_DEGENERATE, "the two points coincide");
    }
    datumDataC datum;
    datum.origin = from;
    // The axis runs from point1 to point2, so (0,0,0) and (0,0,5) give (0,0,1) and swapping the
    // points turns it round.
    datum.direction = unit(sub(to, from));
    datum.followPoint =
        followableId(session, Part(), m_point1->Tag()); // the axis follows its points
    datum.followPoint2 = followableId(session, Part(), m_point2->Tag());
    return commitDatum(session, Part(), "DATUM_AXIS", UF_datum_axis_type, datum);
}

tag_t DatumPlaneBuilder::Build() {
    sessionC& session = sessionC::instance();
    if (!m_point || !m_direction) {
        fail(NX_ERR_DATUM_PLANE_DEGENERATE, "a point and a direction are needed");
    }
    vec3T normal = smartOf(session, m_direction, "direction").vector;
    mat3T frame{};
    // The frame is built from the normal as Z, with the global X axis as the wish for X. A false
    // result is reported as a degenerate plane.
    if (!frameFromZX(normal, {1, 0, 0}, frame)) {
        fail(NX_ERR_DATUM_PLANE_DEGENERATE, "the normal has zero length");
    }
    datumDataC datum;
    datum.origin = pointOf(session, m_point, "point");
    // Normal and X direction are both read from the finished frame, not from the input vector, so
    // that they belong together.
    datum.direction = row(frame, 2);
    datum.xDirection = row(frame, 0);
    datum.followPoint = followableId(session, Part(), m_point->Tag()); // the plane follows them
    datum.followDirection = followableId(session, Part(), m_direction->Tag());
    return commitDatum(session, Part(), "DATUM_PLANE", UF_datum_plane_type, datum);
}

} // namespace Features
} // namespace NXOpen
