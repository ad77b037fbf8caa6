// Writing and reading the geometry payloads in the part file. Bodies are stored as BREP text
// with the local ids and names of their faces and edges in TopExp::MapShapes order, which the
// text keeps, so faces and edges get their records (and handles) back on reopen.
#include "partfile/geomCodecs.h"

#include "partfile/internal/jsonValues.h"

#include "geom/bodyDataC.h"
#include "geom/brepText.h"
#include "geom/facetModel.h"
#include "geom/featureDataC.h"
#include "geom/geomPayloads.h"
#include "session/nxErrorC.h"

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

namespace nxstandin {

namespace {

// clang-format off
const char* const kCurveShapes[] = {"point", "line", "arc", "ellipse"};
const char* const kSmartRoles[] = {"direction", "axis", "plane", "xform"};
// clang-format on

jsonT ruleJson(const ruleC& rule) {
    return {{"kind", ruleKindName(rule.kind)},
            {"ids", idList(rule.ids)},
            {"otherIds", idList(rule.otherIds)},
            {"includeSheets", rule.includeSheets}};
}

std::vector<ruleC> rules(const jsonT& list, const jsonReaderC& reader, const std::string& where) {
    if (!list.is_array()) {
        reader.bad(where, "is not an array");
    }
    std::vector<ruleC> out;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string item = where + "[" + std::to_string(i) + "]";
        ruleC rule;
        if (!ruleKindFromName(reader.text(list[i], "kind", item), rule.kind)) {
            reader.bad(keyPath(item, "kind"), "is not a rule kind");
        }
        rule.ids = ids(list[i], "ids", reader, item);
        rule.otherIds = ids(list[i], "otherIds", reader, item);
        rule.includeSheets = reader.boolean(list[i], "includeSheets", item);
        out.push_back(std::move(rule));
    }
    return out;
}

// What an object follows (a local id), written only when it follows something: files written
// before objects followed their sources lack the key.
void putFollowed(jsonT& data, const char* key, uint32_t id) {
    if (id != 0) {
        data[key] = id;
    }
}

uint32_t followed(const jsonT& data, const char* key, const jsonReaderC& reader,
                  const std::string& where) {
    return data.contains(key) ? localId(data, key, reader, where) : 0;
}

} // namespace

void writeCurve(const objectPayloadC& payload, jsonT& data) {
    const auto& curve = static_cast<const curveDataC&>(payload);
    data["shape"] = kCurveShapes[static_cast<size_t>(curve.shape)];
    data["start"] = triple(curve.start);
    data["end"] = triple(curve.end);
    data["matrix"] = nine(curve.matrix);
    data["matrixId"] = curve.matrixId;
    data["center"] = triple(curve.center);
    data["radius"] = curve.radius;
    data["startAngle"] = curve.startAngle;
    data["endAngle"] = curve.endAngle;
    data["major"] = curve.major;
    data["minor"] = curve.minor;
    data["rotation"] = curve.rotation;
    putFollowed(data, "expression", curve.expression);
}

payloadReadT readCurve(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto curve = std::make_shared<curveDataC>();
    curve->shape = enumOf<curveDataC::shapeE>(kCurveShapes, data, "shape", reader, where);
    curve->start = numbers<3>(data, "start", reader, where);
    curve->end = numbers<3>(data, "end", reader, where);
    curve->matrix = numbers<9>(data, "matrix", reader, where);
    curve->matrixId = localId(data, "matrixId", reader, where);
    curve->center = numbers<3>(data, "center", reader, where);
    curve->radius = reader.number(data, "radius", where);
    curve->startAngle = reader.number(data, "startAngle", where);
    curve->endAngle = reader.number(data, "endAngle", where);
    curve->major = reader.number(data, "major", where);
    curve->minor = reader.number(data, "minor", where);
    curve->rotation = reader.number(data, "rotation", where);
    curve->expression = followed(data, "expression", reader, where);
    return curve;
}

void writeMatrix(const objectPayloadC& payload, jsonT& data) {
    data["values"] = nine(static_cast<const matrixDataC&>(payload).values);
}

