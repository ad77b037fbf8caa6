// Committing and rebuilding features, and storing the bodies they give as body, face and edge
// records whose tags follow the faces' names.
#include "geom/featureEngine.h"

#include "geom/geomObjects.h"
#include "geom/sketchSolve.h"
#include "geom/smartFollow.h"

#include "session/expressionC.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace nxstandin {

namespace {

constexpr int kBodyColor = 8; // "Medium Gray"

// Shares ownership of the payload, so a caller can go on reading the old body after its record has
// been given a new one. The result is null when the record holds something else.
std::shared_ptr<const bodyDataC> bodyPayload(const objectRecordC& record) {
    return std::dynamic_pointer_cast<const bodyDataC>(record.payload);
}

bool isBodyRecord(const objectRecordC& record) {
    return record.type == UF_solid_type && record.subtype == UF_solid_body_subtype &&
           record.as<bodyDataC>();
}

// The bodies of the part as they are now; face names are taken from a body when a feature
// first works on it.
workingBodiesT currentBodies(const partStateC& state) {
    workingBodiesT bodies;
    for (const auto& record : state.objects) {
        if (!isBodyRecord(*record)) {
            continue;
        }
        // names stays null here; featureBuildC::target fills it on first use, so bodies a feature
        // does not work on cost no name lookup.
        const auto* body = record->as<bodyDataC>();
        workingBodyC working;
        working.id = record->localId;
        working.feature = body->feature;
        working.density = body->density;
        working.shape = body->shape;
        bodies.emplace(working.id, std::move(working));
    }
    return bodies;
}

// Takes the detour over the tag because addObject answers a tag, while features and bodies refer
// to each other by local id.
uint32_t addRecord(sessionC& session, tag_t part, objectRecordC record) {
    tag_t tag = session.addObject(part, std::move(record));
    return session.tagEntry(tag)->localId;
}

// Removes records in one pass over the part's table.
void removeRecords(partStateC& state, const std::unordered_set<uint32_t>& ids) {
    if (ids.empty()) {
        return;
    }
    // The ids are looked up in a hash set and the survivors keep their order, so the cost is one
    // walk of the table however many records go.
    auto dead = [&](const std::shared_ptr<objectRecordC>& record) {
        return ids.count(record->localId) != 0;
    };
    state.objects.erase(std::remove_if(state.objects.begin(), state.objects.end(), dead),
                        state.objects.end());
}

// Where a body's new faces and edges go and how they look: the body's layer and colour (as in
// NX, the faces a feature adds to a coloured body take the body's colour).
struct topologyLookS {
    int layer = 1;
    int color = kBodyColor;
};

// Gives every face and edge of the body the record of the same name it had before, or a new
// record; records of faces and edges that are gone are collected in dead.
template <class E>
void assignIds(sessionC& session, tag_t part, uint32_t bodyId, const topologyLookS& look, bool edge,
               std::vector<E>& entries, const bodyDataC* old, std::unordered_set<uint32_t>& kept) {
    // kept is shared by the face and the edge call of storeBody and ends up holding the ids in
    // use, reused and new; storeBody then compares it with the old ids to find the dead ones.
    for (E& entry : entries) {
        uint32_t id = old ? old->idOfName(entry.name) : 0;
        // The insert fails when an entry with the same name has already taken the record. If the
        // old body had face A as record 5 and the new one has two faces named A, the first keeps 5
        // and the second gets a new record, so no two entries share an id.
        if (id != 0 && kept.insert(id).second) {
            entry.id = id;
            continue;
        }
        objectRecordC record;
        record.type = UF_solid_type;
        record.subtype = edge ? UF_solid_edge_subtype : UF_solid_face_subtype;
        record.layer = look.layer;
        record.color = look.color;
        record.payload = std::make_shared<topologyDataC>(edge, bodyId);
        entry.id = addRecord(session, part, std::move(record));
        kept.insert(entry.id);
    }
}

void collectTopology(const bodyDataC& body, std::unordered_set<uint32_t>& ids) {
    for (const faceEntryC& face : body.faces) {
        ids.insert(face.id);
    }
    for (const edgeEntryC& edge : body.edges) {
        ids.insert(edge.id);
    }
}

// Writes one built body into its record (made anew, or revived with its old tag, when the body
// was absent) and its faces and edges into theirs.
void storeBody(sessionC& session, tag_t part, const workingBodyC& working,
               std::unordered_set<uint32_t>& dead) {
    // The old payload is held in a shared pointer through the whole function, because the name
    // lookups and the search for dead records need it while new records are being added to the
    // part.
    partStateC& state = session.editPart(part);
    const objectRecordC* existing = state.find(working.id);
    std::shared_ptr<const bodyDataC> old = existing ? bodyPayload(*existing) : nullptr;
    auto data = std::make_shared<bodyDataC>();
    data->shape = working.shape;
    data->feature = working.feature;
    data->density = working.density;
    // Names set during the build come first, then those of the stored body, and a body with
    // neither is described with an empty set of names.
    std::shared_ptr<const faceNamesT> names =
        working.names ? working.names : (old ? old->faceNames() : nullptr);
    describeTopology(working.shape, names ? *names : faceNamesT(), *data);
    // Layer and colour are read before assignIds adds records to the part; from then on existing
    // serves merely to tell whether there was a record.
    const topologyLookS look{existing ? existing->layer : state.layers.workLayer,
                             existing ? existing->color : kBodyColor};
    std::unordered_set<uint32_t> kept;
    assignIds(session, part, working.id, look, false, data->faces, old.get(), kept);
    assignIds(session, part, working.id, look, true, data->edges, old.get(), kept);
    if (old) {
        std::unordered_set<uint32_t> before;
        collectTopology(*old, before);
        // What the old body had and the new one did not claim is dead. The records are not removed
        // here but handed to the caller, which removes the dead of several bodies in one go.
        for (uint32_t id : before) {
            if (!kept.count(id)) {
                dead.insert(id);
            }
        }
    }
    data->index();
    // An existing record gets a new payload and nothing else, so its tag, name, layer and colour
    // outlive the rebuild.
    if (existing) {
        session.editPart(part).edit(working.id)->payload = data;
        return;
    }
    objectRecordC record;
    // The id was fixed when the feature built the body, and the faces and edges above already
    // refer to it, so the record has to be created under this id and not under the next free one.
    record.localId = working.id;
    record.type = UF_solid_type;
    record.subtype = UF_solid_body_subtype;
    record.color = kBodyColor;
    record.payload = data;
    session.reviveObject(part, std::move(record));
}

// Stores the bodies of ids: those in bodies are written, the others are gone with their faces
// and edges.
void storeBodies(sessionC& session, tag_t part, const workingBodiesT& bodies,
                 const std::set<uint32_t>& ids) {
    std::unordered_set<uint32_t> dead;
    for (uint32_t id : ids) {
        auto built = bodies.find(id);
        if (built != bodies.end()) {
            storeBody(session, part, built->second, dead);
            continue;
        }
        // The id is in the list but the build gave no such body: the body record goes together
        // with its faces and edges. An id that has no stored body either is skipped.
        const objectRecordC* existing = session.part(part).state->find(id);
        if (existing && bodyPayload(*existing)) {
            collectTopology(*bodyPayload(*existing), dead);
            dead.insert(id);
        }
    }
    removeRecords(session.editPart(part), dead);
}

// The values of the expressions a feature is built from, as one text: a feature whose text
// has not changed since its last build needs no rebuild.
std::string inputsKey(const featureDataC& feature, const partStateC& state) {
    // Parameters come in the order of their names, so equal values give equal texts: with start at
    // 0 and end at 5 the key has the form "end=5;start=0;". Parameters of other kinds are left
    // out, so a change to one of those does not show in the key.
    std::string key;
    for (const auto& [name, param] : feature.params) {
        if (param.kind != paramC::kindE::Expression) {
            continue;
        }
        key += name + "=";
        const objectRecordC* expression = state.find(param.expression);
        // A missing or failing expression becomes "?" instead of an exception. The key can thus be
        // made for a feature that cannot be built, and it changes as soon as the expression gives
        // a value again.
        try {
            if (!expression) {
                fail(NX_ERR_EXPRESSION_NOT_FOUND);
            }
            key += formatNumber(evaluatePartExpression(state, expression->name).number);
        } catch (const nxErrorC&) {
            key += "?";
        }
        key += ";";
    }
    return key;
}

// Swaps in a new payload instead of changing the old one in place, so whoever still holds the old
// pointer sees the feature as it was.
void storeFeature(partStateC& state, uint32_t id, std::shared_ptr<featureDataC> data) {
    state.edit(id)->payload = std::move(data);
}

// The member pointer lets order and timestamp share one loop. Numbers start at 1, and one past the
// highest in use is given: with 1, 2 and 7 present the answer is 8, gaps are not filled.
int nextOf(const partStateC& state, int featureDataC::*field) {
    int next = 1;
    for (const auto& record : state.objects) {
        if (const auto* feature = record->as<featureDataC>()) {
            next = std::max(next, feature->*field + 1);
        }
    }
    return next;
}

} // namespace

