// The ceilings of a feature pattern's instances and a sketch's curves, and the modelling range
// of a pattern's points and a sketch's.
#include "geomcore/features/featureLimits.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/featurePatternSupport.h"

#include "vormlib/ugpaths.h"

#include "model/features/m3dFeatPatternSketchC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "uf_assem.h"
#include "uf_part.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// "<keyword> '<name>' (line <n>)" of a node, the name quoted to 200 characters.
std::string nodeText(const char* keyword, const mzComStringC& name, metaTreePtrT node) {
    // The name is shortened before the UTF-8 conversion, so a very long one is not converted
    // whole. One character beyond kQuotedTextLength is kept, so a name over that length still
    // reaches quotedModelText as a text over it.
    return std::string(keyword) + " '" +
           quotedModelText(name.left(kQuotedTextLength + 1).toUtf8()) + "' (line " +
           std::to_string(metaApi::getLocation(node)) + ")";
}

std::string patternText(m3dFeatPatternC& pattern, const mzComStringC& name) {
    return nodeText("feature pattern", name, pattern.getNodeHandle());
}

[[noreturn]] void refuseNode(const std::string& text) {
    throw errorC(utf8ToString(text.c_str()));
}

std::string coordinates(const vec3d& at) {
    char text[96];
    // With %g a double takes at most 13 characters, as in -1.23457e+308, so three of them with the
    // brackets and separators fit the buffer easily.
    std::snprintf(text, sizeof text, "(%g, %g, %g)", at.x, at.y, at.z);
    return text;
}

// Calls visit(node, k, at) for the k-th POINT of the pattern sketch (counted from 1) at its place
// in the part.
template <typename visitT>
void forEachInstancePoint(m3dFeatPatternC& pattern, const mat4x4d& placement, visitT visit) {
    m3dFeatPatternSketchPointsC points = pattern.getPatternSketch().getSketchPoints();
    const mzComStringC key("POINT");
    int32_t index = 0;
    // The step to the next node happens after visit returns, so a visitor must not detach the node
    // it is given, or the walk would lose its way. Other nodes are skipped without advancing the
    // index, so index 3 means the third POINT, whatever stands between.
    for (metaTreePtrT node = metaApi::getFirstChild(points.getNodeHandle()); node != 0;
         node = metaApi::getNext(node)) {
        if (metaApi::getTag(node) != key) {
            continue;
        }
        vec2d sketchPoint;
        getPoint2dValue(metaObjectC(node, 0), &sketchPoint, nullptr);
        visit(node, ++index, featurePattern::mapSketchPoint(sketchPoint, placement));
    }
}

} // namespace

void refuseUnbuildablePattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double millimetresPerUnit) {
    m3dFeatPatternSketchPointsC points = pattern.getPatternSketch().getSketchPoints();
    const mzComStringC key("POINT");
    // The count is checked before any point is mapped, so an oversized pattern is refused without
    // the cost of walking its points.
    const int32_t count = points.countByKey(key);
    if (count > kMaxPatternInstances) {
        refuseNode(patternText(pattern, name) + " has " + std::to_string(count) +
                   " instance points; a pattern has at most " +
                   std::to_string(kMaxPatternInstances));
    }
    // Placed points are in the part's unit, so the range is converted to it: 254 mm of range are
    // 10 units in an inch part, where millimetresPerUnit is 25.4. The value must not be zero.
    const double range = kModelRangeMillimetres / millimetresPerUnit;
    forEachInstancePoint(pattern, placement, [&](metaTreePtrT, int32_t index, const vec3d& at) {
        for (double value : {at.x, at.y, at.z}) {
            // Written as a negated "within range" so that a NaN coordinate, for which every
            // ordered comparison is false, is refused too. The first bad coordinate throws, so one
            // point at most is reported.
            if (!(std::fabs(value) <= range)) {
                refuseNode(patternText(pattern, name) + ": instance point " +
                           std::to_string(index) + " at " + coordinates(at) +
                           " lies outside NX's modelling range of +-" +
                           std::to_string(static_cast<long>(kModelRangeMillimetres)) + " mm");
            }
        }
    });
}

namespace {

// The instance points already placed, by the cell of a grid of the tolerance's pitch they lie
// in: a point within the tolerance of another lies in its cell or a neighbouring one.
class placedPointsC {
public:
    // The tolerance is both the cell pitch and the search distance. It must be greater than zero
    // because cellOf divides by it; both users below see to that before constructing.
    explicit placedPointsC(double tolerance) : m_tolerance(tolerance) {}