payloadReadT readMatrix(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto matrix = std::make_shared<matrixDataC>();
    matrix->values = numbers<9>(data, "values", reader, where);
    return matrix;
}

void writeCsys(const objectPayloadC& payload, jsonT& data) {
    const auto& csys = static_cast<const csysDataC&>(payload);
    data["origin"] = triple(csys.origin);
    data["matrix"] = nine(csys.matrix);
    data["matrixId"] = csys.matrixId;
}

payloadReadT readCsys(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto csys = std::make_shared<csysDataC>();
    csys->origin = numbers<3>(data, "origin", reader, where);
    csys->matrix = numbers<9>(data, "matrix", reader, where);
    csys->matrixId = localId(data, "matrixId", reader, where);
    return csys;
}

void writeDatum(const objectPayloadC& payload, jsonT& data) {
    const auto& datum = static_cast<const datumDataC&>(payload);
    data["origin"] = triple(datum.origin);
    data["direction"] = triple(datum.direction);
    data["xDirection"] = triple(datum.xDirection);
    data["feature"] = datum.feature;
    putFollowed(data, "followPoint", datum.followPoint);
    putFollowed(data, "followPoint2", datum.followPoint2);
    putFollowed(data, "followDirection", datum.followDirection);
}

payloadReadT readDatum(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto datum = std::make_shared<datumDataC>();
    datum->origin = numbers<3>(data, "origin", reader, where);
    datum->direction = numbers<3>(data, "direction", reader, where);
    datum->xDirection = numbers<3>(data, "xDirection", reader, where);
    datum->feature = localId(data, "feature", reader, where);
    datum->followPoint = followed(data, "followPoint", reader, where);
    datum->followPoint2 = followed(data, "followPoint2", reader, where);
    datum->followDirection = followed(data, "followDirection", reader, where);
    return datum;
}

void writeSmart(const objectPayloadC& payload, jsonT& data) {
    const auto& smart = static_cast<const smartDataC&>(payload);
    data["role"] = kSmartRoles[static_cast<size_t>(smart.role)];
    data["origin"] = triple(smart.origin);
    data["vector"] = triple(smart.vector);
    data["matrix"] = nine(smart.matrix);
    putFollowed(data, "point", smart.point);
    putFollowed(data, "expression", smart.expression);
    putFollowed(data, "followedDirection", smart.direction);
    if (smart.reversed) {
        data["reversed"] = true;
    }
}

payloadReadT readSmart(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto smart = std::make_shared<smartDataC>();
    smart->role = enumOf<smartDataC::roleE>(kSmartRoles, data, "role", reader, where);
    smart->origin = numbers<3>(data, "origin", reader, where);
    smart->vector = numbers<3>(data, "vector", reader, where);
    smart->matrix = numbers<9>(data, "matrix", reader, where);
    smart->point = followed(data, "point", reader, where);
    smart->expression = followed(data, "expression", reader, where);
    smart->direction = followed(data, "followedDirection", reader, where);
    smart->reversed = data.contains("reversed") && reader.boolean(data, "reversed", where);
    return smart;
}

