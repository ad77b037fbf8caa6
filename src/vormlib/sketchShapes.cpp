// The shapes of a sketch loop before NX is asked (see internal/sketchShapes.h).
#include "vormlib/internal/sketchShapes.h"

#include "model/meta/nodeReadRecord.h"

#include <cmath>
#include <vector>

namespace {

// Checks the shapes of a sketch loop on the node tree alone and words the first fault found as a
// text, empty when there is none. Keyword tests sort a shape into curve or drawing-only;
// sketchShapeFault then looks up how many points the curve needs, checks those, and for a circle
// also the radius. The functions keep no state of their own between calls.
constexpr const char* kCurveKeywords[] = {"LINE", "ARC", "CIRCLE"};
constexpr const char* kDrawingOnlyKeywords[] = {"ELLIPSE", "ELLIPSEARC", "ICRV2D"};

// The POINT children a curve reads, by keyword.
struct pointCountS {
    const char* keyword;
    int points;
};
// Each keyword of kCurveKeywords needs its row here: without one, sketchShapeFault finds no match
// and reports no fault, whatever the node holds.
constexpr pointCountS kPointCounts[] = {{"LINE", 2}, {"ARC", 3}, {"CIRCLE", 1}};

template <size_t N> bool isKeywordIn(const mzComStringC& keyword, const char* const (&list)[N]) {
    for (const char* entry : list) {
        if (keyword == mzComStringC(entry)) {
            return true;
        }
    }
    return false;
}

// Looks at direct children only and keeps their order, so index 0 is the first POINT or RAD under
// the shape.
std::vector<metaTreePtrT> shapeChildrenNamed(metaTreePtrT node, const char* key) {
    std::vector<metaTreePtrT> found;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC(key)) {
            found.push_back(child);
        }
    }
    return found;
}

// The finite numbers the node holds as its values, false when a value is anything else.
bool shapeFiniteNumbers(metaTreePtrT node, std::vector<double>& out) {
    // A node without values gives true and adds nothing, so callers must also check the size of
    // out. On false, out keeps the numbers read before the bad value.
    for (metaTreePtrT token = metaApi::getFirstChild(node); token != 0;
         token = metaApi::getNext(token)) {
        if (!metaApi::isNumber(token) || !std::isfinite(metaApi::getDouble(token))) {
            return false;
        }
        out.push_back(metaApi::getDouble(token));
    }
    return true;
}

// Renders the values for a fault message: the number 1.5 followed by the string A gives 1.5 "A",
// and a value of no known kind shows as a question mark.
mzComStringC shapeTokensText(metaTreePtrT node) {
    mzComStringC text;
    for (metaTreePtrT token = metaApi::getFirstChild(node); token != 0;
         token = metaApi::getNext(token)) {
        text += text.isEmpty() ? "" : " ";
        if (metaApi::isNumber(token)) {
            text += mzComStringC::number(metaApi::getDouble(token), 'g', 14);
        } else if (metaApi::isString(token)) {
            text += "\"" + metaApi::getString(token) + "\"";
        } else {
            text += metaApi::isNameNode(token) ? metaApi::getTag(token) : mzComStringC("?");
        }
    }
    return text;
}

// Stops at the first bad point and ignores points beyond count. An ARC with two good points yields
// "its POINT 3 is missing".
mzComStringC shapePointsFault(metaTreePtrT shape, int count) {
    const std::vector<metaTreePtrT> points = shapeChildrenNamed(shape, "POINT");
    for (int i = 0; i < count; ++i) {
        const mzComStringC label = "POINT " + mzComStringC::number(i + 1);
        if (static_cast<size_t>(i) >= points.size()) {
            nodeReads::markMissed(shape, mzComStringC("POINT"));
            return "its " + label + " is missing";
        }
        // Must start empty for each point, because shapeFiniteNumbers appends and the size test
        // expects exactly two.
        std::vector<double> values;
        if (!shapeFiniteNumbers(points[static_cast<size_t>(i)], values) || values.size() != 2) {
            return "its " + label + " (" + shapeTokensText(points[static_cast<size_t>(i)]) +
                   ") is not two finite numbers";
        }
    }
    return mzComStringC();
}

mzComStringC circleRadiusFault(metaTreePtrT circle) {
    const std::vector<metaTreePtrT> radii = shapeChildrenNamed(circle, "RAD");
    if (radii.empty()) {
        nodeReads::markMissed(circle, mzComStringC("RAD"));
        return mzComStringC("it has no RAD");
    }
    std::vector<double> values;
    // Only the first RAD counts; further ones are not read.
    if (!shapeFiniteNumbers(radii.front(), values) || values.size() != 1) {
        return "its RAD(" + shapeTokensText(radii.front()) + ") is not one finite number";
    }
    if (!(values.front() > 0.0)) {
        return "its radius " + mzComStringC::number(values.front(), 'g', 14) + " is not above 0";
    }
    return mzComStringC();
}

} // namespace

bool isSketchCurveKeyword(const mzComStringC& keyword) {
    return isKeywordIn(keyword, kCurveKeywords);
}

bool isDrawingOnlyShapeKeyword(const mzComStringC& keyword) {
    return isKeywordIn(keyword, kDrawingOnlyKeywords);
}

void markCurveKeywordsMissed(metaTreePtrT loop) {
    for (const char* keyword : kCurveKeywords) {
        nodeReads::markMissed(loop, mzComStringC(keyword));
    }
}

mzComStringC sketchShapeFault(metaTreePtrT shape) {
    const mzComStringC keyword = metaApi::getTag(shape);
    for (const pointCountS& entry : kPointCounts) {
        if (keyword != mzComStringC(entry.keyword)) {
            continue;
        }
        const mzComStringC fault = shapePointsFault(shape, entry.points);
        // Only a circle whose centre point passed goes on to the radius check.
        if (!fault.isEmpty() || keyword != mzComStringC("CIRCLE")) {
            return fault;
        }
        return circleRadiusFault(shape);
    }
    // Keywords outside the table, drawing-only ones included, also end here, so an empty answer
    // does not prove that the shape is a curve.
    return mzComStringC();
}
