// Edge blend and chamfer builders: the edges their collectors select now, kept by name, and the
// radius and offset texts as the feature's expressions.
#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Section.h"
#include "geom/featureEngine.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {
namespace Features {

// Turns edge selections and parameter texts into BLEND and CHAMFER features. AddChainset only
// pairs a collector with an expression made from the radius text and returns the pair's index,
// counted from 0. The edges are worked out in Build, so they are the ones the collector's rules
// give at that time. Each Build gathers edge names, the owning body and the expressions in one
// feature record and passes it to commitFeature, and Release later gives the builder's expressions
// to releaseExpressions.
int EdgeBlendBuilder::AddChainset(ScCollector* collector, const NXString& radius) {
    return openCall("EdgeBlendBuilder::AddChainset", [&](sessionC& session) {
        tagOf(collector, "collector");
        m_chainsets.emplace_back(collector, builderExpression(session, Part(), radius.str()));
        return static_cast<int>(m_chainsets.size()) - 1;
    });
}

tag_t EdgeBlendBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    const partStateC& state = *session.part(part).state;
    featureDataC feature;
    feature.type = "BLEND";
    uint32_t body = 0;
    for (size_t k = 0; k < m_chainsets.size(); ++k) {
        uint32_t owner = 0;
        std::string names =
            edgeNamesOf(state, collectorOf(session, m_chainsets[k].first).rules, owner);
        // Zero stands for "no body yet", so the first chain set may name any body and the later
        // ones must match it: owners 7 and 7 pass, 7 and 9 fail.
        if (body != 0 && owner != body) {
            fail(NX_ERR_FEATURE_PARAMETER, "the chain sets hold edges of more than one body");
        }
        body = owner;
        // Chain sets are told apart by a number in the key: two of them give edges0, radius0,
        // edges1 and radius1, with "chainsets" set to 2.
        std::string index = std::to_string(k);
        feature.params["edges" + index] = paramC::ofText(names);
        putExpression(session, part, feature, ("radius" + index).c_str(), m_chainsets[k].second);
    }
    // Without a chain set the loop never runs and body is still 0, so this has to stop before the
    // targets are written.
    if (m_chainsets.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the blend has no chain set");
    }
    feature.params["chainsets"] = paramC::ofInteger(static_cast<int64_t>(m_chainsets.size()));
    feature.params["targets"] = paramC::ofIds({body});
    feature.parents = parentFeatures(state, {}, {body});
    return commitFeature(session, part, feature);
}

tag_t ChamferBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    const partStateC& state = *session.part(part).state;
    featureDataC feature;
    feature.type = "CHAMFER";
    uint32_t body = 0;
    // This call also fills in body, so it must run before the targets and parents below are set.
    feature.params["edges"] =
        paramC::ofText(edgeNamesOf(state, collectorOf(session, m_collector).rules, body));
    feature.params["option"] = paramC::ofInteger(m_option);
    // Each expression made here is kept in m_made, which is how Release finds it later.
    auto put = [&](const char* key, const NXString& text) {
        m_made.push_back(builderExpression(session, part, text.str()));
        putExpression(session, part, feature, key, m_made.back());
    };
    put("offset1", m_first);
    // The option decides the second value: two offsets store offset2, offset and angle store
    // angle, and any other option stores offset1 alone.
    if (m_option == ChamferOptionTwoOffsets) {
        put("offset2", m_second);
    } else if (m_option == ChamferOptionOffsetAndAngle) {
        put("angle", m_angle);
    }
    feature.params["targets"] = paramC::ofIds({body});
    feature.parents = parentFeatures(state, {}, {body});
    return commitFeature(session, part, feature);
}

void EdgeBlendBuilder::Release() {
    std::vector<const Expression*> radii;
    for (const auto& [collector, radius] : m_chainsets) {
        radii.push_back(radius);
    }
    releaseExpressions(sessionC::instance(), Part(), radii,
                       GetFeature() ? GetFeature()->Tag() : NULL_TAG);
}

void ChamferBuilder::Release() {
    // The list holds only what Build made, so it is empty for a chamfer that was never built. A
    // blend differs, as its radii exist from AddChainset on.
    releaseExpressions(sessionC::instance(), Part(), {m_made.begin(), m_made.end()},
                       GetFeature() ? GetFeature()->Tag() : NULL_TAG);
}

} // namespace Features
} // namespace NXOpen
