// Evaluating followed points, directions, axes, planes, datums, sketches and feature parameters
// again, pass by pass in the order they depend on each other.
#include "geom/smartFollow.h"

#include "geom/geomObjects.h"
#include "geom/geomPayloads.h"
#include "geom/vectorMath.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"
#include "uf_defs.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nxstandin {

namespace {

constexpr double kMoved = 1e-12;
const std::string kFollowPrefix = "follow:";

bool moved(const vec3T& a, const vec3T& b) {
    return norm(sub(a, b)) > kMoved * std::max(1.0, norm(a));
}

bool movedFrame(const mat3T& a, const mat3T& b) {
    for (int r = 0; r < 3; ++r) {
        if (moved(row(a, r), row(b, r))) {
            return true;
        }
    }
    return false;
}

// The value of a point or vector expression of the part, nothing when it does not evaluate.
std::optional<vec3T> tripleOf(const partStateC& state, uint32_t expression) {
    const objectRecordC* record = state.find(expression);
    if (!record) {
        return std::nullopt;
    }
    try {
        expressionValueC value = evaluatePartExpression(state, record->name);
        if (value.kind == expressionValueC::kindE::Triple) {
            return value.triple;
        }
    } catch (const nxErrorC&) {
    }
    return std::nullopt;
}

// Where an object is: a point's coordinates, a smart object's or datum's origin.
std::optional<vec3T> positionOf(const partStateC& state, uint32_t id) {
    const objectRecordC* record = state.find(id);
    if (!record) {
        return std::nullopt;
    }
    if (const auto* curve = record->as<curveDataC>()) {
        if (curve->shape == curveDataC::shapeE::Point) {
            return curve->start;
        }
    } else if (const auto* smart = record->as<smartDataC>()) {
        return smart->origin;
    } else if (const auto* datum = record->as<datumDataC>()) {
        return datum->origin;
    }
    return std::nullopt;
}

// Which way an object points: a smart object's vector, a datum's direction or normal.
std::optional<vec3T> directionOf(const partStateC& state, uint32_t id) {
    const objectRecordC* record = state.find(id);
    if (!record) {
        return std::nullopt;
    }
    if (const auto* smart = record->as<smartDataC>()) {
        return smart->vector;
    }
    if (const auto* datum = record->as<datumDataC>()) {
        return datum->direction;
    }
    if (const auto* sketch = record->as<sketchDataC>()) {
        return row(sketch->matrix, 2);
    }
    return std::nullopt;
}

// The passes over smart objects: directions from expressions, then axes and planes from points
// and directions, and after the sketches have moved, directions normal to a sketch.
enum class smartPassE { Expressions, PointsAndDirections, Sketches };

smartPassE passOf(const partStateC& state, const smartDataC& smart) {
    if (smart.expression != 0) {
        return smartPassE::Expressions;
    }
    const objectRecordC* source = smart.direction ? state.find(smart.direction) : nullptr;
    return source && source->as<sketchDataC>() ? smartPassE::Sketches
                                               : smartPassE::PointsAndDirections;
}

using editsT = std::vector<std::pair<uint32_t, std::shared_ptr<const objectPayloadC>>>;

// Puts the changed payloads into the part; answers whether there were any.
bool apply(sessionC& session, tag_t part, editsT& edits) {
    if (edits.empty()) {
        return false;
    }
    partStateC& state = session.editPart(part);
    for (auto& [id, payload] : edits) {
        state.edit(id)->payload = std::move(payload);
    }
    edits.clear();
    return true;
}

bool followPoints(sessionC& session, tag_t part) {
    editsT edits;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* point = record->as<curveDataC>();
        if (!point || point->shape != curveDataC::shapeE::Point || point->expression == 0) {
            continue;
        }
        std::optional<vec3T> at = tripleOf(state, point->expression);
        if (at && moved(*at, point->start)) {
            auto changed = std::make_shared<curveDataC>(*point);
            changed->start = *at;
            edits.emplace_back(record->localId, changed);
        }
    }
    return apply(session, part, edits);
}