namespace {

const char* const kSketchConstraintKinds[] = {"perpendicular", "midpoint"};

// Two local ids, or two integers, of a constraint or dimension entry.
std::array<uint32_t, 2> idPair(const jsonT& entry, const char* key, const jsonReaderC& reader,
                               const std::string& where) {
    std::vector<uint32_t> pair = ids(entry, key, reader, where);
    if (pair.size() != 2) {
        reader.bad(keyPath(where, key), "does not hold two local ids");
    }
    return {pair[0], pair[1]};
}

std::array<int, 2> intPair(const jsonT& entry, const char* key, const jsonReaderC& reader,
                           const std::string& where) {
    std::array<double, 2> pair = numbers<2>(entry, key, reader, where);
    return {static_cast<int>(pair[0]), static_cast<int>(pair[1])};
}

// Entries of a list of the sketch (an absent list is empty).
const jsonT& sketchList(const jsonT& data, const char* key, const jsonReaderC& reader,
                        const std::string& where) {
    static const jsonT kEmpty = jsonT::array();
    if (!data.contains(key)) {
        return kEmpty;
    }
    const jsonT& list = reader.member(data, key, where);
    if (!list.is_array()) {
        reader.bad(keyPath(where, key), "is not an array");
    }
    return list;
}

std::vector<sketchConstraintC> sketchConstraints(const jsonT& data, const jsonReaderC& reader,
                                                 const std::string& where) {
    std::vector<sketchConstraintC> constraints;
    const jsonT& list = sketchList(data, "constraints", reader, where);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = keyPath(where, "constraints") + "[" + std::to_string(i) + "]";
        sketchConstraintC constraint;
        constraint.kind =
            enumOf<sketchConstraintC::kindE>(kSketchConstraintKinds, list[i], "kind", reader, at);
        constraint.ids = idPair(list[i], "ids", reader, at);
        constraint.pointTypes = intPair(list[i], "pointTypes", reader, at);
        constraints.push_back(constraint);
    }
    return constraints;
}

std::vector<sketchDimensionC> sketchDimensions(const jsonT& data, const jsonReaderC& reader,
                                               const std::string& where) {
    std::vector<sketchDimensionC> dimensions;
    const jsonT& list = sketchList(data, "dimensions", reader, where);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = keyPath(where, "dimensions") + "[" + std::to_string(i) + "]";
        sketchDimensionC dimension;
        dimension.ids = idPair(list[i], "ids", reader, at);
        dimension.assoc = intPair(list[i], "assoc", reader, at);
        dimension.origin = numbers<3>(list[i], "origin", reader, at);
        dimension.expression = localId(list[i], "expression", reader, at);
        dimensions.push_back(dimension);
    }
    return dimensions;
}

} // namespace

void writeSketch(const objectPayloadC& payload, jsonT& data) {
    const auto& sketch = static_cast<const sketchDataC&>(payload);
    data["origin"] = triple(sketch.origin);
    data["matrix"] = nine(sketch.matrix);
    data["curves"] = idList(sketch.curves);
    jsonT constraints = jsonT::array();
    for (const sketchConstraintC& constraint : sketch.constraints) {
        constraints.push_back(
            {{"kind", kSketchConstraintKinds[static_cast<size_t>(constraint.kind)]},
             {"ids", idList({constraint.ids[0], constraint.ids[1]})},
             {"pointTypes", {constraint.pointTypes[0], constraint.pointTypes[1]}}});
    }
    data["constraints"] = constraints;
    jsonT dimensions = jsonT::array();
    for (const sketchDimensionC& dimension : sketch.dimensions) {
        dimensions.push_back({{"ids", idList({dimension.ids[0], dimension.ids[1]})},
                              {"assoc", {dimension.assoc[0], dimension.assoc[1]}},
                              {"origin", triple(dimension.origin)},
                              {"expression", dimension.expression}});
    }
    data["dimensions"] = dimensions;
    data["feature"] = sketch.feature;
    putFollowed(data, "planeRef", sketch.planeRef);
    putFollowed(data, "axisRef", sketch.axisRef);
    putFollowed(data, "originRef", sketch.originRef);
    data["active"] = sketch.active;
    data["preferences"] = {{"continuousAutoDimensioning", sketch.continuousAutoDimensioning},
                           {"inferredConstraints", sketch.inferredConstraints},
                           {"solvingTolerance", sketch.solvingTolerance}};
}

payloadReadT readSketch(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto sketch = std::make_shared<sketchDataC>();
    sketch->origin = numbers<3>(data, "origin", reader, where);
    sketch->matrix = numbers<9>(data, "matrix", reader, where);
    sketch->curves = ids(data, "curves", reader, where);
    sketch->constraints = sketchConstraints(data, reader, where);
    sketch->dimensions = sketchDimensions(data, reader, where);
    sketch->feature = localId(data, "feature", reader, where);
    sketch->planeRef = followed(data, "planeRef", reader, where);
    sketch->axisRef = followed(data, "axisRef", reader, where);
    sketch->originRef = followed(data, "originRef", reader, where);
    sketch->active = reader.boolean(data, "active", where);
    if (data.contains("preferences")) { // files written before sketches kept them lack it
        std::string at = keyPath(where, "preferences");
        const jsonT& preferences = data["preferences"];
        sketch->continuousAutoDimensioning =
            reader.boolean(preferences, "continuousAutoDimensioning", at);
        sketch->inferredConstraints = reader.boolean(preferences, "inferredConstraints", at);
        sketch->solvingTolerance = reader.boolean(preferences, "solvingTolerance", at);
    }
    return sketch;
}