// ---- featureBuildC ----

featureBuildC::featureBuildC(sessionC& session, tag_t part, uint32_t featureId,
                             const featureDataC& feature, workingBodiesT& bodies)
    : m_session(session), m_part(part), m_featureId(featureId), m_feature(feature),
      m_bodies(bodies), m_body(feature.body) {
    // A feature that combines with targets names its first target, not a body of its own.
    const paramC* boolean = feature.param("boolean");
    // Otherwise m_body starts as the body of the last build, and addBody writes to that id again;
    // this is how a body keeps its identity from one rebuild to the next. With a boolean the
    // stored id is a target's, so it is cleared until the combination sets it.
    if (boolean && boolean->kind == paramC::kindE::Integer && boolean->integer != 0) {
        m_body = 0;
    }
}

// The state is looked up on each call instead of being kept, so a build sees what it has itself
// added to the part.
const partStateC& featureBuildC::state() const {
    return *m_session.part(m_part).state;
}

double featureBuildC::tolerance() const {
    return state().distanceTolerance;
}

bool featureBuildC::has(const char* key) const {
    return m_feature.param(key) != nullptr;
}

// A missing parameter and one of another kind fail alike. During a rebuild the message ends up
// among the feature's errors, so it names the key and the feature type.
const paramC& featureBuildC::param(const char* key, paramC::kindE kind) const {
    const paramC* found = m_feature.param(key);
    if (!found || found->kind != kind) {
        fail(NX_ERR_FEATURE_PARAMETER, std::string("'") + key + "' of " + m_feature.type);
    }
    return *found;
}

// Accepts a driven value or a fixed one. An expression is evaluated at the time of the call, so
// the build uses its present value; without an expression the parameter has to be of kind Number,
// which the last line checks.
double featureBuildC::number(const char* key) const {
    const paramC* found = m_feature.param(key);
    if (found && found->kind == paramC::kindE::Expression) {
        const objectRecordC* expression = state().find(found->expression);
        if (!expression) {
            fail(NX_ERR_EXPRESSION_EVALUATION,
                 std::string("the expression of '") + key + "' was deleted");
        }
        expressionValueC value = evaluatePartExpression(state(), expression->name);
        if (value.kind != expressionValueC::kindE::Number) {
            fail(NX_ERR_EXPRESSION_TYPE, expression->name);
        }
        return value.number;
    }
    return param(key, paramC::kindE::Number).number;
}

