// Helpers of the 2D document tests: nodes reached by a path of keywords, their stored numbers
// and points read back without creating anything, and the keyword lists the conversions take.
#pragma once

#include "model/m2d/mBaseShapes2dC.h"

#include "m2dTestSupport.h"

#include <initializer_list>
#include <sstream>
#include <string>

namespace m2dDocTestSupport {

using namespace m2dTestSupport;

// The node at the path below the root: keywords joined by "/", each optionally followed by
// "#n" for the n-th (from 0) child with it; 0 when a step is missing. Creates nothing.
inline metaTreePtrT nodeAt(metaTreePtrT root, const std::string& path) {
    metaTreePtrT node = root;
    std::istringstream steps(path);
    std::string step;
    while (node != 0 && std::getline(steps, step, '/')) {
        int32_t n = 0;
        const size_t hash = step.find('#');
        if (hash != std::string::npos) {
            n = std::stoi(step.substr(hash + 1));
            step = step.substr(0, hash);
        }
        node = metaObjectC(node, 0).childByKeyNr(n, text(step));
    }
    return node;
}

// The number stored in the node at the path (0 when there is none).
inline double numberAt(metaTreePtrT root, const std::string& path) {
    return metaApi::getDouble(metaApi::getFirstChild(nodeAt(root, path)));
}

// The point stored in the node at the path ((0, 0) unless it holds exactly two numbers).
inline vec2d pointAt(metaTreePtrT root, const std::string& path) {
    vec2d point;
    getPoint2dValue(metaObjectC(nodeAt(root, path), 0), &point, nullptr);
    return point;
}

// The rendering of the node at the path.
inline std::string renderedAt(metaTreePtrT root, const std::string& path) {
    return rendered(nodeAt(root, path));
}

inline mShapeKeywordListT keywordList(std::initializer_list<const char*> keywords) {
    mShapeKeywordListT list;
    for (const char* keyword : keywords) {
        list.append(text(keyword));
    }
    return list;
}

// The keywords the 2D builder keeps unconverted (with mode 1).
inline mShapeKeywordListT builderKeywords() {
    return keywordList({"SHAPEATTR", "LINE", "ARC", "CIRCLE", "ELLIPSE", "TEXT", "M2DHATCHES"});
}

// The tags of the node's children, joined by blanks.
inline std::string childTags(metaTreePtrT node) {
    std::string tags;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        tags += (tags.empty() ? "" : " ") + metaApi::getTag(child).toUtf8();
    }
    return tags;
}

// The tag of the node's last child.
inline std::string lastChildTag(metaTreePtrT node) {
    metaTreePtrT last = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        last = child;
    }
    return last == 0 ? std::string() : metaApi::getTag(last).toUtf8();
}

} // namespace m2dDocTestSupport