void writeRuleSet(const objectPayloadC& payload, jsonT& data) {
    const auto& set = static_cast<const ruleSetDataC&>(payload);
    data["collector"] = set.collector;
    jsonT list = jsonT::array();
    for (const ruleC& rule : set.rules) {
        list.push_back(ruleJson(rule));
    }
    data["rules"] = list;
    data["distanceTolerance"] = set.distanceTolerance;
    data["chainingTolerance"] = set.chainingTolerance;
    data["allowSelfIntersection"] = set.allowSelfIntersection;
}

payloadReadT readRuleSet(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto set = std::make_shared<ruleSetDataC>(reader.boolean(data, "collector", where));
    set->rules = rules(reader.member(data, "rules", where), reader, keyPath(where, "rules"));
    set->distanceTolerance = reader.number(data, "distanceTolerance", where);
    set->chainingTolerance = reader.number(data, "chainingTolerance", where);
    set->allowSelfIntersection = reader.boolean(data, "allowSelfIntersection", where);
    return set;
}

namespace {

jsonT paramJson(const paramC& param) {
    jsonT entry = {{"kind", paramKindName(param.kind)}};
    switch (param.kind) {
    case paramC::kindE::Number:
        entry["value"] = param.number;
        break;
    case paramC::kindE::Integer:
        entry["value"] = param.integer;
        break;
    case paramC::kindE::Text:
        entry["value"] = param.text;
        break;
    case paramC::kindE::Vector:
        entry["value"] = triple(param.vector);
        break;
    case paramC::kindE::Expression:
        entry["value"] = param.expression;
        break;
    case paramC::kindE::Ids:
        entry["value"] = idList(param.ids);
        break;
    case paramC::kindE::Rules: {
        jsonT list = jsonT::array();
        for (const ruleC& rule : param.rules) {
            list.push_back(ruleJson(rule));
        }
        entry["value"] = list;
        break;
    }
    }
    return entry;
}

paramC readParam(const jsonT& entry, const jsonReaderC& reader, const std::string& where) {
    paramC param;
    if (!paramKindFromName(reader.text(entry, "kind", where), param.kind)) {
        reader.bad(keyPath(where, "kind"), "is not a parameter kind");
    }
    switch (param.kind) {
    case paramC::kindE::Number:
        param.number = reader.number(entry, "value", where);
        break;
    case paramC::kindE::Integer:
        param.integer = reader.integer(entry, "value", where);
        break;
    case paramC::kindE::Text:
        param.text = reader.text(entry, "value", where);
        break;
    case paramC::kindE::Vector:
        param.vector = numbers<3>(entry, "value", reader, where);
        break;
    case paramC::kindE::Expression:
        param.expression = localId(entry, "value", reader, where);
        break;
    case paramC::kindE::Ids:
        param.ids = ids(entry, "value", reader, where);
        break;
    case paramC::kindE::Rules:
        param.rules = rules(reader.member(entry, "value", where), reader, keyPath(where, "value"));
        break;
    }
    return param;
}

} // namespace

void writeFeature(const objectPayloadC& payload, jsonT& data) {
    const auto& feature = static_cast<const featureDataC&>(payload);
    data["type"] = feature.type;
    data["timestamp"] = feature.timestamp;
    data["order"] = feature.order;
    data["suppressed"] = feature.suppressed;
    data["browseable"] = feature.browseable;
    data["internal"] = feature.internal;
    jsonT params = jsonT::object();
    for (const auto& [key, param] : feature.params) {
        params[key] = paramJson(param);
    }
    data["params"] = params;
    data["parents"] = idList(feature.parents);
    data["owned"] = idList(feature.owned);
    data["body"] = feature.body;
    data["errors"] = textList(feature.errors);
    data["warnings"] = textList(feature.warnings);
    data["builtFrom"] = feature.builtFrom;
}