int64_t featureBuildC::integer(const char* key) const {
    return param(key, paramC::kindE::Integer).integer;
}

vec3T featureBuildC::vector(const char* key) const {
    return param(key, paramC::kindE::Vector).vector;
}

const std::vector<uint32_t>& featureBuildC::ids(const char* key) const {
    return param(key, paramC::kindE::Ids).ids;
}

const std::vector<ruleC>& featureBuildC::rules(const char* key) const {
    return param(key, paramC::kindE::Rules).rules;
}

const std::string& featureBuildC::text(const char* key) const {
    return param(key, paramC::kindE::Text).text;
}

std::vector<std::string> featureBuildC::lines(const char* key) const {
    std::vector<std::string> out;
    const std::string& all = text(key);
    size_t start = 0;
    // Empty lines are dropped and a final line needs no newline. For "a\n\nb\n" the cuts fall at
    // 1, 2 and 4: "a" is taken, the empty piece at 2 is skipped, "b" is taken, and start reaches
    // 5, the end.
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) {
            end = all.size();
        }
        if (end > start) {
            out.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Records an id once, in the order of first change. commitFeature stores just the bodies listed
// here, so a change to a working body that is not followed by touch would be lost there.
void featureBuildC::touch(uint32_t id) {
    if (std::find(m_touched.begin(), m_touched.end(), id) == m_touched.end()) {
        m_touched.push_back(id);
    }
}

void featureBuildC::addBody(const TopoDS_Shape& shape, const faceNamesT& names) {
    // In capture mode the shape goes into the list with boolean 0 and no targets, and the working
    // bodies stay as they are.
    if (m_capture) {
        m_capture->push_back({shape, names, 0, {}});
        return;
    }
    // A new id is taken from the part's counter right away, although the record itself is not
    // created until storeBody runs after the build.
    uint32_t id = m_body != 0 ? m_body : m_session.editPart(m_part).nextLocalId++;
    workingBodyC body;
    body.id = id;
    body.feature = m_featureId;
    body.shape = shape;
    body.names = std::make_shared<faceNamesT>(names);
    // Density belongs to the body and not to the shape, so it is carried over. A rebuild starts
    // without working bodies, and the value then comes from the stored record; with neither, the
    // default stays.
    auto earlier = m_bodies.find(id);
    if (earlier != m_bodies.end()) {
        body.density = earlier->second.density;
    } else if (const objectRecordC* record = state().find(id)) {
        if (const auto* stored = record->as<bodyDataC>()) {
            body.density = stored->density;
        }
    }
    m_bodies[id] = std::move(body);
    m_body = id;
    touch(id);
}

// The way to a working body for code that changes it: an unknown id throws, and the names are
// filled in so that callers can dereference them. A body that came from currentBodies gets the
// names of its stored record, one without a record an empty set.
workingBodyC& featureBuildC::target(uint32_t id) {
    auto it = m_bodies.find(id);
    if (it == m_bodies.end()) {
        fail(NX_ERR_NO_TARGET_BODY, "body " + std::to_string(id) + " does not exist here");
    }
    workingBodyC& body = it->second;
    if (!body.names) {
        const objectRecordC* record = state().find(id);
        body.names = record && record->as<bodyDataC>() ? record->as<bodyDataC>()->faceNames()
                                                       : std::make_shared<faceNamesT>();
    }
    return body;
}

// The target call also serves as the check that the body exists. Shape and names have to be
// replaced together, because the names describe the faces of exactly this shape.
void featureBuildC::changeBody(uint32_t id, const TopoDS_Shape& shape, faceNamesT names) {
    workingBodyC& body = target(id);
    body.shape = shape;
    body.names = std::make_shared<faceNamesT>(std::move(names));
    touch(id);
    m_body = id;
}

std::vector<TopoDS_Shape>
featureBuildC::topologyNamed(uint32_t id, const std::vector<std::string>& names, bool edges) {
    workingBodyC& body = target(id);
    // The working shape is described afresh, since features earlier in the list may have changed
    // it and the stored records still show the last finished state.
    bodyDataC described;
    describeTopology(body.shape, *body.names, described);
    std::vector<TopoDS_Shape> found;
    // The answer holds one shape per name, in the order of the names given. The first match wins
    // when several entries share a name, and a name without a match throws, so callers do not get
    // a shorter list.
    for (const std::string& name : names) {
        bool matched = false;
        if (edges) {
            for (const edgeEntryC& edge : described.edges) {
                if (edge.name == name) {
                    found.push_back(edge.edge);
                    matched = true;
                    break;
                }
            }
        } else {
            for (const faceEntryC& face : described.faces) {
                if (face.name == name) {
                    found.push_back(face.face);
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) {
            fail(NX_ERR_FEATURE_PARAMETER,
                 std::string(edges ? "edge " : "face ") + name + " is no longer in the body");
        }
    }
    return found;
}

featureBuildC featureBuildC::member(uint32_t id, const featureDataC& feature) {
    // The member works on the same map of bodies as its container, so its results are there at
    // once. Its touched ids, body and warnings are its own and reach the container through absorb.
    return featureBuildC(m_session, m_part, id, feature, m_bodies);
}

void featureBuildC::absorb(const featureBuildC& member) {
    for (uint32_t id : member.touched()) {
        touch(id);
    }
    // The first member with a body also gives the container its body, if it has none yet. With
    // member 12 on body 30 and then member 13 on body 31, the container ends at 30 and the map
    // holds both pairs.
    if (member.body() != 0) {
        m_memberBodies[member.featureId()] = member.body();
        if (m_body == 0) {
            m_body = member.body();
        }
    }
    for (const auto& [feature, body] : member.memberBodies()) {
        m_memberBodies[feature] = body;
    }
    std::vector<std::string>& warnings = m_memberWarnings[member.featureId()];
    warnings.insert(warnings.end(), member.warnings().begin(), member.warnings().end());
    // Members can be containers themselves, so their collected warnings are passed up too,
    // appended to what is already there for the same feature.
    for (const auto& [feature, texts] : member.memberWarnings()) {
        m_memberWarnings[feature].insert(m_memberWarnings[feature].end(), texts.begin(),
                                         texts.end());
    }
}

// ---- features ----

const featureDataC& featureData(const objectRecordC* record) {
    // Takes a null record as well, so the result of a find can be passed straight in. The error is
    // an internal one: callers here pass ids that should be features, whereas featureOf answers
    // for tags handed in from outside.
    const auto* data = record ? record->as<featureDataC>() : nullptr;
    if (!data) {
        fail(NX_ERR_INTERNAL, "not a feature record");
    }
    return *data;
}

std::vector<const objectRecordC*> orderedFeatures(const partStateC& state) {
    std::vector<std::pair<int, const objectRecordC*>> placed;
    for (const auto& record : state.objects) {
        const auto* feature =
            record->type == UF_feature_type ? record->as<featureDataC>() : nullptr;
        if (feature) {
            placed.emplace_back(feature->order, record.get());
        }
    }
    // The sort is stable, so features with equal order stay in table order. The pointers returned
    // belong to the records of this state and last no longer than they do.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const objectRecordC*> features;
    features.reserve(placed.size());
    for (const auto& [order, record] : placed) {
        features.push_back(record);
    }
    return features;
}

const featureDataC& featureOf(const sessionC& session, tag_t feature) {
    const auto* data = session.object(feature).as<featureDataC>();
    if (!data) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(feature) + " is not a feature");
    }
    return *data;
}

namespace {

// The custom name of a feature, or its type's display name.
std::string plainName(const objectRecordC& record, const featureDataC& feature) {
    if (!record.name.empty()) {
        return record.name;
    }
    const featureKindC* kind = featureKind(feature.type);
    return kind ? kind->displayName : feature.type;
}

} // namespace

// Appends the timestamp, not the place in the list, so the name stays the same when features are
// reordered: a feature named "Rib" with timestamp 4 is "Rib(4)" wherever it stands.
std::string featureDisplayName(const objectRecordC& record) {
    const featureDataC& feature = featureData(&record);
    // An instance of a pattern feature is named by its place in the pattern alone.
    if (feature.type == "Instance Feature" && !record.name.empty()) {
        return record.name;
    }
    return plainName(record, feature) + "(" + std::to_string(feature.timestamp) + ")";
}

// Answers 0 for a feature that is no member. Several callers rely on that to tell members, which
// their container builds, from features that are built on their own.
uint32_t containerOf(const featureDataC& feature) {
    const paramC* container = feature.param("container");
    return container && container->kind == paramC::kindE::Integer
               ? static_cast<uint32_t>(container->integer)
               : 0;
}

uint32_t addMemberFeature(sessionC& session, tag_t part, uint32_t container, featureDataC member,
                          const std::string& name) {
    const partStateC& state = *session.part(part).state;
    member.order = nextOf(state, &featureDataC::order);
    member.timestamp = nextOf(state, &featureDataC::timestamp);
    member.params["container"] = paramC::ofInteger(container);
    // The link to the container is what ties the member to it elsewhere: deleteFeatures takes the
    // member along, reorderFeatures refuses to put it before the container, and rebuildPart
    // reports it when the container failed.
    if (std::find(member.parents.begin(), member.parents.end(), container) ==
        member.parents.end()) {
        member.parents.push_back(container);
    }
    objectRecordC record;
    record.type = UF_feature_type;
    record.name = name;
    record.payload = std::make_shared<featureDataC>(std::move(member));
    return addRecord(session, part, std::move(record));
}

std::string topologyNameOf(const partStateC& state, uint32_t id, uint32_t& body) {
    const objectRecordC* record = state.find(id);
    const auto* topology = record ? record->as<topologyDataC>() : nullptr;
    // The lookup goes from the face or edge record to its body and from there to the entry with
    // this id. A break at one of the steps leaves index at -1, so the single test below covers
    // them; body is set on success alone.
    const objectRecordC* owner = topology ? state.find(topology->body) : nullptr;
    const auto* data = owner ? owner->as<bodyDataC>() : nullptr;
    int index = data ? data->indexOf(id, topology->edge) : -1;
    if (index < 0) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "object " + std::to_string(id) + " is not a face or edge");
    }
    body = topology->body;
    return topology->edge ? data->edges[static_cast<size_t>(index)].name
                          : data->faces[static_cast<size_t>(index)].name;
}

