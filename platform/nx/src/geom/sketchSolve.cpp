// Recognising and placing the block rectangle of a sketch.
#include "geom/sketchSolve.h"

#include "geom/geomPayloads.h"
#include "geom/vectorMath.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace nxstandin {

namespace {

constexpr double kSame = 1e-9;

const curveDataC* lineAt(const partStateC& state, uint32_t id) {
    const objectRecordC* record = state.find(id);
    const auto* curve = record ? record->as<curveDataC>() : nullptr;
    return curve && curve->shape == curveDataC::shapeE::Line ? curve : nullptr;
}

bool samePoint(const vec3T& a, const vec3T& b) {
    return norm(sub(a, b)) <= kSame * std::max(1.0, norm(a));
}

// The value of a dimension's expression, nothing when it cannot be evaluated or is no length.
std::optional<double> valueOf(const partStateC& state, const sketchDimensionC& dimension) {
    const objectRecordC* expression = state.find(dimension.expression);
    if (!expression) {
        return std::nullopt;
    }
    try {
        expressionValueC value = evaluatePartExpression(state, expression->name);
        if (value.kind == expressionValueC::kindE::Number && value.number > 0) {
            return value.number;
        }
    } catch (const nxErrorC&) {
    }
    return std::nullopt;
}

// The length dimension of a line: from its start (association 1) to its end (2).
const sketchDimensionC* lengthOf(const sketchDataC& sketch, uint32_t line) {
    for (const sketchDimensionC& dimension : sketch.dimensions) {
        if (dimension.ids[0] == line && dimension.ids[1] == line && dimension.assoc[0] == 1 &&
            dimension.assoc[1] == 2) {
            return &dimension;
        }
    }
    return nullptr;
}

// The point the midpoint constraints of the line give, nullptr when none.
const curveDataC* centreOf(const partStateC& state, const sketchDataC& sketch, uint32_t line) {
    for (const sketchConstraintC& constraint : sketch.constraints) {
        if (constraint.kind != sketchConstraintC::kindE::Midpoint) {
            continue;
        }
        for (size_t k = 0; k < 2; ++k) {
            const objectRecordC* record = state.find(constraint.ids[1 - k]);
            const auto* point = record ? record->as<curveDataC>() : nullptr;
            if (constraint.ids[k] == line && point && point->shape == curveDataC::shapeE::Point) {
                return point;
            }
        }
    }
    return nullptr;
}

bool perpendicular(const sketchDataC& sketch, uint32_t a, uint32_t b) {
    return std::any_of(
        sketch.constraints.begin(), sketch.constraints.end(), [&](const sketchConstraintC& c) {
            return c.kind == sketchConstraintC::kindE::Perpendicular &&
                   ((c.ids[0] == a && c.ids[1] == b) || (c.ids[0] == b && c.ids[1] == a));
        });
}

// The lines of the rectangle in place, in the sketch's curve order; nothing when the sketch is
// no block rectangle or its dimensions give no size.
std::optional<std::vector<curveDataC>> placedBlock(const partStateC& state,
                                                   const sketchDataC& sketch) {
    if (sketch.curves.size() != 4) {
        return std::nullopt;
    }
    std::vector<const curveDataC*> lines;
    for (uint32_t id : sketch.curves) {
        lines.push_back(lineAt(state, id));
        if (!lines.back()) {
            return std::nullopt;
        }
    }
    int corners = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (!samePoint(lines[i]->end, lines[(i + 1) % 4]->start)) {
            return std::nullopt; // not a loop in curve order
        }
        corners += perpendicular(sketch, sketch.curves[i], sketch.curves[(i + 1) % 4]) ? 1 : 0;
    }
    if (corners < 3) {
        return std::nullopt;
    }
    // The first line with a length dimension and a centre, followed by another such line.
    for (size_t first = 0; first < 4; ++first) {
        size_t second = (first + 1) % 4;
        uint32_t a = sketch.curves[first];
        uint32_t b = sketch.curves[second];
        const sketchDimensionC* width = lengthOf(sketch, a);
        const sketchDimensionC* length = lengthOf(sketch, b);
        const curveDataC* centre = centreOf(state, sketch, a);
        if (!width || !length || !centre || centreOf(state, sketch, b) != centre) {
            continue;
        }
        std::optional<double> w = valueOf(state, *width);
        std::optional<double> l = valueOf(state, *length);
        if (!w || !l) {
            return std::nullopt;
        }
        vec3T normal = row(sketch.matrix, 2);
        vec3T at = centre->start;
        vec3T p = sub(at, scale(normal, dot(sub(at, sketch.origin), normal)));
        vec3T u = unit(sub(lines[first]->end, lines[first]->start));
        vec3T v = unit(cross(normal, u));
        if (dot(v, sub(lines[second]->end, lines[second]->start)) < 0) {
            v = scale(v, -1.0);
        }
        const double du[4] = {-*w / 2, *w / 2, *w / 2, -*w / 2};
        const double dv[4] = {-*l / 2, -*l / 2, *l / 2, *l / 2};
        std::vector<curveDataC> placed;
        for (size_t i = 0; i < 4; ++i) {
            placed.push_back(*lines[i]);
        }
        for (size_t k = 0; k < 4; ++k) {
            size_t i = (first + k) % 4;
            vec3T start = add(p, add(scale(u, du[k]), scale(v, dv[k])));
            vec3T end = add(p, add(scale(u, du[(k + 1) % 4]), scale(v, dv[(k + 1) % 4])));
            placed[i].start = start;
            placed[i].end = end;
        }
        return placed;
    }
    return std::nullopt;
}

} // namespace

bool solveSketches(sessionC& session, tag_t part) {
    std::vector<std::pair<uint32_t, curveDataC>> moves;
    const partStateC& state = *session.part(part).state;
    for (const auto& record : state.objects) {
        const auto* sketch = record->as<sketchDataC>();
        if (!sketch || sketch->dimensions.empty()) {
            continue;
        }
        std::optional<std::vector<curveDataC>> placed = placedBlock(state, *sketch);
        if (!placed) {
            continue;
        }
        for (size_t i = 0; i < 4; ++i) {
            const curveDataC* now = lineAt(state, sketch->curves[i]);
            if (!samePoint(now->start, (*placed)[i].start) ||
                !samePoint(now->end, (*placed)[i].end)) {
                moves.emplace_back(sketch->curves[i], (*placed)[i]);
            }
        }
    }
    if (moves.empty()) {
        return false;
    }
    partStateC& edit = session.editPart(part);
    for (auto& [id, line] : moves) {
        edit.edit(id)->payload = std::make_shared<curveDataC>(std::move(line));
    }
    return true;
}

} // namespace nxstandin