payloadReadT readFeature(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto feature = std::make_shared<featureDataC>();
    feature->type = reader.text(data, "type", where);
    if (!featureKind(feature->type)) {
        reader.bad(keyPath(where, "type"), "'" + feature->type + "' is not a feature type");
    }
    feature->timestamp = reader.integer(data, "timestamp", where);
    feature->order = reader.integer(data, "order", where);
    feature->suppressed = reader.boolean(data, "suppressed", where);
    feature->browseable = reader.boolean(data, "browseable", where);
    feature->internal = reader.boolean(data, "internal", where);
    const jsonT& params = reader.member(data, "params", where);
    if (!params.is_object()) {
        reader.bad(keyPath(where, "params"), "is not an object");
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        feature->params[it.key()] =
            readParam(it.value(), reader, keyPath(where, "params") + "." + it.key());
    }
    feature->parents = ids(data, "parents", reader, where);
    feature->owned = ids(data, "owned", reader, where);
    feature->body = localId(data, "body", reader, where);
    feature->errors = texts(data, "errors", reader, where);
    feature->warnings = texts(data, "warnings", reader, where);
    feature->builtFrom = reader.text(data, "builtFrom", where);
    return feature;
}

void writeBody(const objectPayloadC& payload, jsonT& data) {
    const auto& body = static_cast<const bodyDataC&>(payload);
    std::string brep = brepTextOf(body.shape);
    data["feature"] = body.feature;
    data["density"] = body.density;
    data["brep"] = brep;
    data["brepSum"] = brepSumOf(brep);
    std::vector<uint32_t> faceIds;
    std::vector<std::string> faceNames;
    for (const faceEntryC& face : body.faces) {
        faceIds.push_back(face.id);
        faceNames.push_back(face.name);
    }
    std::vector<uint32_t> edgeIds;
    for (const edgeEntryC& edge : body.edges) {
        edgeIds.push_back(edge.id);
    }
    data["faces"] = idList(faceIds);
    data["faceNames"] = textList(faceNames);
    data["edges"] = idList(edgeIds);
}

payloadReadT readBody(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto body = std::make_shared<bodyDataC>();
    body->feature = localId(data, "feature", reader, where);
    body->density = reader.number(data, "density", where);
    std::string why;
    body->shape =
        shapeOfBrepText(reader.text(data, "brep", where), reader.text(data, "brepSum", where), why);
    if (body->shape.IsNull()) {
        reader.bad(keyPath(where, "brep"), why);
    }
    std::vector<uint32_t> faceIds = ids(data, "faces", reader, where);
    std::vector<std::string> faceNames = texts(data, "faceNames", reader, where);
    std::vector<uint32_t> edgeIds = ids(data, "edges", reader, where);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(body->shape, TopAbs_FACE, faces);
    if (faceIds.size() != static_cast<size_t>(faces.Extent()) ||
        faceNames.size() != faceIds.size()) {
        reader.bad(keyPath(where, "faces"), "does not list every face of the shape once");
    }
    faceNamesT names(faces.Extent() + 1);
    for (int i = 1; i <= faces.Extent(); ++i) {
        names.Bind(faces(i), faceNames[static_cast<size_t>(i - 1)]);
    }
    describeTopology(body->shape, names, *body);
    if (edgeIds.size() != body->edges.size()) {
        reader.bad(keyPath(where, "edges"), "does not list every edge of the shape once");
    }
    for (size_t i = 0; i < faceIds.size(); ++i) {
        body->faces[i].id = faceIds[i];
    }
    for (size_t i = 0; i < edgeIds.size(); ++i) {
        body->edges[i].id = edgeIds[i];
    }
    body->index();
    return body;
}

