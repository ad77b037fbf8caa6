// The solids the copies of a patterned subtracting feature pass through (see patternToolReach.h).
#include "geomcore/features/patternToolReach.h"

#include "geomcore/features/cutToolReach.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureLimits.h"
#include "geomcore/features/featurePatternSupport.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugtoolreach.h"
#include "vormlib/ugtools.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <array>
#include <cmath>

namespace {

// UF_MODL_move_feature: from the absolute system into the copy's.
constexpr int kMoveIntoSystem = 2;
// A copy point closer than this (mm) to the base feature's reference point is the base itself.
constexpr double kBasePlaceMillimetres = 1e-3;
// How far a turned axis may lie from its own direction (a unit vector) in a still move.
constexpr double kStillAxis = 1e-9;

// Where a copy's move takes the absolute origin and axes X, Y, Z: the second system of
// UF_MODL_move_feature, the first being the absolute one.
struct copySystemS {
    vec3d origin;
    std::array<vec3d, 3> axes;
};

// v turned by angle about the unit direction (Rodrigues' rotation).
vec3d turnedAbout(const vec3d& v, const vec3d& direction, double angle) {
    const vec3d across = scaledVector(crossProduct(direction, v), std::sin(angle));
    const vec3d along = scaledVector(direction, dot3(direction, v) * (1.0 - std::cos(angle)));
    return addVectors(addVectors(scaledVector(v, std::cos(angle)), across), along);
}

copySystemS translationSystem(const patternMotionS& motion, const vec3d& from, const vec3d& to) {
    vec3d move = to - from;
    if (motion.kind == patternMotionS::kindE::alongPlane) {
        vec3d normal = motion.direction;
        setVectorLength(normal, 1.0);
        move = move - scaledVector(normal, dot3(normal, move));
    }
    return {move, {vec3d(1, 0, 0), vec3d(0, 1, 0), vec3d(0, 0, 1)}};
}

// The turn about the axis that takes from onto to (their parts across the axis): a point p goes
// to centre + R(p - centre), so the origin goes to centre - R·centre.
copySystemS turnSystem(const patternMotionS& axis, const vec3d& from, const vec3d& to) {
    vec3d direction = axis.direction;
    setVectorLength(direction, 1.0);
    const auto across = [&](const vec3d& point) {
        const vec3d offset = point - axis.centre;
        return offset - scaledVector(direction, dot3(direction, offset));
    };
    const vec3d a = across(from);
    const vec3d b = across(to);
    const double angle = std::atan2(dot3(direction, crossProduct(a, b)), dot3(a, b));
    copySystemS system;
    system.origin = axis.centre - turnedAbout(axis.centre, direction, angle);
    const std::array<vec3d, 3> unit = {vec3d(1, 0, 0), vec3d(0, 1, 0), vec3d(0, 0, 1)};
    for (size_t i = 0; i < unit.size(); ++i) {
        system.axes[i] = turnedAbout(unit[i], direction, angle);
    }
    return system;
}

// Whether the move leaves every point within tolerance of its place: the base feature's own.
bool isStill(const copySystemS& system, double tolerance) {
    const std::array<vec3d, 3> unit = {vec3d(1, 0, 0), vec3d(0, 1, 0), vec3d(0, 0, 1)};
    bool still = vectorLength(system.origin) <= tolerance;
    for (size_t i = 0; i < unit.size(); ++i) {
        still = still && vectorLength(system.axes[i] - unit[i]) <= kStillAxis;
    }
    return still;
}

// The systems of the copies: one per instance point away from the base feature's own place.
std::vector<copySystemS> copySystems(m3dFeatPatternC& pattern, const mat4x4d& placement,
                                     const patternMotionS& motion) {
    const vec3d base = pattern.getPatternBaseFeature().getPoint().getPoint();
    const double basePlace = kBasePlaceMillimetres / workPartMillimetresPerUnit();
    m3dFeatPatternSketchPointsC points = pattern.getPatternSketch().getSketchPoints();
    const mzComStringC key("POINT");
    std::vector<copySystemS> systems;
    for (int32_t i = 0; i < points.countByKey(key); ++i) {
        vec2d sketchPoint;
        getPoint2dValue(metaObjectC(points.childByKeyAt(key, i), 0), &sketchPoint, nullptr);
        const vec3d at = featurePattern::mapSketchPoint(sketchPoint, placement);
        const copySystemS system = motion.kind == patternMotionS::kindE::turn
                                       ? turnSystem(motion, base, at)
                                       : translationSystem(motion, base, at);
        if (!isStill(system, basePlace)) {
            systems.push_back(system);
        }
    }
    return systems;
}

// The tool body, made parameter-free (NX moves only such features) and moved into the system;
// false when NX did not move it (it still lies where the base feature's tool lies).
bool moveToolInto(tag_t tool, const copySystemS& system) {
    uf_list_p_t bodies = NULL_TAG;
    (void)UF_CALL(UF_MODL_create_list(&bodies));
    (void)UF_CALL(UF_MODL_put_list_item(bodies, tool));
    const int frozen = UF_CALL(UF_MODL_delete_body_parms(bodies));
    (void)UF_CALL(UF_MODL_delete_list(&bodies));
    uf_list_p_t features = NULL_TAG;
    if (frozen != 0 || UF_CALL(UF_MODL_ask_body_feats(tool, &features)) != 0) {
        return false;
    }
    std::array<double, 24> systems = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<vec3d, 4> rows = {system.origin, system.axes[0], system.axes[1],
                                       system.axes[2]};
    for (size_t r = 0; r < rows.size(); ++r) {
        systems[12 + 3 * r] = rows[r].x;
        systems[13 + 3 * r] = rows[r].y;
        systems[14 + 3 * r] = rows[r].z;
    }
    const int moved = UF_CALL(UF_MODL_move_feature(features, kMoveIntoSystem, systems.data()));
    (void)UF_CALL(UF_MODL_delete_list(&features));
    return moved == 0;
}

} // namespace

void warnSolidsThePatternCopiesMeet(metaReaderC& reader, ugPartC& part, m3dFeatPatternC& pattern,
                                    const mat4x4d& placement, const patternMotionS& motion,
                                    const std::vector<tag_t>& solids, const mzComStringC& place) {
    m3dFeatGenC base = m3dFeatGenC(pattern.getNodeHandle(), 0).getBaseFeature();
    if (solids.empty() || !base.hasNode()) {
        return;
    }
    const std::vector<copySystemS> systems = copySystems(pattern, placement, motion);
    const auto copies = [&] {
        std::vector<tag_t> tools;
        for (const copySystemS& system : systems) {
            const tag_t tool = makeSubtractingToolBody(reader, part, base.getNodeHandle());
            if (tool == NULL_TAG) {
                break;
            }
            if (moveToolInto(tool, system)) {
                tools.push_back(tool);
            }
        }
        return tools;
    };
    warnSolidsLeftWhole(&part, featureWarningSource(part),
                        solidsMetByToolsForAMoment(copies, solids), place);
}
