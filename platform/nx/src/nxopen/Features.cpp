// Features of the object interface and the part's feature collection.
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/ColorFeatureBuilder.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Features/ExtractFaceBuilder.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PatternFeatureBuilder.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/Features/RuledBuilder.h"
#include "NXOpen/Sketch.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <cstring>

using namespace nxstandin;

namespace nxstandin {

namespace {

using makeFeatureT = NXOpen::TaggedObject* (*)(tag_t tag);

// Each instance of this template has the same signature, which is what lets one table hold the
// makers of unrelated classes.
template <class T> NXOpen::TaggedObject* makeAs(tag_t tag) {
    return new T(tag);
}

// One row of the table below. The type text is compared exactly, so case and spaces count.
struct featureClassC {
    const char* type;
    makeFeatureT make;
};

// The class of the object interface for each feature type; other body features are
// BodyFeature, the rest Feature.
// clang-format off
const featureClassC kFeatureClasses[] = {
    {"EXTRUDE",     makeAs<NXOpen::Features::Extrude>},
    {"REVOLVED",    makeAs<NXOpen::Features::Revolve>},
    {"DATUM_AXIS",  makeAs<NXOpen::Features::DatumAxisFeature>},
    {"DATUM_PLANE", makeAs<NXOpen::Features::DatumPlaneFeature>},
    {"DATUM_CSYS",  makeAs<NXOpen::Features::DatumCsys>},
    {"SKETCH",      makeAs<NXOpen::Features::SketchFeature>},
    {"HOLE PACKAGE", makeAs<NXOpen::Features::HolePackage>},
    {"FSET",        makeAs<NXOpen::Features::FeatureGroup>},
    {"Pattern Feature", makeAs<NXOpen::Features::PatternFeature>},
    {"Instance Feature", makeAs<NXOpen::Features::PatternInstance>},
    {"INSTANCE",    makeAs<NXOpen::Features::PatternInstance>},
};
// clang-format on

} // namespace

// Picks the class in three steps: a record without feature data gets the plain Feature, then the
// table decides, then the kind of the feature. The proxy is newly allocated here on every call.
NXOpen::TaggedObject* makeFeatureProxy(tag_t tag, const objectRecordC& record) {
    const auto* feature = record.as<featureDataC>();
    if (!feature) {
        return new NXOpen::Features::Feature(tag);
    }
    // The table comes before the kind, so a listed type gets its own class even when its kind is a
    // body feature. A new proxy class needs its row here or it will never be made.
    for (const featureClassC& row : kFeatureClasses) {
        if (feature->type == row.type) {
            return row.make(tag);
        }
    }
    // A type without a known kind gives null and falls through to the plain Feature.
    const featureKindC* kind = featureKind(feature->type);
    if (kind && kind->bodyFeature) {
        return new NXOpen::Features::BodyFeature(tag);
    }
    return new NXOpen::Features::Feature(tag);
}

} // namespace nxstandin

namespace {

// Builds the result from the iterator range, turning each line into an NXString; no messages give
// an empty vector.
std::vector<NXOpen::NXString> texts(const std::vector<std::string>& lines) {
    return {lines.begin(), lines.end()};
}

// Returns the first object of the feature with the wanted type, or nullptr when there is none. T
// and the type number have to fit together, since the number is all that is compared before the
// proxy is handed out as a T.
template <class T> T* ownedOf(sessionC& session, tag_t feature, int type) {
    for (tag_t object : objectsOfFeature(session, feature)) {
        if (session.object(object).type == type) {
            return proxyAs<T>(session, object);
        }
    }
    return nullptr;
}

void checkFeatureName(const std::string& name) {
    constexpr size_t kMaxFeatureName = 127;
    // A length of exactly 127 passes and 128 fails. An empty name passes both tests in this
    // function.
    if (name.size() > kMaxFeatureName) {
        fail(NX_ERR_INVALID_NAME, "a feature name has at most 127 characters");
    }
    if (name.find_first_of("@*!?:<>|`") != std::string::npos) {
        fail(NX_ERR_INVALID_NAME, "'" + name + "' holds a character NX refuses in names");
    }
}

} // namespace