std::vector<updateEntryC> updateStatusOf(const sessionC& session, tag_t part) {
    std::vector<updateEntryC> entries;
    for (const objectRecordC* record : orderedFeatures(*session.part(part).state)) {
        const featureDataC& feature = featureData(record);
        // A suppressed feature still carries the messages of its last build, since rebuildPart
        // keeps them; they are left out here because they do not describe the present model.
        if (feature.suppressed) {
            continue;
        }
        for (const auto* messages : {&feature.errors, &feature.warnings}) {
            for (const std::string& message : *messages) {
                entries.push_back({record->tag, plainName(*record, feature), message});
            }
        }
    }
    return entries;
}

namespace {

// The feature a face name names, or, when that feature is gone (a parameter-free body keeps
// the face names of the features it replaced), the feature that made the body.
uint32_t ownerOf(const partStateC& state, const bodyDataC& body, uint32_t named) {
    const objectRecordC* record = named ? state.find(named) : nullptr;
    return record && record->as<featureDataC>() ? named : body.feature;
}

// The feature that made the face or edge at index: an edge's is the latest of its faces'.
uint32_t makerAt(const partStateC& state, const bodyDataC& body, int index, bool edge) {
    if (!edge) {
        return ownerOf(state, body, body.featureAt(index, false));
    }
    uint32_t maker = 0;
    for (int face : body.edges[static_cast<size_t>(index)].faces) {
        // Local ids are handed out by a rising counter, so the largest id is the latest feature:
        // an edge between a face of feature 4 and a face of feature 9 belongs to 9. If the faces
        // give no feature, the edge's own name decides.
        maker = std::max(maker, ownerOf(state, body, body.featureAt(face, false)));
    }
    return maker ? maker : ownerOf(state, body, body.featureAt(index, true));
}

} // namespace

