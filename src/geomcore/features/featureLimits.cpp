// The ceilings of a feature pattern's instances and a sketch's curves, and the modelling range
// of a pattern's points.
#include "geomcore/features/featureLimits.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/featurePatternSupport.h"

#include "vormlib/ugpaths.h"

#include "model/features/m3dFeatPatternSketchC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string patternText(m3dFeatPatternC& pattern, const mzComStringC& name) {
    return "feature pattern '" + quotedModelText(name.left(kQuotedTextLength + 1).toUtf8()) +
           "' (line " + std::to_string(metaApi::getLocation(pattern.getNodeHandle())) + ")";
}

[[noreturn]] void refuseNode(const std::string& text) {
    throw errorC(utf8ToString(text.c_str()));
}

std::string coordinates(const vec3d& at) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", at.x, at.y, at.z);
    return text;
}

} // namespace

void refuseUnbuildablePattern(m3dFeatPatternC& pattern, const mzComStringC& name,
                              const mat4x4d& placement, double millimetresPerUnit) {
    m3dFeatPatternSketchPointsC points = pattern.getPatternSketch().getSketchPoints();
    const mzComStringC key("POINT");
    const int32_t count = points.countByKey(key);
    if (count > kMaxPatternInstances) {
        refuseNode(patternText(pattern, name) + " has " + std::to_string(count) +
                   " instance points; a pattern has at most " +
                   std::to_string(kMaxPatternInstances));
    }
    const double range = kModelRangeMillimetres / millimetresPerUnit;
    int32_t index = 0;
    for (metaTreePtrT node = metaApi::getFirstChild(points.getNodeHandle()); node != 0;
         node = metaApi::getNext(node)) {
        if (metaApi::getTag(node) != key) {
            continue;
        }
        ++index;
        vec2d sketchPoint;
        getPoint2dValue(metaObjectC(node, 0), &sketchPoint, nullptr);
        const vec3d at = featurePattern::mapSketchPoint(sketchPoint, placement);
        for (double value : {at.x, at.y, at.z}) {
            if (!(std::fabs(value) <= range)) {
                refuseNode(patternText(pattern, name) + ": instance point " +
                           std::to_string(index) + " at " + coordinates(at) +
                           " lies outside NX's modelling range of +-" +
                           std::to_string(static_cast<long>(kModelRangeMillimetres)) + " mm");
            }
        }
    }
}

void refuseOversizedSketch(metaTreePtrT sketch, const mzComStringC& name) {
    // The curves are the name nodes inside the sketch's loops and shapes.
    int64_t curves = 0;
    for (metaTreePtrT loop = metaApi::getFirstChild(sketch); loop != 0;
         loop = metaApi::getNext(loop)) {
        const mzComStringC tag = metaApi::getTag(loop);
        if (tag != mzComStringC("LOOP") && tag != mzComStringC("SHAPE")) {
            continue;
        }
        for (metaTreePtrT curve = metaApi::getFirstChild(loop); curve != 0;
             curve = metaApi::getNext(curve)) {
            curves += metaApi::isNameNode(curve) ? 1 : 0;
        }
    }
    if (curves > kMaxSketchCurves) {
        refuseNode("sketch '" + quotedModelText(name.left(kQuotedTextLength + 1).toUtf8()) +
                   "' (line " + std::to_string(metaApi::getLocation(sketch)) + ") has " +
                   std::to_string(curves) + " curves; a sketch has at most " +
                   std::to_string(kMaxSketchCurves));
    }
}
