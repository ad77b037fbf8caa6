// Pattern feature builder and pattern definitions: the feature list, the definition's
// expressions, section and collector, and the "Pattern Feature" committed from them; the
// containers of the object interface (patterns hold instances, instances hold copies).
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/Section.h"
#include "NXOpen/SmartObject.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/patternFeature.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// Collects the settings of a pattern and commits them as one "Pattern Feature". A definition
// creates its default expressions, section and collector in the part as soon as it is constructed,
// and the feature list gathers the bases. Build translates the branch for the chosen pattern type
// into named params and hands them to commitPattern; Release then lets go of the objects the
// definition made. The reading functions at the end go the other way, from ids local to a part
// back to proxies.
NXOpen::Expression* newValue(tag_t part, const char* rhs, valueKindE kind) {
    return openCall("PatternDefinition::PatternDefinition",
                    [&](sessionC& session) { return builderExpression(session, part, rhs, kind); });
}

// The flag must agree with T, because the tag that comes back is wrapped as T whichever kind was
// made: Section goes with false, ScCollector with true.
template <class T> T* newRuleSet(tag_t part, bool collector) {
    return openCall("PatternDefinition::PatternDefinition", [&](sessionC& session) {
        return proxyAs<T>(session, makeRuleSet(session, part, collector, 0, 0));
    });
}

// The member features a feature holds, in order.
std::vector<NXOpen::Features::Feature*> heldBy(sessionC& session, tag_t feature) {
    std::vector<NXOpen::Features::Feature*> held;
    // Owned ids are local to a part, so they are resolved in the part of the feature that holds
    // them.
    tag_t part = session.tagEntry(feature)->part;
    for (uint32_t id : featureOf(session, feature).owned) {
        tag_t tag = tagOfLocal(session, part, id);
        // An id that no longer resolves, or resolves to something without feature data, is passed
        // over, so the result can be shorter than the owned list.
        if (tag != NULL_TAG && session.object(tag).as<featureDataC>()) {
            held.push_back(proxyAs<NXOpen::Features::Feature>(session, tag));
        }
    }
    return held;
}

// Writes one "x,y" line per place, with a line break before each entry but the first. The set
// sorts by x and then y, so the text does not depend on the order of the deletions: places (2,1)
// and (1,3) give "1,3" and then "2,1".
std::string deletedLines(const std::set<std::pair<int, int>>& places) {
    std::string lines;
    for (const auto& [x, y] : places) {
        lines += (lines.empty() ? "" : "\n") + std::to_string(x) + "," + std::to_string(y);
    }
    return lines;
}

} // namespace