bool followSmart(sessionC& session, tag_t part, smartPassE pass) {
    editsT edits;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* smart = record->as<smartDataC>();
        if (!smart || (smart->point == 0 && smart->expression == 0 && smart->direction == 0) ||
            passOf(state, *smart) != pass) {
            continue;
        }
        vec3T origin = smart->origin;
        vec3T vector = smart->vector;
        if (smart->point != 0) {
            origin = positionOf(state, smart->point).value_or(origin);
        }
        if (smart->expression != 0) {
            std::optional<vec3T> along = tripleOf(state, smart->expression);
            if (along && norm(*along) > 0) {
                vector = unit(smart->reversed ? scale(*along, -1) : *along);
            }
        } else if (smart->direction != 0) {
            std::optional<vec3T> along = directionOf(state, smart->direction);
            if (along && norm(*along) > 0) {
                vector = unit(smart->reversed ? scale(*along, -1) : *along);
            }
        }
        if (moved(origin, smart->origin) || moved(vector, smart->vector)) {
            auto changed = std::make_shared<smartDataC>(*smart);
            changed->origin = origin;
            changed->vector = vector;
            edits.emplace_back(record->localId, changed);
        }
    }
    return apply(session, part, edits);
}

bool followDatums(sessionC& session, tag_t part) {
    editsT edits;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* datum = record->as<datumDataC>();
        if (!datum || (datum->followPoint == 0 && datum->followDirection == 0)) {
            continue;
        }
        datumDataC next = *datum;
        next.origin = positionOf(state, datum->followPoint).value_or(datum->origin);
        if (datum->followPoint2 != 0) { // an axis through two points
            std::optional<vec3T> to = positionOf(state, datum->followPoint2);
            if (to && norm(sub(*to, next.origin)) > 0) {
                next.direction = unit(sub(*to, next.origin));
            }
        } else if (datum->followDirection != 0) { // a plane through a point, normal to a direction
            mat3T frame{};
            std::optional<vec3T> normal = directionOf(state, datum->followDirection);
            if (normal && frameFromZX(*normal, {1, 0, 0}, frame)) {
                next.direction = row(frame, 2);
                next.xDirection = row(frame, 0);
            }
        }
        if (moved(next.origin, datum->origin) || moved(next.direction, datum->direction) ||
            moved(next.xDirection, datum->xDirection)) {
            edits.emplace_back(record->localId, std::make_shared<datumDataC>(next));
        }
    }
    return apply(session, part, edits);
}

// The frame a sketch placed by a plane, an X direction and an origin point has now, as the
// sketch builder places it; false when it cannot be placed.
bool sketchFrameNow(const partStateC& state, const sketchDataC& sketch, vec3T& origin,
                    mat3T& frame) {
    const objectRecordC* plane = state.find(sketch.planeRef);
    if (!plane || !followablePlane(*plane)) {
        return false;
    }
    vec3T z{};
    vec3T x{1, 0, 0};
    if (const auto* smart = plane->as<smartDataC>()) {
        origin = smart->origin;
        z = smart->vector;
    } else {
        const auto& datum = *plane->as<datumDataC>();
        origin = datum.origin;
        z = datum.direction;
        x = datum.xDirection;
    }
    if (sketch.axisRef != 0) {
        std::optional<vec3T> along = directionOf(state, sketch.axisRef);
        if (!along) {
            return false;
        }
        x = *along;
    }
    if (!frameFromZX(z, x, frame)) {
        return false;
    }
    if (sketch.originRef != 0) {
        std::optional<vec3T> at = positionOf(state, sketch.originRef);
        if (!at) {
            return false;
        }
        vec3T normal = row(frame, 2); // the point, dropped into the plane
        origin = sub(*at, scale(normal, dot(sub(*at, origin), normal)));
    }
    return true;
}

// A point of a sketch carried from its old frame into its new one.
vec3T carried(const vec3T& at, const sketchDataC& from, const vec3T& origin, const mat3T& frame) {
    return add(origin, fromFrame(frame, toFrame(from.matrix, sub(at, from.origin))));
}

