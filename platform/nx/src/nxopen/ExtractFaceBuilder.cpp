// The extract builder: the selected body copied as BREP text into an "EXTRACT_BODY" feature,
// which builds a new body from it (the body's layer and colour when display properties are
// inherited).
#include "NXOpen/Features/ExtractFaceBuilder.h"
#include "NXOpen/Section.h"
#include "geom/brepText.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/selectionRules.h"
#include "nxopen/featureBuilderSupport.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {
namespace Features {

// The collector is made along with the builder, before any body is chosen, and belongs to this
// builder; Release() gives it back.
ExtractFaceBuilder::ExtractFaceBuilder(tag_t part)
    : FeatureBuilder(part),
      m_bodies(proxyAs<ScCollector>(sessionC::instance(),
                                    makeRuleSet(sessionC::instance(), part, true, 0, 0))) {}

tag_t ExtractFaceBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    if (m_type != ExtractTypeBody) {
        fail(NX_ERR_FEATURE_PARAMETER, "only whole bodies are extracted");
    }
    const partStateC& state = *session.part(part).state;
    std::vector<const objectRecordC*> bodies;
    // The rules may select ids of other topology too. Only records that exist and carry body data
    // are counted.
    for (uint32_t id : selectTopology(state, collectorOf(session, m_bodies).rules)) {
        const objectRecordC* record = state.find(id);
        if (record && record->as<bodyDataC>()) {
            bodies.push_back(record);
        }
    }
    // Zero bodies fail just as two do, and the message gives the count. The check stands before
    // front(), which needs a filled vector.
    if (bodies.size() != 1) {
        fail(NX_ERR_FEATURE_PARAMETER,
             "an extract takes one body, not " + std::to_string(bodies.size()));
    }
    const objectRecordC& source = *bodies.front();
    featureDataC feature;
    feature.type = "EXTRACT_BODY";
    // The feature keeps the shape itself as text and no parent is set here, so it holds no
    // reference to the source body.
    putBrep(feature, source.as<bodyDataC>()->shape);
    tag_t made = commitFeature(session, part, feature);
    tag_t body = bodyOfFeature(session, made);
    // Layer and colour can only be copied after the commit, since the new body does not exist
    // before it.
    if (m_inherit && body != NULL_TAG) {
        objectRecordC& copy = session.editObject(body);
        copy.layer = source.layer;
        copy.color = source.color;
    }
    return made;
}

void ExtractFaceBuilder::Release() {
    releaseObject(sessionC::instance(), m_bodies);
}

} // namespace Features
} // namespace NXOpen