tag_t featureOfObject(const sessionC& session, tag_t object) {
    const objectRecordC& record = session.object(object);
    tag_t part = session.tagEntry(object)->part;
    uint32_t id = 0;
    if (const auto* datum = record.as<datumDataC>()) {
        id = datum->feature;
    } else if (const auto* sketch = record.as<sketchDataC>()) {
        id = sketch->feature;
    } else if (const auto* made = record.as<bodyDataC>()) {
        id = made->feature;
    } else if (const auto* topology = record.as<topologyDataC>()) {
        const objectRecordC* owner = session.part(part).state->find(topology->body);
        const auto* body = owner ? owner->as<bodyDataC>() : nullptr;
        int index = body ? body->indexOf(record.localId, topology->edge) : -1;
        if (body && index >= 0) {
            id = makerAt(*session.part(part).state, *body, index, topology->edge);
        }
    } else {
        // Other objects do not name their feature, so the owned lists are searched in feature-list
        // order and the first owner is the answer.
        for (const objectRecordC* feature : orderedFeatures(*session.part(part).state)) {
            const std::vector<uint32_t>& owned = featureData(feature).owned;
            if (std::find(owned.begin(), owned.end(), record.localId) != owned.end()) {
                return feature->tag;
            }
        }
    }
    // The id kept in an object can outlive its feature, so the record is checked once more before
    // its tag is given out; NULL_TAG means that no feature made the object.
    const objectRecordC* feature = id ? session.part(part).state->find(id) : nullptr;
    return feature && feature->as<featureDataC>() ? feature->tag : NULL_TAG;
}

tag_t bodyOfFeature(const sessionC& session, tag_t feature) {
    const featureDataC& data = featureOf(session, feature);
    return data.body ? tagOfLocal(session, session.tagEntry(feature)->part, data.body) : NULL_TAG;
}

std::vector<tag_t> topologyMadeBy(const sessionC& session, tag_t feature, bool edges) {
    // Called for its check alone: a tag that is not a feature throws here.
    featureOf(session, feature);
    uint32_t id = session.tagEntry(feature)->localId;
    const partStateC& state = *session.part(session.tagEntry(feature)->part).state;
    std::vector<tag_t> made;
    for (const auto& record : state.objects) {
        const auto* body = record->as<bodyDataC>();
        size_t count = !body ? 0 : edges ? body->edges.size() : body->faces.size();
        for (size_t i = 0; i < count; ++i) {
            int index = static_cast<int>(i);
            uint32_t entry = edges ? body->edges[i].id : body->faces[i].id;
            // A face or edge counts when makerAt assigns it to this feature, so a feature that
            // merely changed a body is credited with the parts it added to it and not with the
            // rest.
            const objectRecordC* topology =
                makerAt(state, *body, index, edges) == id ? state.find(entry) : nullptr;
            if (topology) {
                made.push_back(topology->tag);
            }
        }
    }
    return made;
}