void writeTopology(const objectPayloadC& payload, jsonT& data) {
    const auto& topology = static_cast<const topologyDataC&>(payload);
    data["edge"] = topology.edge;
    data["body"] = topology.body;
}

payloadReadT readTopology(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    bool edge = reader.boolean(data, "edge", where);
    return std::make_shared<topologyDataC>(edge, localId(data, "body", reader, where));
}

void writeFacets(const objectPayloadC& payload, jsonT& data) {
    const auto& model = static_cast<const facetModelDataC&>(payload);
    data["solid"] = model.solid;
    data["faces"] = idList(model.faces);
    data["faceStart"] = idList(model.faceStart);
    jsonT numbers = jsonT::array();
    for (const facetC& facet : model.facets) {
        for (const auto* corners : {&facet.vertices, &facet.normals}) {
            for (const vec3T& corner : *corners) {
                for (double value : corner) {
                    numbers.push_back(value);
                }
            }
        }
    }
    data["facets"] = numbers; // per facet three vertices, then three normals
}

payloadReadT readFacets(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto model = std::make_shared<facetModelDataC>();
    model->solid = localId(data, "solid", reader, where);
    model->faces = ids(data, "faces", reader, where);
    model->faceStart = ids(data, "faceStart", reader, where);
    const jsonT& numbers = reader.member(data, "facets", where);
    if (!numbers.is_array() || numbers.size() % 18 != 0) {
        reader.bad(keyPath(where, "facets"), "is not 18 numbers per facet");
    }
    for (size_t i = 0; i < numbers.size(); i += 18) {
        facetC facet;
        for (size_t k = 0; k < 18; ++k) {
            if (!numbers[i + k].is_number()) {
                reader.bad(keyPath(where, "facets"), "holds something that is not a number");
            }
            vec3T& corner = k < 9 ? facet.vertices[k / 3] : facet.normals[(k - 9) / 3];
            corner[k % 3] = numbers[i + k].get<double>();
        }
        model->facets.push_back(facet);
    }
    // Face ids must index the facet runs: one start per face and the count last, ascending.
    bool ordered = model->faceStart.size() == model->faces.size() + 1 &&
                   model->faceStart.back() == model->facets.size();
    for (size_t i = 1; ordered && i < model->faceStart.size(); ++i) {
        ordered = model->faceStart[i - 1] <= model->faceStart[i];
    }
    if (!ordered) {
        reader.bad(keyPath(where, "faceStart"), "does not divide the facets among the faces");
    }
    return model;
}

void checkTopologyRecords(const partStateC& state, const jsonReaderC& reader) {
    for (const auto& record : state.objects) {
        std::string where = "record " + std::to_string(record->localId);
        if (const auto* topology = record->as<topologyDataC>()) {
            const objectRecordC* owner = state.find(topology->body);
            const auto* body = owner ? owner->as<bodyDataC>() : nullptr;
            int index = body ? body->indexOf(record->localId, topology->edge) : -1;
            int subtype = topology->edge ? UF_solid_edge_subtype : UF_solid_face_subtype;
            if (index < 0 || record->type != UF_solid_type || record->subtype != subtype) {
                reader.bad(where, "is a face or edge that its body does not list");
            }
        }
        const auto* body = record->as<bodyDataC>();
        if (!body) {
            continue;
        }
        if (record->type != UF_solid_type || record->subtype != UF_solid_body_subtype) {
            reader.bad(where, "holds a body but is not of the body type");
        }
        auto listed = [&](uint32_t id, bool edge) {
            const objectRecordC* member = state.find(id);
            const auto* topology = member ? member->as<topologyDataC>() : nullptr;
            if (!topology || topology->edge != edge || topology->body != record->localId) {
                reader.bad(where, "lists " + std::to_string(id) +
                                      (edge ? ", which is not one of its edges"
                                            : ", which is not one of its faces"));
            }
        };
        for (const faceEntryC& face : body->faces) {
            listed(face.id, false);
        }
        for (const edgeEntryC& edge : body->edges) {
            listed(edge.id, true);
        }
    }
}

} // namespace nxstandin