namespace NXOpen {
namespace GeometricUtilities {

// The expressions for both the linear and the circular form are made here, whichever type is
// chosen later. The defaults are 2 copies at 10 along x, 1 at 10 along y, and 2 at 90 around an
// axis. ReleaseUnused has to cover everything created here, so a new default object needs an entry
// there too.
PatternDefinition::PatternDefinition(tag_t part)
    : m_part(part), m_rectangular(PatternSpacing(newValue(part, "2", valueKindE::Count),
                                                 newValue(part, "10", valueKindE::Length)),
                                  PatternSpacing(newValue(part, "1", valueKindE::Count),
                                                 newValue(part, "10", valueKindE::Length))),
      m_circular(PatternSpacing(newValue(part, "2", valueKindE::Count),
                                newValue(part, "90", valueKindE::Angle))),
      m_general(newRuleSet<Section>(part, false)),
      m_orientation(newRuleSet<ScCollector>(part, true)) {}

// Places are kept as a set: deleting one twice counts once, and restoring a place that was not
// deleted does nothing. The indices are not checked against the counts.
void PatternDefinition::SetDeleteState(int x, int y, bool deleted) {
    if (deleted) {
        m_deleted.emplace(x, y);
    } else {
        m_deleted.erase({x, y});
    }
}

// Takes the tag of the committed feature, or NULL_TAG when nothing was committed, and passes it on
// with the expressions of both forms.
void PatternDefinition::ReleaseUnused(tag_t committedFeature) {
    openCall("PatternDefinition::ReleaseUnused", [&](sessionC& session) {
        releaseExpressions(
            session, m_part,
            {m_rectangular.XSpacing()->NCopies(), m_rectangular.XSpacing()->PitchDistance(),
             m_rectangular.YSpacing()->NCopies(), m_rectangular.YSpacing()->PitchDistance(),
             m_circular.AngularSpacing()->NCopies(), m_circular.AngularSpacing()->PitchAngle()},
            committedFeature);
        // The section and the collector go whether or not a feature was committed. Build stores
        // the section's rules and the follow-face flag in the feature, not these objects
        // themselves.
        releaseObject(session, m_general.ToPoints());
        releaseObject(session, m_orientation.FollowFaceSelection());
    });
}

} // namespace GeometricUtilities

namespace Features {

// Refuses null and duplicates and keeps the order of adding, which becomes the order of the
// "bases" ids in Build.
bool SelectFeatureList::Add(Feature* feature) {
    if (!feature || Contains(feature)) {
        return false;
    }
    m_features.push_back(feature);
    return true;
}

bool SelectFeatureList::Add(const std::vector<Feature*>& features) {
    bool added = false;
    for (Feature* feature : features) {
        // Add must stay on the left of the "or": with the operands swapped, the first success
        // would short-circuit the rest and later features would not be added.
        added = Add(feature) || added;
    }
    return added;
}

bool SelectFeatureList::Remove(Feature* feature) {
    auto at = std::find(m_features.begin(), m_features.end(), feature);
    if (at == m_features.end()) {
        return false;
    }
    m_features.erase(at);
    return true;
}

bool SelectFeatureList::Contains(Feature* feature) const {
    // Compares proxy pointers, not tags, so finding a duplicate relies on both callers holding the
    // same proxy.
    return std::find(m_features.begin(), m_features.end(), feature) != m_features.end();
}

PatternFeatureBuilder::PatternFeatureBuilder(tag_t part) : FeatureBuilder(part), m_service(part) {}

PatternFeatureBuilder* FeatureCollection::CreatePatternFeatureBuilder(Feature* feature) {
    return openCall("FeatureCollection::CreatePatternFeatureBuilder", [&](sessionC& session) {
        session.part(m_part);
        if (feature == nullptr) {
            return new PatternFeatureBuilder(m_part);
        }
        // An existing pattern opens for reading: its base features listed, nothing to commit.
        const featureDataC& data = featureOf(session, tagOf(feature, "pattern"));
        // The type is tested before the builder is allocated, so a refused feature leaves nothing
        // behind.
        if (data.type != "Pattern Feature") {
            fail(NX_ERR_INVALID_ARGUMENT, "editing a feature that is no pattern is not offered");
        }
        // Uses the feature's own part rather than the collection's, since the stored base ids have
        // meaning only there.
        tag_t part = session.tagEntry(feature->Tag())->part;
        auto* builder = new PatternFeatureBuilder(part);
        // This flag makes Build refuse. Only the bases are read back below; the definition keeps
        // its constructor defaults and does not show the pattern's real spacing.
        builder->m_editing = true;
        for (uint32_t id : data.ids("bases")) {
            tag_t base = tagOfLocal(session, part, id);
            // A base that no longer resolves is left out, so the list may be shorter than the
            // stored one.
            if (base != NULL_TAG) {
                builder->m_features.Add(proxyAs<Feature>(session, base));
            }
        }
        return builder;
    });
}

// Params common to all types are written first, then those of the chosen type, then the deleted
// places. The commit comes last, so a failure on the way commits no pattern.
tag_t PatternFeatureBuilder::Build() {
    sessionC& session = sessionC::instance();
    if (m_editing) {
        fail(NX_ERR_INVALID_ARGUMENT, "editing an existing pattern is not offered");
    }
    tag_t part = Part();
    GeometricUtilities::PatternDefinition& definition = *m_service.PatternDefinition();
    featureDataC pattern;
    pattern.type = "Pattern Feature";
    std::vector<uint32_t> bases;
    for (Feature* feature : m_features.GetArray()) {
        bases.push_back(localIdIn(session, part, tagOf(feature, "base feature"), "a base"));
        featureOf(session, feature->Tag());
    }
    pattern.params["bases"] = paramC::ofIds(bases);
    pattern.params["patternType"] = paramC::ofInteger(definition.PatternType());
    pattern.params["method"] = paramC::ofInteger(m_method);
    switch (definition.PatternType()) {
    case GeometricUtilities::PatternDefinition::PatternEnumLinear: {
        GeometricUtilities::RectangularPattern& grid = *definition.RectangularDefinition();
        // The direction is stored as a plain vector taken at this moment, not as a link to the
        // smart object.
        pattern.params["xDirection"] =
            paramC::ofVector(smartOf(session, grid.XDirection(), "x direction").vector);
        putExpression(session, part, pattern, "xCount", grid.XSpacing()->NCopies());
        putExpression(session, part, pattern, "xPitch", grid.XSpacing()->PitchDistance());
        // The y keys are written only with the toggle on; a reader must take a missing "useY" as a
        // pattern along x alone.
        if (grid.UseYDirectionToggle()) {
            pattern.params["useY"] = paramC::ofInteger(1);
            pattern.params["yFlip"] = paramC::ofInteger(grid.YFlip() ? 1 : 0);
            pattern.params["yDirection"] =
                paramC::ofVector(smartOf(session, grid.YDirection(), "y direction").vector);
            putExpression(session, part, pattern, "yCount", grid.YSpacing()->NCopies());
            putExpression(session, part, pattern, "yPitch", grid.YSpacing()->PitchDistance());
        }
        break;
    }
    case GeometricUtilities::PatternDefinition::PatternEnumCircular: {
        GeometricUtilities::CircularPattern& circle = *definition.CircularDefinition();
        const smartDataC& axis = smartOf(session, circle.RotationAxis(), "rotation axis");
        // A rotation center, when set, replaces the axis origin, while the direction still comes
        // from the axis. An axis through (0,0,0) with a center at (5,0,0) gives the axis point
        // (5,0,0).
        pattern.params["axisPoint"] = paramC::ofVector(
            circle.RotationCenter() ? pointOf(session, circle.RotationCenter(), "rotation center")
                                    : axis.origin);
        pattern.params["axisDirection"] = paramC::ofVector(axis.vector);
        putExpression(session, part, pattern, "count", circle.AngularSpacing()->NCopies());
        putExpression(session, part, pattern, "angle", circle.AngularSpacing()->PitchAngle());
        break;
    }
    case GeometricUtilities::PatternDefinition::PatternEnumGeneral: {
        GeometricUtilities::GeneralPattern& general = *definition.GeneralDefinition();
        pattern.params["from"] =
            paramC::ofVector(pointOf(session, general.FromLocationPoint(), "from location point"));
        pattern.params["to"] = paramC::ofRules(sectionOf(session, general.ToPoints()).rules);
        pattern.params["followFace"] =
            paramC::ofInteger(definition.PatternOrientation()->FollowFaceToggle() ? 1 : 0);
        break;
    }
    default:
        fail(NX_ERR_FEATURE_PARAMETER,
             "pattern type " + std::to_string(definition.PatternType()) + " makes no features");
    }
    // The key is left out when no place is deleted, so its absence means a full pattern.
    if (!definition.DeletedPlaces().empty()) {
        pattern.params["deleted"] = paramC::ofText(deletedLines(definition.DeletedPlaces()));
    }
    // The bases are recorded twice: as a param, which reopening the pattern reads, and as the
    // parents of the new feature.
    pattern.parents = bases;
    return commitPattern(session, part, pattern, false);
}

void PatternFeatureBuilder::Release() {
    m_service.PatternDefinition()->ReleaseUnused(GetFeature() ? GetFeature()->Tag() : NULL_TAG);
}

Feature* Feature::ContainerFeature() const {
    return openCall("Feature::ContainerFeature", [&](sessionC& session) -> Feature* {
        // A container id of 0 means the feature stands in no container, and the result is then
        // null, as it is when the id does not resolve.
        uint32_t container = containerOf(featureOf(session, Tag()));
        tag_t tag =
            container ? tagOfLocal(session, session.tagEntry(Tag())->part, container) : NULL_TAG;
        return tag ? proxyAs<Feature>(session, tag) : nullptr;
    });
}

std::vector<Feature*> PatternFeature::GetFeatures() const {
    return openCall("PatternFeature::GetFeatures",
                    [&](sessionC& session) { return heldBy(session, Tag()); });
}

std::vector<Feature*> PatternInstance::GetFeatures() const {
    return openCall("PatternInstance::GetFeatures",
                    [&](sessionC& session) { return heldBy(session, Tag()); });
}

} // namespace Features
} // namespace NXOpen