std::vector<tag_t> featuresOfBody(const sessionC& session, tag_t body) {
    const auto* data = session.object(body).as<bodyDataC>();
    if (!data) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(body) + " is not a body");
    }
    const tagEntryC* entry = session.tagEntry(body);
    std::vector<std::pair<int, tag_t>> found;
    for (const objectRecordC* record : orderedFeatures(*session.part(entry->part).state)) {
        const featureDataC& feature = featureData(record);
        // A feature belongs to the body if it made or changed it last by its own record, or if the
        // body names it as its maker. The result is sorted by timestamp, so a reorder does not
        // alter it.
        if (feature.body == entry->localId || record->localId == data->feature) {
            found.emplace_back(feature.timestamp, record->tag);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<tag_t> tags;
    for (const auto& [timestamp, tag] : found) {
        tags.push_back(tag);
    }
    return tags;
}

std::vector<tag_t> objectsOfFeature(const sessionC& session, tag_t feature) {
    const featureDataC& data = featureOf(session, feature);
    const partStateC& state = *session.part(session.tagEntry(feature)->part).state;
    std::vector<tag_t> made;
    for (uint32_t owned : data.owned) {
        const objectRecordC* object = state.find(owned);
        // Expressions are owned so that they are deleted with the feature, but they are not part
        // of what it shows as made, so they are passed over.
        if (object && object->type != UF_stand_in_expression_type) {
            made.push_back(object->tag);
        }
    }
    return made;
}

std::vector<tag_t> childrenOfFeature(const sessionC& session, tag_t feature) {
    featureOf(session, feature);
    const tagEntryC* entry = session.tagEntry(feature);
    std::vector<tag_t> children;
    for (const objectRecordC* record : orderedFeatures(*session.part(entry->part).state)) {
        // Finds direct children; the children of those children are not followed.
        const std::vector<uint32_t>& parents = featureData(record).parents;
        if (std::find(parents.begin(), parents.end(), entry->localId) != parents.end()) {
            children.push_back(record->tag);
        }
    }
    return children;
}

std::vector<uint32_t> parentFeatures(const partStateC& state, const std::vector<ruleC>& rules,
                                     const std::vector<uint32_t>& targets) {
    std::set<uint32_t> parents;
    std::set<uint32_t> curves;
    // An id that is itself a feature is a parent as it stands. The others are taken as curves and
    // traced below to the sketches that hold them; a curve in no sketch adds no parent.
    for (const ruleC& rule : rules) {
        for (uint32_t id : rule.ids) {
            const objectRecordC* record = state.find(id);
            if (record && record->as<featureDataC>()) {
                parents.insert(id);
            } else {
                curves.insert(id);
            }
        }
    }
    for (const auto& record : state.objects) {
        const auto* sketch = record->as<sketchDataC>();
        if (!sketch || sketch->feature == 0) {
            continue;
        }
        for (uint32_t curve : sketch->curves) {
            if (curves.count(curve)) {
                parents.insert(sketch->feature);
            }
        }
    }
    for (uint32_t target : targets) {
        const objectRecordC* record = state.find(target);
        const auto* body = record ? record->as<bodyDataC>() : nullptr;
        if (body && body->feature) {
            parents.insert(body->feature);
        }
    }
    // The sets remove duplicates, so a sketch used through four curves appears once, and the ids
    // come out in ascending order.
    return {parents.begin(), parents.end()};
}

tag_t commitFeature(sessionC& session, tag_t part, featureDataC feature,
                    const makeOwnedT& makeOwned) {
    partSlotC& slot = session.part(part);
    // Holds the state from before the commit, which the catch block at the end puts back.
    std::shared_ptr<partStateC> before = slot.state;
    try {
        partStateC& state = session.editPart(part);
        const featureKindC* kind = featureKind(feature.type);
        if (!kind) {
            fail(NX_ERR_INTERNAL, "no feature kind " + feature.type);
        }
        feature.order = nextOf(state, &featureDataC::order);
        feature.timestamp = nextOf(state, &featureDataC::timestamp);
        objectRecordC record;
        record.type = UF_feature_type;
        // The record is added before its owned objects and its body exist, because both need the
        // feature's id. The payload is written again each time the local copy has gained
        // something.
        record.payload = std::make_shared<featureDataC>(feature);
        tag_t tag = session.addObject(part, std::move(record));
        uint32_t id = session.tagEntry(tag)->localId;
        if (makeOwned) {
            for (uint32_t owned : makeOwned(id)) {
                feature.owned.push_back(owned);
            }
            storeFeature(session.editPart(part), id, std::make_shared<featureDataC>(feature));
        }
        if (kind->build) {
            // The build works on copies of the bodies, and those it touched are stored once it has
            // finished, so a build that throws has written no half-changed body.
            workingBodiesT bodies = currentBodies(state);
            featureBuildC build(session, part, id, feature, bodies);
            kind->build(build);
            std::set<uint32_t> touched(build.touched().begin(), build.touched().end());
            storeBodies(session, part, bodies, touched);
            feature.body = build.body();
            feature.warnings = build.warnings();
            // Remembering the inputs of this build keeps updatePart from rebuilding the part until
            // an expression value changes.
            feature.builtFrom = inputsKey(feature, state);
            partStateC& after = session.editPart(part);
            storeFeature(after, id, std::make_shared<featureDataC>(feature));
            for (const auto& [member, body] : build.memberBodies()) {
                auto data = std::make_shared<featureDataC>(featureData(after.find(member)));
                data->body = body;
                storeFeature(after, member, data);
            }
            for (const auto& [member, texts] : build.memberWarnings()) {
                const objectRecordC* memberRecord = after.find(member);
                // The feature's own warnings were stored above. The record is looked up again
                // here, after the loop over the member bodies, so that the copy made below keeps
                // the body just written.
                if (member == id || !memberRecord || texts.empty()) {
                    continue;
                }
                auto data = std::make_shared<featureDataC>(featureData(memberRecord));
                data->warnings = texts;
                storeFeature(after, member, data);
            }
        }
        return tag;
    } catch (...) {
        // The part may have been closed in the meantime, and then there is no state left to put
        // back.
        if (session.isLoadedPart(part)) {
            session.part(part).state = before; // no trace of the refused feature remains
        }
        throw;
    }
}

std::vector<capturedToolC> capturedToolsOf(sessionC& session, tag_t feature) {
    const featureDataC& data = featureOf(session, feature);
    const featureKindC* kind = featureKind(data.type);
    std::vector<capturedToolC> tools;
    // Features without a build have nothing to capture, and members are built through their
    // container, so both give an empty list.
    if (!kind || !kind->build || containerOf(data) != 0) {
        return tools;
    }
    const tagEntryC* entry = session.tagEntry(feature);
    workingBodiesT bodies = currentBodies(*session.part(entry->part).state);
    featureDataC copy = data;
    featureBuildC build(session, entry->part, entry->localId, copy, bodies);
    // With a capture list set, combine and addBody record the tool and return before they change a
    // body. The working bodies are local to this function and are thrown away with it.
    build.capture(&tools);
    kind->build(build);
    return tools;
}

int rebuildPart(sessionC& session, tag_t part) {
    (void)followSmartObjects(session, part); // what the features are built from, as it is now
    partStateC& state = session.editPart(part);
    std::vector<const objectRecordC*> features = orderedFeatures(state);
    // The ids of the stored bodies are noted before the replay starts. Those that no feature
    // builds this time are still passed to storeBodies, which then removes them.
    std::set<uint32_t> bodyIds;
    for (const auto& record : state.objects) {
        if (isBodyRecord(*record)) {
            bodyIds.insert(record->localId);
        }
    }
    // The replay starts without bodies and runs the features in list order, so each one finds the
    // bodies as the features before it left them.
    workingBodiesT bodies;
    std::set<uint32_t> built; // features that exist in this rebuild
    std::vector<std::pair<uint32_t, std::shared_ptr<featureDataC>>> changed;
    std::map<uint32_t, uint32_t> memberBodies; // bodies that containers gave their members
    std::map<uint32_t, std::vector<std::string>> memberWarnings; // and their warnings
    std::set<uint32_t> suppressed;                               // suppressed features
    int failures = 0;
    for (const objectRecordC* record : features) {
        const featureDataC& feature = featureData(record);
        // Suppression passes from a container to its members, also over several levels, because a
        // skipped member is added to the set itself. This needs containers to stand before their
        // members in the list.
        const bool skipped = feature.suppressed || suppressed.count(containerOf(feature)) != 0;
        if (skipped) {
            suppressed.insert(record->localId);
        }
        auto result = std::make_shared<featureDataC>(feature);
        result->errors.clear();
        result->warnings.clear();
        const featureKindC* kind = featureKind(feature.type);
        // A feature enters built when it has succeeded, so a failure runs down the chain: if 3
        // fails, 5 built on 3 and 8 built on 5 both report "parent missing", and failures becomes
        // 3.
        bool parentsThere = std::all_of(feature.parents.begin(), feature.parents.end(),
                                        [&](uint32_t parent) { return built.count(parent); });
        if (skipped) {
            // a suppressed feature (or a member of a suppressed container) keeps the messages
            // of its last build
            result->errors = feature.errors;
            result->warnings = feature.warnings;
        } else if (!parentsThere) {
            result->errors.push_back("parent missing");
        } else if (!kind) {
            result->errors.push_back("unknown feature type " + feature.type);
        } else if (containerOf(feature) != 0) {
            // The container stands earlier in the list and has already built this member, so the
            // member just picks up the body and the warnings recorded for it.
            auto made = memberBodies.find(record->localId);
            if (made != memberBodies.end()) {
                result->body = made->second;
            }
            auto warned = memberWarnings.find(record->localId);
            if (warned != memberWarnings.end()) {
                result->warnings = warned->second;
            }
            built.insert(record->localId);
        } else if (!kind->build) {
            built.insert(record->localId);
        } else {
            try {
                featureBuildC build(session, part, record->localId, feature, bodies);
                kind->build(build);
                result->body = build.body();
                result->warnings = build.warnings();
                memberBodies.insert(build.memberBodies().begin(), build.memberBodies().end());
                memberWarnings.insert(build.memberWarnings().begin(), build.memberWarnings().end());
                built.insert(record->localId);
            } catch (const nxErrorC& error) {
                result->errors.push_back(error.what());
            }
            // Set after a failure too, so updatePart does not try the same inputs again and waits
            // until one of them changes.
            result->builtFrom = inputsKey(feature, state);
        }
        if (!skipped && !result->errors.empty()) {
            ++failures;
        }
        // Features whose outcome is the same as before keep their payload, so an uneventful
        // rebuild rewrites no feature records.
        if (result->errors != feature.errors || result->warnings != feature.warnings ||
            result->body != feature.body || result->builtFrom != feature.builtFrom) {
            changed.emplace_back(record->localId, result);
        }
    }
    // The stored ids and the newly built ones together: storeBodies writes those found in bodies
    // and clears away the rest.
    for (const auto& [id, body] : bodies) {
        bodyIds.insert(id);
    }
    storeBodies(session, part, bodies, bodyIds);
    partStateC& after = session.editPart(part);
    for (auto& [id, data] : changed) {
        storeFeature(after, id, data);
    }
    // Comes last, so that it works on the bodies and features as this rebuild stored them.
    applyColorFeatures(session, part);
    return failures;
}

int updatePart(sessionC& session, tag_t part) {
    // The answer is kept in a variable and tested second, so that solveSketches runs even when
    // smart objects have moved; the other way round it would be skipped.
    const bool followed = followSmartObjects(session, part);
    if (solveSketches(session, part) || followed) {
        return rebuildPart(session, part); // what the features are built from moved
    }
    const partStateC& state = *session.part(part).state;
    for (const objectRecordC* record : orderedFeatures(state)) {
        const featureDataC& feature = featureData(record);
        const featureKindC* kind = featureKind(feature.type);
        // Members are passed over because rebuildPart does not refresh their builtFrom, so their
        // keys could differ on each call. One changed key is enough to rebuild the whole part.
        if (!feature.suppressed && kind && kind->build && containerOf(feature) == 0 &&
            inputsKey(feature, state) != feature.builtFrom) {
            return rebuildPart(session, part);
        }
    }
    // Zero says that nothing was rebuilt, not that the features are free of errors from an earlier
    // build.
    return 0;
}

namespace {

// The features of the tags grouped by their part (a list may mix parts).
std::map<tag_t, std::vector<uint32_t>> byPart(const sessionC& session,
                                              const std::vector<tag_t>& features) {
    std::map<tag_t, std::vector<uint32_t>> groups;
    for (tag_t feature : features) {
        // The check comes while grouping, so a tag that is not a feature throws before the callers
        // change a part.
        featureOf(session, feature);
        const tagEntryC* entry = session.tagEntry(feature);
        groups[entry->part].push_back(entry->localId);
    }
    return groups;
}

} // namespace

void suppressFeatures(sessionC& session, const std::vector<tag_t>& features, bool suppress) {
    for (const auto& [part, ids] : byPart(session, features)) {
        partStateC& state = session.editPart(part);
        // The flags of a part are set before its single rebuild, so features that depend on each
        // other are switched together. Members of a container need no flag of their own, as
        // rebuildPart skips them with it.
        for (uint32_t id : ids) {
            auto data = std::make_shared<featureDataC>(featureData(state.find(id)));
            data->suppressed = suppress;
            storeFeature(state, id, data);
        }
        rebuildPart(session, part);
    }
}

void deleteFeatures(sessionC& session, const std::vector<tag_t>& features) {
    for (const auto& [part, ids] : byPart(session, features)) {
        partStateC& state = session.editPart(part);
        std::set<uint32_t> doomed(ids.begin(), ids.end());
        // Features built from a deleted feature go with it (in list order, so one pass sees
        // every parent before its children).
        for (const objectRecordC* record : orderedFeatures(state)) {
            for (uint32_t parent : featureData(record).parents) {
                if (doomed.count(parent)) {
                    doomed.insert(record->localId);
                }
            }
        }
        std::unordered_set<uint32_t> dead(doomed.begin(), doomed.end());
        // Owned objects go with their feature, and a sketch takes its curves along, which are
        // listed in the sketch. Bodies are not collected here: the rebuild below removes those
        // that no remaining feature makes.
        for (uint32_t id : doomed) {
            for (uint32_t owned : featureData(state.find(id)).owned) {
                dead.insert(owned);
                const objectRecordC* object = state.find(owned);
                if (const auto* sketch = object ? object->as<sketchDataC>() : nullptr) {
                    dead.insert(sketch->curves.begin(), sketch->curves.end());
                }
            }
        }
        removeRecords(state, dead);
        rebuildPart(session, part);
    }
}

void deleteModelObject(sessionC& session, tag_t object) {
    const objectRecordC& record = session.object(object);
    if (record.as<featureDataC>()) {
        deleteFeatures(session, {object});
        return;
    }
    if (record.as<topologyDataC>()) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "faces and edges go with their body");
    }
    // Deleting a body means deleting the features that made or changed it, since a rebuild would
    // otherwise bring it back. If no feature names it, the code goes on to the feature the object
    // itself names, and at last deletes the bare object.
    if (record.as<bodyDataC>()) {
        tag_t part = session.tagEntry(object)->part;
        std::vector<tag_t> features;
        for (const objectRecordC* feature : orderedFeatures(*session.part(part).state)) {
            if (featureData(feature).body == record.localId) {
                features.push_back(feature->tag);
            }
        }
        if (!features.empty()) {
            deleteFeatures(session, features);
            return;
        }
    }
    tag_t feature = featureOfObject(session, object);
    if (feature != NULL_TAG) {
        deleteFeatures(session, {feature});
        return;
    }
    session.deleteObject(object);
}

