// Replaying the member features of a user-defined feature in the work part and building them as
// the members of the "UDF" feature.
#include "records/udfReplay.h"

#include "geom/brepText.h"
#include "geom/geomObjects.h"
#include "geom/sketchSolve.h"
#include "geom/topologyQueries.h"
#include "geom/vectorMath.h"
#include "records/copiedFormulas.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"
#include "session/partStateC.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <map>
#include <set>
#include <string>

namespace nxstandin {

namespace {

[[noreturn]] void replayFails(const std::string& detail) {
    fail(NX_ERR_UDF_REPLAY_FAILED, detail);
}

// The map from one frame (origin, rows X, Y, Z) of the definition part to another of the work
// part: a point at coordinates c in the first lands at coordinates c in the second, at its
// physical size (lengths times the ratio of the parts' units). Both frames the identity when the
// UDF has no planar parent.
struct rigidMapC {
    vec3T fromOrigin{};
    mat3T fromAxes = kIdentityMatrix;
    vec3T toOrigin{};
    mat3T toAxes = kIdentityMatrix;
    double ratio = 1.0; // one length unit of the definition part in the work part's unit

    vec3T direction(const vec3T& v) const {
        vec3T local = {dot(row(fromAxes, 0), v), dot(row(fromAxes, 1), v),
                       dot(row(fromAxes, 2), v)};
        return add(add(scale(row(toAxes, 0), local[0]), scale(row(toAxes, 1), local[1])),
                   scale(row(toAxes, 2), local[2]));
    }
    vec3T point(const vec3T& p) const {
        return add(toOrigin, scale(direction(sub(p, fromOrigin)), ratio));
    }
    double length(double value) const { return value * ratio; }
    // The map as the kernel's transformation: rotation and unit factor, then the move.
    gp_Trsf transformation() const {
        const vec3T t = point({0, 0, 0});
        std::array<vec3T, 3> columns{};
        for (size_t c = 0; c < 3; ++c) {
            vec3T axis{};
            axis[c] = 1.0;
            columns[c] = scale(direction(axis), ratio);
        }
        gp_Trsf trsf;
        trsf.SetValues(columns[0][0], columns[1][0], columns[2][0], t[0], columns[0][1],
                       columns[1][1], columns[2][1], t[1], columns[0][2], columns[1][2],
                       columns[2][2], t[2]);
        return trsf;
    }
    mat3T matrix(const mat3T& m) const {
        mat3T out{};
        for (int r = 0; r < 3; ++r) {
            vec3T moved = direction(row(m, r));
            for (int c = 0; c < 3; ++c) {
                out[static_cast<size_t>(r * 3 + c)] = moved[static_cast<size_t>(c)];
            }
        }
        return out;
    }
};

// R^T * c: a centre given in the frame of matrix, in absolute coordinates.
vec3T absoluteOf(const mat3T& matrix, const vec3T& c) {
    return add(add(scale(row(matrix, 0), c[0]), scale(row(matrix, 1), c[1])),
               scale(row(matrix, 2), c[2]));
}

vec3T relativeOf(const mat3T& matrix, const vec3T& p) {
    return {dot(row(matrix, 0), p), dot(row(matrix, 1), p), dot(row(matrix, 2), p)};
}

// The frame of a planar parent: a planar face (the point UF_MODL_ask_face_data gives, Z its
// outward normal) or a datum plane. False for any other object.
bool planarFrameOf(const sessionC& session, tag_t object, vec3T& origin, mat3T& axes) {
    const objectRecordC& record = session.object(object);
    if (const auto* topology = record.as<topologyDataC>()) {
        if (topology->edge) {
            return false;
        }
        faceDataC data = faceDataOf(faceRef(session, object).face());
        if (data.type != UF_MODL_PLANAR_FACE) {
            return false;
        }
        origin = data.point;
        return frameFromZX(scale(data.direction, data.normalDirection), {1, 0, 0}, axes);
    }
    return record.type == UF_datum_plane_type && planeFrameOfObject(session, object, origin, axes);
}

bool sameRule(const ruleC& a, const ruleC& b) {
    return a.kind == b.kind && a.ids == b.ids && a.otherIds == b.otherIds &&
           a.includeSheets == b.includeSheets;
}

bool sameRules(const std::vector<ruleC>& a, const std::vector<ruleC>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!sameRule(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// One replay: the definition part's local ids and what stands for them in the work part.
class replayC {
public:
    replayC(sessionC& session, tag_t work, uint32_t container, const udfReplayInputC& input)
        : m_session(session), m_work(work), m_container(container), m_input(input) {}

    std::vector<uint32_t> run() {
        m_map.ratio = unitsRatio(definition().units, work().units);
        mapParents();
        copyExpressions();
        for (tag_t member : m_input.members) {
            copyMember(member);
        }
        solveSketches(m_session, m_work);
        return m_containerOwned;
    }

private:
    const partStateC& definition() const { return *m_session.part(m_input.definitionPart).state; }
    const partStateC& work() const { return *m_session.part(m_work).state; }
    uint32_t definitionId(tag_t tag) const {
        return localIdIn(m_session, m_input.definitionPart, tag, "an object of the definition");
    }

    void mapParents();
    void copyExpressions();
    void copyMember(tag_t member);
    uint32_t objectFor(uint32_t id);
    uint32_t copyObject(const objectRecordC& record, uint32_t feature);
    uint32_t copyExpression(const objectRecordC& record);
    uint32_t addCopiedExpression(const objectRecordC& record, const std::string& name,
                                 const std::string& rhs, bool system);
    std::string lengthInWorkUnit(const std::string& rhs) const;
    std::string renamed(const std::string& word) const;
    std::shared_ptr<const objectPayloadC> movedPayload(const objectRecordC& record,
                                                       uint32_t feature);
    paramC mappedParam(const std::string& key, const paramC& param);
    std::vector<ruleC> mappedRules(const std::vector<ruleC>& rules);
    std::vector<uint32_t> mappedIds(const std::vector<uint32_t>& ids, bool dropBodies);

    sessionC& m_session;
    tag_t m_work;
    uint32_t m_container;
    const udfReplayInputC& m_input;
    std::map<uint32_t, uint32_t> m_ids; // definition local id -> work local id
    std::map<std::string, std::string> m_renamed;
    std::vector<std::pair<std::vector<ruleC>, std::vector<ruleC>>> m_sections;
    rigidMapC m_map;
    std::vector<uint32_t> m_containerOwned;
};

void replayC::mapParents() {
    bool framed = false;
    for (size_t i = 0; i < m_input.parents.size(); ++i) {
        tag_t parent = m_input.parents[i];
        tag_t chosen = m_input.newParents[i];
        m_ids[definitionId(parent)] = localIdIn(m_session, m_work, chosen, "a new parent");
        const objectRecordC& old = m_session.object(parent);
        const objectRecordC& now = m_session.object(chosen);
        // A face or edge stands for its body too: the members' targets follow the parent.
        const auto* oldTopology = old.as<topologyDataC>();
        const auto* newTopology = now.as<topologyDataC>();
        if (oldTopology && newTopology && !m_ids.count(oldTopology->body)) {
            m_ids[oldTopology->body] = newTopology->body;
        }
        const auto* oldSection = old.as<ruleSetDataC>();
        const auto* newSection = now.as<ruleSetDataC>();
        if (oldSection && newSection) {
            m_sections.emplace_back(oldSection->rules, newSection->rules);
        }
        if (!framed && planarFrameOf(m_session, parent, m_map.fromOrigin, m_map.fromAxes)) {
            if (!planarFrameOf(m_session, chosen, m_map.toOrigin, m_map.toAxes)) {
                replayFails("new parent " + std::to_string(i) + " is not planar");
            }
            framed = true;
        }
    }
}

// The values given for the definition's expressions are in the work part's unit already.
void replayC::copyExpressions() {
    for (size_t i = 0; i < m_input.expressions.size(); ++i) {
        const objectRecordC& record = m_session.object(m_input.expressions[i]);
        std::string name = record.name;
        for (int k = 1; findExpression(work(), name); ++k) {
            name = record.name + "_" + std::to_string(k);
        }
        if (name != record.name) {
            m_renamed[record.name] = name;
        }
        m_containerOwned.push_back(
            addCopiedExpression(record, name, m_input.rightHandSides[i], false));
    }
}

uint32_t replayC::copyExpression(const objectRecordC& record) {
    const auto* data = record.as<expressionDataC>();
    std::string name = data->system ? nextSystemExpressionName(work()) : record.name;
    for (int k = 1; findExpression(work(), name); ++k) {
        name = record.name + "_" + std::to_string(k);
    }
    const std::string rhs =
        isLengthUnit(data->unit)
            ? lengthInWorkUnit(data->rhs)
            : withNames(data->rhs, [&](const std::string& word) { return renamed(word); });
    return addCopiedExpression(record, name, rhs, data->system);
}

// An expression of the work part standing for one of the definition: a length in the work
// part's unit, an angle or a plain number in the unit it had.
uint32_t replayC::addCopiedExpression(const objectRecordC& record, const std::string& name,
                                      const std::string& rhs, bool system) {
    const auto* data = record.as<expressionDataC>();
    tag_t made =
        addExpression(m_session, m_work, data ? data->typeName : "Number", name, rhs, system);
    uint32_t id = m_session.tagEntry(made)->localId;
    const auto* copy = work().find(id)->as<expressionDataC>();
    if (data && !isLengthUnit(data->unit) && copy->unit != data->unit) {
        auto kept = std::make_shared<expressionDataC>(*copy);
        kept->unit = data->unit;
        m_session.editPart(m_work).edit(id)->payload = std::move(kept);
    }
    m_ids[record.localId] = id;
    return id;
}

std::string replayC::renamed(const std::string& word) const {
    auto found = m_renamed.find(word);
    return found == m_renamed.end() ? word : found->second;
}

// A length of the definition in the work part's unit; the lengths it names are the definition's
// expressions of a length unit, known in the work part under their new names.
std::string replayC::lengthInWorkUnit(const std::string& rhs) const {
    return lengthInOtherUnits(
        rhs, definition().units, work().units,
        [&](const std::string& word) {
            const objectRecordC* named = findExpression(definition(), word);
            const auto* data = named ? named->as<expressionDataC>() : nullptr;
            return data && isLengthUnit(data->unit);
        },
        [&](const std::string& word) { return renamed(word); });
}

std::shared_ptr<const objectPayloadC> replayC::movedPayload(const objectRecordC& record,
                                                            uint32_t feature) {
    if (const auto* curve = record.as<curveDataC>()) {
        auto moved = std::make_shared<curveDataC>(*curve);
        moved->start = m_map.point(curve->start);
        moved->end = m_map.point(curve->end);
        moved->matrix = m_map.matrix(curve->matrix);
        moved->center =
            relativeOf(moved->matrix, m_map.point(absoluteOf(curve->matrix, curve->center)));
        moved->radius = m_map.length(curve->radius);
        moved->major = m_map.length(curve->major);
        moved->minor = m_map.length(curve->minor);
        moved->matrixId = 0;
        moved->expression = 0; // a placed copy stays where the replay put it
        return moved;
    }
    if (const auto* sketch = record.as<sketchDataC>()) {
        auto moved = std::make_shared<sketchDataC>(*sketch);
        moved->origin = m_map.point(sketch->origin);
        moved->matrix = m_map.matrix(sketch->matrix);
        moved->feature = feature;
        moved->planeRef = moved->axisRef = moved->originRef = 0;
        moved->curves.clear();
        for (uint32_t curve : sketch->curves) {
            moved->curves.push_back(objectFor(curve));
        }
        for (sketchConstraintC& constraint : moved->constraints) {
            constraint.ids = {objectFor(constraint.ids[0]), objectFor(constraint.ids[1])};
        }
        for (sketchDimensionC& dimension : moved->dimensions) {
            dimension.ids = {objectFor(dimension.ids[0]), objectFor(dimension.ids[1])};
            dimension.origin = m_map.point(dimension.origin);
            dimension.expression = objectFor(dimension.expression);
        }
        return moved;
    }
    if (const auto* datum = record.as<datumDataC>()) {
        auto moved = std::make_shared<datumDataC>(*datum);
        moved->origin = m_map.point(datum->origin);
        moved->direction = m_map.direction(datum->direction);
        moved->xDirection = m_map.direction(datum->xDirection);
        moved->feature = feature;
        moved->followPoint = moved->followPoint2 = moved->followDirection = 0;
        return moved;
    }
    if (const auto* smart = record.as<smartDataC>()) {
        auto moved = std::make_shared<smartDataC>(*smart);
        moved->origin = m_map.point(smart->origin);
        moved->vector = m_map.direction(smart->vector);
        moved->matrix = m_map.matrix(smart->matrix);
        moved->point = moved->expression = moved->direction = 0;
        return moved;
    }
    if (const auto* csys = record.as<csysDataC>()) {
        auto moved = std::make_shared<csysDataC>(*csys);
        moved->origin = m_map.point(csys->origin);
        moved->matrix = m_map.matrix(csys->matrix);
        moved->matrixId = 0;
        return moved;
    }
    if (const auto* matrix = record.as<matrixDataC>()) {
        auto moved = std::make_shared<matrixDataC>(*matrix);
        moved->values = m_map.matrix(matrix->values);
        return moved;
    }
    if (const auto* section = record.as<ruleSetDataC>()) {
        auto moved = std::make_shared<ruleSetDataC>(*section);
        moved->rules = mappedRules(section->rules);
        moved->distanceTolerance = m_map.length(section->distanceTolerance);
        moved->chainingTolerance = m_map.length(section->chainingTolerance);
        return moved;
    }
    replayFails("object " + std::to_string(record.localId) + " (" +
                (record.payload ? record.payload->kind() : "plain") +
                ") of the definition cannot be copied");
}

uint32_t replayC::copyObject(const objectRecordC& record, uint32_t feature) {
    if (record.as<expressionDataC>()) {
        return copyExpression(record);
    }
    objectRecordC copy = record;
    copy.localId = 0;
    copy.tag = NULL_TAG;
    copy.layer = 0;
    // Mapped before the payload, so that the payload's references to it resolve.
    copy.payload = nullptr;
    tag_t made = m_session.addObject(m_work, copy);
    uint32_t id = m_session.tagEntry(made)->localId;
    m_ids[record.localId] = id;
    auto payload = movedPayload(record, feature);
    m_session.editPart(m_work).edit(id)->payload = std::move(payload);
    return id;
}

uint32_t replayC::objectFor(uint32_t id) {
    auto found = m_ids.find(id);
    if (found != m_ids.end()) {
        return found->second;
    }
    const objectRecordC* record = definition().find(id);
    if (!record) {
        replayFails("object " + std::to_string(id) + " of the definition is gone");
    }
    if (record->as<featureDataC>() || record->as<topologyDataC>()) {
        replayFails("a member refers to " + std::string(record->payload->kind()) + " " +
                    std::to_string(id) + ", which is no parent and no member of the UDF");
    }
    uint32_t copy = copyObject(*record, 0);
    m_containerOwned.push_back(copy);
    return copy;
}

std::vector<uint32_t> replayC::mappedIds(const std::vector<uint32_t>& ids, bool dropBodies) {
    std::vector<uint32_t> out;
    for (uint32_t id : ids) {
        const objectRecordC* record = definition().find(id);
        if (dropBodies && !m_ids.count(id) && record && record->as<bodyDataC>()) {
            continue; // a body no parent stands for: the work part's own body is the target
        }
        out.push_back(objectFor(id));
    }
    return out;
}

std::vector<ruleC> replayC::mappedRules(const std::vector<ruleC>& rules) {
    for (const auto& [old, now] : m_sections) {
        if (sameRules(old, rules)) {
            return now; // the rules of a section parent: those of the new section
        }
    }
    std::vector<ruleC> out = rules;
    for (ruleC& rule : out) {
        rule.ids = mappedIds(rule.ids, false);
        rule.otherIds = mappedIds(rule.otherIds, false);
    }
    return out;
}

// Expressions and object lists are references; vectors are points when their key names a point
// or an origin, else directions; other values are copied as they are.
paramC replayC::mappedParam(const std::string& key, const paramC& param) {
    paramC out = param;
    switch (param.kind) {
    case paramC::kindE::Expression:
        out.expression = objectFor(param.expression);
        break;
    case paramC::kindE::Ids:
        out.ids = mappedIds(param.ids, true);
        break;
    case paramC::kindE::Rules:
        out.rules = mappedRules(param.rules);
        break;
    case paramC::kindE::Vector: {
        bool isPoint = key.find("oint") != std::string::npos || key == "origin";
        out.vector = isPoint ? m_map.point(param.vector) : m_map.direction(param.vector);
        break;
    }
    case paramC::kindE::Number:
    case paramC::kindE::Integer:
    case paramC::kindE::Text:
        break;
    }
    return out;
}

void replayC::copyMember(tag_t member) {
    const featureDataC& old = featureOf(m_session, member);
    const objectRecordC& record = m_session.object(member);
    if (old.type == "UDF_DEF" || old.type == "UDF") {
        replayFails("a UDF cannot hold " + old.type + " features");
    }
    featureDataC copy;
    copy.type = old.type;
    uint32_t id = addMemberFeature(m_session, m_work, m_container, copy, record.name);
    m_ids[record.localId] = id;
    std::vector<uint32_t> owned;
    for (uint32_t object : old.owned) {
        const objectRecordC* made = definition().find(object);
        if (made && !m_ids.count(object)) {
            owned.push_back(copyObject(*made, id));
        }
    }
    featureDataC stored = featureData(work().find(id));
    for (const auto& [key, param] : old.params) {
        stored.params[key] = mappedParam(key, param);
    }
    if (old.params.count("brep")) {
        // A body the member keeps (an imported solid) is placed and sized as the other members'
        // geometry: in the work part's unit, at the new parent.
        BRepBuilderAPI_Transform placed(brepOf(old), m_map.transformation(), true);
        putBrep(stored, placed.Shape());
    }
    stored.params["container"] = paramC::ofInteger(m_container);
    for (uint32_t parent : old.parents) {
        auto mapped = m_ids.find(parent);
        if (mapped != m_ids.end() && work().find(mapped->second)->as<featureDataC>()) {
            stored.parents.push_back(mapped->second);
        }
    }
    stored.owned = std::move(owned);
    m_session.editPart(m_work).edit(id)->payload =
        std::make_shared<featureDataC>(std::move(stored));
}

} // namespace

std::vector<uint32_t> replayUdfMembers(sessionC& session, tag_t work, uint32_t container,
                                       const udfReplayInputC& input) {
    return replayC(session, work, container, input).run();
}

void buildUdf(featureBuildC& build) {
    std::vector<std::pair<const objectRecordC*, featureDataC>> members;
    for (const objectRecordC* record : orderedFeatures(build.state())) {
        const featureDataC& data = featureData(record);
        if (containerOf(data) == build.featureId() && !data.suppressed) {
            members.emplace_back(record, data);
        }
    }
    for (const auto& [record, data] : members) {
        const featureKindC* kind = featureKind(data.type);
        if (!kind || !kind->build) {
            continue; // sketches and datums keep the objects they were copied with
        }
        featureBuildC member = build.member(record->localId, data);
        try {
            kind->build(member);
        } catch (const nxErrorC& error) {
            replayFails(featureDisplayName(*record) + ": " + error.what());
        }
        build.absorb(member);
    }
}

} // namespace nxstandin