    // Two points within the tolerance differ by at most one pitch on each axis, so their cell
    // numbers differ by at most 1 and searching 27 cells is enough. With a pitch of 0.5, the
    // coordinates 0.9 and 1.1 fall in cells 1 and 2 although they are only 0.2 apart, so looking
    // in the point's own cell alone would miss the pair.
    bool isNearPlaced(const vec3d& at) const {
        const cellT cell = cellOf(at);
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    auto found = m_cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found != m_cells.end() && isNearAny(at, found->second)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    void place(const vec3d& at) { m_cells[cellOf(at)].push_back(at); }

private:
    using cellT = std::array<int64_t, 3>;

    // Floor is needed because a plain cast rounds towards zero: with a pitch of 0.5, -0.3 belongs
    // in cell -1, but -0.6 cast directly gives 0 and would make cell 0 twice as wide. The
    // quotients must fit in 64 bits, so coordinates have to be finite and bounded in relation to
    // the tolerance.
    cellT cellOf(const vec3d& at) const {
        return {static_cast<int64_t>(std::floor(at.x / m_tolerance)),
                static_cast<int64_t>(std::floor(at.y / m_tolerance)),
                static_cast<int64_t>(std::floor(at.z / m_tolerance))};
    }

    bool isNearAny(const vec3d& at, const std::vector<vec3d>& points) const {
        for (const vec3d& point : points) {
            const double dx = at.x - point.x;
            const double dy = at.y - point.y;
            const double dz = at.z - point.z;
            // Comparing squares saves the root. The limit is inclusive, so a point exactly one
            // tolerance away counts as near.
            if (dx * dx + dy * dy + dz * dz <= m_tolerance * m_tolerance) {
                return true;
            }
        }
        return false;
    }

    double m_tolerance;
    std::map<cellT, std::vector<vec3d>> m_cells;
};

} // namespace

std::string mergeCoincidentInstances(m3dFeatPatternC& pattern, const mzComStringC& name,
                                     const mat4x4d& placement, double tolerance, const char* unit) {
    // A tolerance of zero, below zero or NaN would break the grid, so a tiny positive one replaces
    // it for the search.
    placedPointsC placed(tolerance > 0 ? tolerance : 1e-6);
    std::vector<metaTreePtrT> merged;
    std::string first;
    forEachInstancePoint(
        pattern, placement, [&](metaTreePtrT node, int32_t index, const vec3d& at) {
            // Only points that are kept enter the grid, so a chain of close points does not
            // collapse into one. With a tolerance of 1 and points at 0, 0.8 and 1.6, the second
            // merges into the first, but the third is 1.6 away from the first and stays.
            if (!placed.isNearPlaced(at)) {
                placed.place(at);
                return;
            }
            if (merged.empty()) {
                // The index counts the POINT nodes as they stand before any is removed, so it
                // matches the order in the model.
                first = "point " + std::to_string(index) + " at " + coordinates(at);
            }
            merged.push_back(node);
        });
    if (merged.empty()) {
        return {};
    }
    // Removal waits until the walk is over, because the walk steps on from the node it has just
    // visited. Each node is detached from its parent before it is released, so the tree keeps no
    // link to it.
    for (metaTreePtrT node : merged) {
        metaApi::releaseNode(metaApi::detach(node));
    }
    char within[32];
    std::snprintf(within, sizeof within, "%g", tolerance);
    return patternText(pattern, name) + ": " + std::to_string(merged.size()) +
           " instance points coincide with earlier ones within " + within + " " + unit +
           " and are merged into them (the first: " + first + ")";
}

void refuseOverlappingPattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double copyExtent) {
    // Without a positive extent there is no distance to compare and no usable grid pitch, so
    // nothing is refused. A NaN extent ends here too.
    if (!(copyExtent > 0)) {
        return;
    }
    placedPointsC placed(copyExtent);
    int32_t overlapping = 0;
    forEachInstancePoint(pattern, placement, [&](metaTreePtrT, int32_t, const vec3d& at) {
        // The query comes before the placing, or each point would find itself. Unlike in the
        // merge, overlapping points are placed as well: with an extent of 1.5 and points at 0, 1
        // and 2, the third is near the second and the count is 2. A point adds 1 however many
        // earlier ones it is close to.
        overlapping += placed.isNearPlaced(at) ? 1 : 0;
        placed.place(at);
    });
    if (overlapping > kMaxOverlappingInstances) {
        refuseNode(patternText(pattern, name) + " has " + std::to_string(overlapping) +
                   " instance points closer to an earlier one than the size of the base feature's "
                   "profile; a pattern has at most " +
                   std::to_string(kMaxOverlappingInstances) + " such");
    }
}

namespace {

// The curves of a sketch: the name nodes inside its loops and shapes.
int64_t sketchCurveCount(metaTreePtrT sketch) {
    int64_t curves = 0;
    for (metaTreePtrT loop = metaApi::getFirstChild(sketch); loop != 0;
         loop = metaApi::getNext(loop)) {
        const mzComStringC tag = metaApi::getTag(loop);
        // Curves are looked for only in the direct children of a loop or shape, so other children
        // of the sketch add nothing.
        if (tag != mzComStringC("LOOP") && tag != mzComStringC("SHAPE")) {
            continue;
        }
        for (metaTreePtrT curve = metaApi::getFirstChild(loop); curve != 0;
             curve = metaApi::getNext(curve)) {
            // Plain values beside the curves are not name nodes and do not count.
            curves += metaApi::isNameNode(curve) ? 1 : 0;
        }
    }
    return curves;
}

} // namespace

