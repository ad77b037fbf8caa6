// Symbolic thread features: the checks of their input and their parameters.
#include "geom/threadFeature.h"

#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"

#include <cstdlib>

namespace nxstandin {

namespace {

[[noreturn]] void badThread(const std::string& what) {
    fail(NX_ERR_THREAD_INPUT, what);
}

void checkNumber(const std::string& text, const char* what, bool required) {
    if (text.empty() && !required) {
        return;
    }
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != '\0') {
        badThread(std::string(what) + " '" + text + "' is not a number");
    }
}

// Text parameters of the record, by key.
// clang-format off
const std::pair<const char*, std::string threadInputC::*> kTexts[] = {
    {"length", &threadInputC::length},       {"form", &threadInputC::form},
    {"method", &threadInputC::method},       {"callout", &threadInputC::callout},
    {"major", &threadInputC::majorDiameter}, {"minor", &threadInputC::minorDiameter},
    {"tapped", &threadInputC::tappedDiameter}, {"pitch", &threadInputC::pitch},
    {"angle", &threadInputC::angle}};
const std::pair<const char*, int threadInputC::*> kIntegers[] = {
    {"includeInstances", &threadInputC::includeInstances}, {"rotation", &threadInputC::rotation},
    {"lengthFlag", &threadInputC::lengthFlag},             {"tapered", &threadInputC::tapered},
    {"starts", &threadInputC::starts},                     {"internal", &threadInputC::internal}};
// clang-format on

// True for a face record whose surface is of that type.
bool isFaceOfType(const sessionC& session, tag_t tag, int type) {
    const auto* topology = session.object(tag).as<topologyDataC>();
    return topology && !topology->edge && faceTypeOf(faceRef(session, tag).face()) == type;
}

const paramC& paramOf(const featureDataC& feature, const char* key) {
    static const paramC kNone;
    const paramC* found = feature.param(key);
    return found ? *found : kNone;
}

} // namespace

tag_t createThread(sessionC& session, const threadInputC& input) {
    if (!isFaceOfType(session, input.cylinderFace, UF_MODL_CYLINDRICAL_FACE)) {
        badThread("the thread's face is not a cylindrical face");
    }
    tag_t part = session.tagEntry(input.cylinderFace)->part;
    bool datumPlane = session.object(input.startFace).type == UF_datum_plane_type;
    if (session.tagEntry(input.startFace)->part != part ||
        (!datumPlane && !isFaceOfType(session, input.startFace, UF_MODL_PLANAR_FACE))) {
        badThread("the thread starts neither at a planar face nor at a datum plane");
    }
    if (norm(input.axis) < 1e-12) {
        badThread("the thread's axis has no direction");
    }
    checkNumber(input.length, "the length", true);
    checkNumber(input.majorDiameter, "the major diameter", true);
    checkNumber(input.minorDiameter, "the minor diameter", true);
    checkNumber(input.tappedDiameter, "the tapped diameter", false);
    checkNumber(input.pitch, "the pitch", true);
    checkNumber(input.angle, "the angle", false);
    const partStateC& state = *session.part(part).state;
    featureDataC feature;
    feature.type = "SYMBOLIC_THREAD";
    uint32_t body = 0;
    feature.params["cylinderFace"] =
        paramC::ofText(topologyNameOf(state, session.tagEntry(input.cylinderFace)->localId, body));
    if (datumPlane) {
        feature.params["startPlane"] = paramC::ofIds({session.tagEntry(input.startFace)->localId});
    } else {
        uint32_t startBody = 0;
        feature.params["startFace"] = paramC::ofText(
            topologyNameOf(state, session.tagEntry(input.startFace)->localId, startBody));
    }
    feature.params["axis"] = paramC::ofVector(unit(input.axis));
    for (const auto& [key, member] : kTexts) {
        feature.params[key] = paramC::ofText(input.*member);
    }
    for (const auto& [key, member] : kIntegers) {
        feature.params[key] = paramC::ofInteger(input.*member);
    }
    feature.body = body;
    feature.parents = parentFeatures(state, {}, {body});
    if (datumPlane) {
        tag_t planeFeature = featureOfObject(session, input.startFace);
        if (planeFeature != NULL_TAG) {
            feature.parents.push_back(session.tagEntry(planeFeature)->localId);
        }
    }
    return commitFeature(session, part, feature);
}

std::vector<threadRecordC> threadsOf(const sessionC& session, tag_t part) {
    std::vector<threadRecordC> threads;
    const partStateC& state = *session.part(part).state;
    auto faceNamed = [&](uint32_t body, const std::string& name) -> tag_t {
        const objectRecordC* record = state.find(body);
        const auto* data = record ? record->as<bodyDataC>() : nullptr;
        uint32_t id = data ? data->idOfName(name) : 0;
        return id ? tagOfLocal(session, part, id) : NULL_TAG;
    };
    for (const objectRecordC* record : orderedFeatures(state)) {
        const featureDataC& feature = featureData(record);
        if (feature.type != "SYMBOLIC_THREAD") {
            continue;
        }
        threadRecordC thread;
        thread.feature = record->tag;
        thread.layer = record->layer;
        thread.cylinderFace = faceNamed(feature.body, paramOf(feature, "cylinderFace").text);
        const paramC& plane = paramOf(feature, "startPlane");
        thread.startFace = plane.ids.empty()
                               ? faceNamed(feature.body, paramOf(feature, "startFace").text)
                               : tagOfLocal(session, part, plane.ids.front());
        thread.values.axis = paramOf(feature, "axis").vector;
        for (const auto& [key, member] : kTexts) {
            thread.values.*member = paramOf(feature, key).text;
        }
        for (const auto& [key, member] : kIntegers) {
            thread.values.*member = static_cast<int>(paramOf(feature, key).integer);
        }
        threads.push_back(std::move(thread));
    }
    return threads;
}

} // namespace nxstandin