namespace NXOpen {
namespace Features {

NXString Feature::FeatureType() const {
    return openCall("Feature::FeatureType",
                    [&](sessionC& session) { return NXString(featureOf(session, Tag()).type); });
}

NXString Feature::GetFeatureName() const {
    return openCall("Feature::GetFeatureName", [&](sessionC& session) {
        // Called for its check that the tag is a feature; the display name itself comes from the
        // record.
        featureOf(session, Tag());
        return NXString(featureDisplayName(session.object(Tag())));
    });
}

void Feature::SetName(const NXString& name) {
    openCall("Feature::SetName", [&](sessionC& session) {
        featureOf(session, Tag());
        // The name is checked before the record is opened for editing, so a refused name leaves
        // the old one in place.
        checkFeatureName(name.str());
        session.editObject(Tag()).name = name.str();
    });
}

int Feature::Timestamp() const {
    return openCall("Feature::Timestamp",
                    [&](sessionC& session) { return featureOf(session, Tag()).timestamp; });
}

bool Feature::Suppressed() const {
    return openCall("Feature::Suppressed",
                    [&](sessionC& session) { return featureOf(session, Tag()).suppressed; });
}

void Feature::Suppress() {
    // Suppress() and Unsuppress() share one function that takes a list of features; the flag says
    // which way to go.
    openCall("Feature::Suppress",
             [&](sessionC& session) { suppressFeatures(session, {Tag()}, true); });
}

void Feature::Unsuppress() {
    openCall("Feature::Unsuppress",
             [&](sessionC& session) { suppressFeatures(session, {Tag()}, false); });
}

bool Feature::IsInternal() const {
    return openCall("Feature::IsInternal",
                    [&](sessionC& session) { return featureOf(session, Tag()).internal; });
}

std::vector<Feature*> Feature::GetChildren() const {
    return openCall("Feature::GetChildren", [&](sessionC& session) {
        return proxiesAs<Feature>(session, childrenOfFeature(session, Tag()));
    });
}

std::vector<NXObject*> Feature::GetEntities() const {
    return openCall("Feature::GetEntities", [&](sessionC& session) {
        return proxiesAs<NXObject>(session, objectsOfFeature(session, Tag()));
    });
}

std::vector<Body*> Feature::GetBodies() const {
    return openCall("Feature::GetBodies", [&](sessionC& session) {
        tag_t body = bodyOfFeature(session, Tag());
        // A feature yields at most one body here, so the vector holds one entry or none.
        return body ? std::vector<Body*>{proxyAs<Body>(session, body)} : std::vector<Body*>{};
    });
}

std::vector<Face*> Feature::GetFaces() const {
    return openCall("Feature::GetFaces", [&](sessionC& session) {
        // The last argument chooses the topology: false gives faces, and GetEdges() passes true
        // for edges.
        return proxiesAs<Face>(session, topologyMadeBy(session, Tag(), false));
    });
}

std::vector<Edge*> Feature::GetEdges() const {
    return openCall("Feature::GetEdges", [&](sessionC& session) {
        return proxiesAs<Edge>(session, topologyMadeBy(session, Tag(), true));
    });
}

std::vector<NXString> Feature::GetFeatureErrorMessages() const {
    // Besides what the feature engine may record, this list shows the messages that
    // giveCommitMessages appended at the commit.
    return openCall("Feature::GetFeatureErrorMessages",
                    [&](sessionC& session) { return texts(featureOf(session, Tag()).errors); });
}

std::vector<NXString> Feature::GetFeatureWarningMessages() const {
    return openCall("Feature::GetFeatureWarningMessages",
                    [&](sessionC& session) { return texts(featureOf(session, Tag()).warnings); });
}

// The type is written with its namespace because inside this class the bare name DatumAxis means
// this method. The same holds for DatumPlane() and Sketch() below.
NXOpen::DatumAxis* DatumAxisFeature::DatumAxis() const {
    return openCall("DatumAxisFeature::DatumAxis", [&](sessionC& session) {
        // Finds the datum object which commitDatum made for this feature, by its type number.
        return ownedOf<NXOpen::DatumAxis>(session, Tag(), UF_datum_axis_type);
    });
}

NXOpen::DatumPlane* DatumPlaneFeature::DatumPlane() const {
    return openCall("DatumPlaneFeature::DatumPlane", [&](sessionC& session) {
        return ownedOf<NXOpen::DatumPlane>(session, Tag(), UF_datum_plane_type);
    });
}

NXOpen::Sketch* SketchFeature::Sketch() const {
    return openCall("SketchFeature::Sketch", [&](sessionC& session) {
        return ownedOf<NXOpen::Sketch>(session, Tag(), UF_sketch_type);
    });
}

// ---- the collection ----

namespace {

// The common path of the Create calls: look up the part, refuse to edit, construct. existing is an
// untyped pointer because it is only tested for null, which lets features and sketches share the
// helper. The caller holds the new builder and has to end it with Destroy().
template <class B> B* newBuilder(const char* callName, tag_t part, const void* existing) {
    return openCall(callName, [&](sessionC& session) {
        // The result is unused; the lookup runs first so that a failure in it comes before any
        // builder is made.
        session.part(part);
        if (existing) {
            fail(NX_ERR_INVALID_ARGUMENT, "editing an existing feature is not offered");
        }
        // The constructor runs inside openCall, so an error while it makes its expressions or
        // collector takes the same route as any other failed call.
        return new B(part);
    });
}

} // namespace

// Each Create call has to pass its own public name, because the shared helper cannot tell which
// one it serves. The feature must be null; anything else is refused.
DatumCsysBuilder* FeatureCollection::CreateDatumCsysBuilder(Feature* feature) {
    return newBuilder<DatumCsysBuilder>("FeatureCollection::CreateDatumCsysBuilder", m_part,
                                        feature);
}

DatumAxisBuilder* FeatureCollection::CreateDatumAxisBuilder(Feature* feature) {
    return newBuilder<DatumAxisBuilder>("FeatureCollection::CreateDatumAxisBuilder", m_part,
                                        feature);
}

DatumPlaneBuilder* FeatureCollection::CreateDatumPlaneBuilder(Feature* feature) {
    return newBuilder<DatumPlaneBuilder>("FeatureCollection::CreateDatumPlaneBuilder", m_part,
                                         feature);
}

// Takes a sketch in place of a feature, under the same rule: only null is accepted.
SketchInPlaceBuilder* FeatureCollection::CreateSketchInPlaceBuilder2(Sketch* sketch) {
    return newBuilder<SketchInPlaceBuilder>("FeatureCollection::CreateSketchInPlaceBuilder2",
                                            m_part, sketch);
}

// The new builder makes its expressions at once, with a start of 0, an end of 25 and a draft angle
// of 0, so it must be destroyed even if it is never committed.
ExtrudeBuilder* FeatureCollection::CreateExtrudeBuilder(Feature* feature) {
    return newBuilder<ExtrudeBuilder>("FeatureCollection::CreateExtrudeBuilder", m_part, feature);
}

// Starts with a range of 0 to 360 and, like the extrude builder, holds expressions from the moment
// it is made.
RevolveBuilder* FeatureCollection::CreateRevolveBuilder(Feature* feature) {
    return newBuilder<RevolveBuilder>("FeatureCollection::CreateRevolveBuilder", m_part, feature);
}

HolePackageBuilder* FeatureCollection::CreateHolePackageBuilder(Feature* feature) {
    return newBuilder<HolePackageBuilder>("FeatureCollection::CreateHolePackageBuilder", m_part,
                                          feature);
}

EdgeBlendBuilder* FeatureCollection::CreateEdgeBlendBuilder(Feature* feature) {
    return newBuilder<EdgeBlendBuilder>("FeatureCollection::CreateEdgeBlendBuilder", m_part,
                                        feature);
}

ChamferBuilder* FeatureCollection::CreateChamferBuilder(Feature* feature) {
    return newBuilder<ChamferBuilder>("FeatureCollection::CreateChamferBuilder", m_part, feature);
}

RuledBuilder* FeatureCollection::CreateRuledBuilder(Feature* feature) {
    return newBuilder<RuledBuilder>("FeatureCollection::CreateRuledBuilder", m_part, feature);
}

BooleanBuilder* FeatureCollection::CreateBooleanBuilderUsingCollector(Feature* feature) {
    return newBuilder<BooleanBuilder>("FeatureCollection::CreateBooleanBuilderUsingCollector",
                                      m_part, feature);
}

CylinderBuilder* FeatureCollection::CreateCylinderBuilder(Feature* feature) {
    return newBuilder<CylinderBuilder>("FeatureCollection::CreateCylinderBuilder", m_part, feature);
}

ConeBuilder* FeatureCollection::CreateConeBuilder(Feature* feature) {
    return newBuilder<ConeBuilder>("FeatureCollection::CreateConeBuilder", m_part, feature);
}

SphereBuilder* FeatureCollection::CreateSphereBuilder(Feature* feature) {
    return newBuilder<SphereBuilder>("FeatureCollection::CreateSphereBuilder", m_part, feature);
}

TubeBuilder* FeatureCollection::CreateTubeBuilder(Feature* feature) {
    return newBuilder<TubeBuilder>("FeatureCollection::CreateTubeBuilder", m_part, feature);
}

// The builder makes its body collector on construction, so here too Destroy() is needed without a
// commit.
ExtractFaceBuilder* FeatureCollection::CreateExtractFaceBuilder(Feature* feature) {
    return newBuilder<ExtractFaceBuilder>("FeatureCollection::CreateExtractFaceBuilder", m_part,
                                          feature);
}

ColorFeatureBuilder* FeatureCollection::CreateColorFeatureBuilder(Feature* feature) {
    return newBuilder<ColorFeatureBuilder>("FeatureCollection::CreateColorFeatureBuilder", m_part,
                                           feature);
}

AssociativeArcBuilder* BaseFeatureCollection::CreateAssociativeArcBuilder(Feature* feature) {
    return newBuilder<AssociativeArcBuilder>("BaseFeatureCollection::CreateAssociativeArcBuilder",
                                             m_part, feature);
}

void FeatureCollection::LoadFeatureDataForSelection() {
    // The lookup of the part is the whole effect; no data is loaded and nothing is returned.
    openCall("FeatureCollection::LoadFeatureDataForSelection",
             [&](sessionC& session) { session.part(m_part); });
}

std::vector<Feature*> FeatureCollection::GetFeatures() const {
    return openCall("FeatureCollection::GetFeatures", [&](sessionC& session) {
        std::vector<Feature*> features;
        // Uses the order given by orderedFeatures, not the order in which the part stores its
        // objects. FindObject() walks the same list.
        for (const objectRecordC* record : orderedFeatures(*session.part(m_part).state)) {
            features.push_back(proxyAs<Feature>(session, record->tag));
        }
        return features;
    });
}

Feature* FeatureCollection::FindObject(const NXString& name) const {
    return openCall("FeatureCollection::FindObject", [&](sessionC& session) {
        for (const objectRecordC* record : orderedFeatures(*session.part(m_part).state)) {
            // Both names are tried on one feature before the next is looked at. An earlier feature
            // that matches by journal identifier therefore wins over a later one that matches by
            // display name, and of two equal display names the first is returned.
            if (featureDisplayName(*record) == name.str() ||
                proxyAs<Feature>(session, record->tag)->JournalIdentifier().str() == name.str()) {
                return proxyAs<Feature>(session, record->tag);
            }
        }
        // No match is an error, not a null pointer. The lambda needs no return after this because
        // fail does not come back.
        fail(NX_ERR_INVALID_ARGUMENT, "no feature '" + name.str() + "'");
    });
}

std::vector<Feature*> FeatureCollection::GetAssociatedFeaturesOfFace(Face* face) const {
    return openCall("FeatureCollection::GetAssociatedFeaturesOfFace", [&](sessionC& session) {
        // One feature at most is found for a face, so the vector has one entry, or none when the
        // lookup gives no tag.
        tag_t feature = featureOfObject(session, tagOf(face, "face"));
        return feature ? std::vector<Feature*>{proxyAs<Feature>(session, feature)}
                       : std::vector<Feature*>{};
    });
}

std::vector<Feature*> FeatureCollection::GetAssociatedFeaturesOfEdge(Edge* edge) const {
    return openCall("FeatureCollection::GetAssociatedFeaturesOfEdge", [&](sessionC& session) {
        // Works as for faces: one feature or an empty vector.
        tag_t feature = featureOfObject(session, tagOf(edge, "edge"));
        return feature ? std::vector<Feature*>{proxyAs<Feature>(session, feature)}
                       : std::vector<Feature*>{};
    });
}

// Same scheme as in ExpressionCollection: begin() and end() each gather the features again, and
// both iterators must end up in the same vector, so keep the two methods alike.
std::vector<Feature*>::iterator FeatureCollection::begin() {
    return iterationCopy(m_items, GetFeatures()).begin();
}

std::vector<Feature*>::iterator FeatureCollection::end() {
    return iterationCopy(m_items, GetFeatures()).end();
}

} // namespace Features

std::vector<UpdateStatusEntry> Part::GetUpdateStatusReport() {
    return openCall("Part::GetUpdateStatusReport", [&](sessionC& session) {
        std::vector<UpdateStatusEntry> report;
        // Each entry is turned from the engine's form into the public one, with the feature's tag
        // replaced by its proxy. The braces fill the fields by position: feature, name, message.
        // With no entries the report is empty.
        for (const updateEntryC& entry : updateStatusOf(session, Tag())) {
            report.push_back(
                {proxyAs<Features::Feature>(session, entry.feature), entry.name, entry.message});
        }
        return report;
    });
}

} // namespace NXOpen