void reorderFeatures(sessionC& session, tag_t reference, const std::vector<tag_t>& features,
                     bool after) {
    featureOf(session, reference);
    const tagEntryC* entry = session.tagEntry(reference);
    tag_t part = entry->part;
    uint32_t referenceId = entry->localId;
    std::set<uint32_t> moving;
    for (tag_t feature : features) {
        uint32_t id = localIdIn(session, part, feature, "a reordered feature");
        featureOf(session, feature);
        // Refusing the reference here also guarantees that it stays in order, where it is looked
        // up below.
        if (id == referenceId) {
            fail(NX_ERR_INVALID_ARGUMENT, "a feature cannot be moved relative to itself");
        }
        moving.insert(id);
    }
    partStateC& state = session.editPart(part);
    std::vector<uint32_t> order;
    std::vector<uint32_t> moved;
    // The moved features keep their order in the feature list, not the order of the argument: in
    // the list A, B, C, D, moving D and B after A gives A, B, D, C.
    for (const objectRecordC* record : orderedFeatures(state)) {
        (moving.count(record->localId) ? moved : order).push_back(record->localId);
    }
    auto at = std::find(order.begin(), order.end(), referenceId);
    order.insert(after ? at + 1 : at, moved.begin(), moved.end());
    std::map<uint32_t, int> place;
    for (size_t i = 0; i < order.size(); ++i) {
        place[order[i]] = static_cast<int>(i) + 1;
    }
    // The new places are tested against the parent links before one is written, so a refused
    // reorder leaves the list as it was.
    for (uint32_t id : order) {
        for (uint32_t parent : featureData(state.find(id)).parents) {
            if (place.count(parent) && place[parent] > place[id]) {
                fail(NX_ERR_FEATURE_ORDER,
                     "feature " + std::to_string(id) + " would come before its parent");
            }
        }
    }
    for (uint32_t id : order) {
        const featureDataC& feature = featureData(state.find(id));
        // Places are numbered from 1 without gaps, and just the features whose place differs get a
        // new payload. Timestamps are left alone, so display names do not change.
        if (feature.order != place[id]) {
            auto data = std::make_shared<featureDataC>(feature);
            data->order = place[id];
            storeFeature(state, id, data);
        }
    }
    rebuildPart(session, part);
}

} // namespace nxstandin