void refuseOversizedSketch(metaTreePtrT sketch, const mzComStringC& name) {
    const int64_t curves = sketchCurveCount(sketch);
    if (curves > kMaxSketchCurves) {
        refuseNode(nodeText("sketch", name, sketch) + " has " + std::to_string(curves) +
                   " curves; a sketch has at most " + std::to_string(kMaxSketchCurves));
    }
}

void refuseOversizedCombinedSketch(metaTreePtrT sketch, const mzComStringC& sketchName,
                                   metaTreePtrT feature, const char* keyword,
                                   const mzComStringC& featureName, bool cuts) {
    // The count is the same as for a sketch on its own, but it is held against the limit for
    // combining with a body. The cuts flag changes only the wording of the message.
    const int64_t curves = sketchCurveCount(sketch);
    if (curves > kMaxCombinedSketchCurves) {
        refuseNode(nodeText("sketch", sketchName, sketch) + " has " + std::to_string(curves) +
                   " curves for " + nodeText(keyword, featureName, feature) +
                   (cuts ? " to cut from the body" : " to join to the body") +
                   "; a sketch cut from or joined to a body has at most " +
                   std::to_string(kMaxCombinedSketchCurves));
    }
}

namespace {

// Calls visit(node) for every POINT name node below the node, depth first.
template <typename visitT> void forEachPointBelow(metaTreePtrT node, visitT& visit) {
    const mzComStringC key("POINT");
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        // Values have no points below them and are passed over. A POINT ends the descent on its
        // branch, while any other name node is searched further, so the recursion goes as deep as
        // the sketch is nested. The visitor is shared by reference through all levels.
        if (!metaApi::isNameNode(child)) {
            continue;
        }
        if (metaApi::getTag(child) == key) {
            visit(child);
        } else {
            forEachPointBelow(child, visit);
        }
    }
}

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// How far a curve reaches beyond its POINT: a CIRCLE's radius, else 0.
double reachBeyond(metaTreePtrT point) {
    const metaTreePtrT curve = metaApi::getParent(point);
    if (curve == 0 || metaApi::getTag(curve) != mzComStringC("CIRCLE")) {
        return 0.0;
    }
    for (metaTreePtrT child = metaApi::getFirstChild(curve); child != 0;
         child = metaApi::getNext(child)) {
        // The radius is the first child of the RAD node and counts only when it is a number. A RAD
        // that is empty or holds something else is passed over, and the reach is 0 if no other one
        // follows. The absolute value keeps a negative radius from shrinking the reach.
        const metaTreePtrT value = metaApi::getFirstChild(child);
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC("RAD") &&
            value != 0 && metaApi::isNumber(value)) {
            return std::fabs(metaApi::getDouble(value));
        }
    }
    return 0.0;
}

} // namespace

void refuseSketchOutsideModelRange(metaTreePtrT sketch, const mzComStringC& name,
                                   double millimetresPerUnit) {
    // A check of every point, not a build of any: what it looks at is not read by it.
    const nodeReadPauseC checkOnly;
    metaObjectC facade(sketch, 0);
    const mat4x4d placement = getTransformMatrix(facade);
    // The check runs in the part's unit, like the one for pattern points.
    const double range = kModelRangeMillimetres / millimetresPerUnit;
    auto check = [&](metaTreePtrT point) {
        vec2d sketchPoint;
        getPoint2dValue(metaObjectC(point, 0), &sketchPoint, nullptr);
        const vec3d at = featurePattern::mapSketchPoint(sketchPoint, placement);
        const double reach = reachBeyond(point);
        for (double value : {at.x, at.y, at.z}) {
            // The full radius is added on all three axes, although a tilted circle may reach less
            // far along some of them, so the check errs on the strict side. With a range of 100, a
            // centre at 95 and a radius of 10, the sum is 105 and the sketch is refused even
            // though the centre itself is inside. NaN is refused as well.
            if (!(std::fabs(value) + reach <= range)) {
                refuseNode(nodeText("sketch", name, sketch) + ": the point at line " +
                           std::to_string(metaApi::getLocation(point)) + " lies at " +
                           coordinates(at) +
                           (reach > 0.0 ? " with its circle of radius " + numberText(reach)
                                        : std::string()) +
                           ", outside NX's modelling range of +-" +
                           std::to_string(static_cast<long>(kModelRangeMillimetres)) + " mm");
            }
        }
    };
    forEachPointBelow(sketch, check);
}

double workPartMillimetresPerUnit() {
    // The status is discarded, so the starting value matters: if the query leaves it untouched,
    // the part counts as metric.
    int units = UF_PART_METRIC;
    (void)UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units);
    // Every unit other than metric is taken as inches, so a length of 5 in such a part stands for
    // 127 mm.
    return units == UF_PART_METRIC ? 1.0 : 25.4;
}