bool followSketches(sessionC& session, tag_t part) {
    editsT edits;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* sketch = record->as<sketchDataC>();
        vec3T origin{};
        mat3T frame{};
        if (!sketch || sketch->planeRef == 0 || !sketchFrameNow(state, *sketch, origin, frame) ||
            (!moved(origin, sketch->origin) && !movedFrame(frame, sketch->matrix))) {
            continue;
        }
        // Its lines and points move with it (the sketch solver then sizes them again).
        for (uint32_t id : sketch->curves) {
            const objectRecordC* curveRecord = state.find(id);
            const auto* curve = curveRecord ? curveRecord->as<curveDataC>() : nullptr;
            if (!curve || (curve->shape != curveDataC::shapeE::Line &&
                           curve->shape != curveDataC::shapeE::Point)) {
                continue;
            }
            auto changed = std::make_shared<curveDataC>(*curve);
            changed->start = carried(curve->start, *sketch, origin, frame);
            changed->end = carried(curve->end, *sketch, origin, frame);
            edits.emplace_back(id, changed);
        }
        auto changed = std::make_shared<sketchDataC>(*sketch);
        changed->origin = origin;
        changed->matrix = frame;
        edits.emplace_back(record->localId, changed);
    }
    return apply(session, part, edits);
}

// The feature with its followed parameters taken again; nothing when none moved.
std::shared_ptr<featureDataC> followedParameters(const partStateC& state,
                                                 const featureDataC& feature) {
    std::shared_ptr<featureDataC> changed;
    for (const auto& [key, param] : feature.params) {
        if (key.rfind(kFollowPrefix, 0) != 0 || param.ids.size() != 2) {
            continue;
        }
        std::string target = key.substr(kFollowPrefix.size());
        const paramC* now = feature.param(target);
        bool position = param.ids[1] == static_cast<uint32_t>(followedAspectE::Position);
        std::optional<vec3T> value =
            position ? positionOf(state, param.ids[0]) : directionOf(state, param.ids[0]);
        if (!now || now->kind != paramC::kindE::Vector || !value ||
            (!position && norm(*value) == 0)) {
            continue;
        }
        vec3T next = position ? *value : unit(*value);
        if (!moved(next, now->vector)) {
            continue;
        }
        if (!changed) {
            changed = std::make_shared<featureDataC>(feature);
        }
        changed->params[target] = paramC::ofVector(next);
        // An arc's X direction lies in its plane: it follows the plane's normal.
        if (target == "normal" && feature.param("xDirection")) {
            mat3T frame{};
            if (frameFromZX(next, {1, 0, 0}, frame)) {
                changed->params["xDirection"] = paramC::ofVector(row(frame, 0));
            }
        }
    }
    return changed;
}

bool followFeatures(sessionC& session, tag_t part) {
    editsT edits;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* feature = record->as<featureDataC>();
        if (!feature) {
            continue;
        }
        if (std::shared_ptr<featureDataC> changed = followedParameters(state, *feature)) {
            edits.emplace_back(record->localId, changed);
        }
    }
    return apply(session, part, edits);
}

} // namespace

bool followablePlane(const objectRecordC& record) {
    const auto* smart = record.as<smartDataC>();
    return (smart && smart->role == smartDataC::roleE::Plane) ||
           (record.as<datumDataC>() && record.type == UF_datum_plane_type);
}

uint32_t followableId(const sessionC& session, tag_t part, tag_t object) {
    const tagEntryC* entry = object == NULL_TAG ? nullptr : session.tagEntry(object);
    return entry && entry->part == part && session.status(object) == 3 ? entry->localId : 0;
}

void followObject(const sessionC& session, tag_t part, featureDataC& feature,
                  const std::string& key, tag_t object, followedAspectE aspect) {
    uint32_t id = followableId(session, part, object);
    if (id == 0) {
        feature.params.erase(kFollowPrefix + key);
        return;
    }
    feature.params[kFollowPrefix + key] = paramC::ofIds({id, static_cast<uint32_t>(aspect)});
}

bool followSmartObjects(sessionC& session, tag_t part) {
    bool any = followPoints(session, part);
    any = followSmart(session, part, smartPassE::Expressions) || any;
    any = followSmart(session, part, smartPassE::PointsAndDirections) || any;
    any = followDatums(session, part) || any;
    any = followSketches(session, part) || any;
    any = followSmart(session, part, smartPassE::Sketches) || any;
    any = followFeatures(session, part) || any;
    return any;
}

} // namespace nxstandin
