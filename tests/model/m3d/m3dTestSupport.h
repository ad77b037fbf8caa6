// Helpers of the 3D model's tests: the names of the documents in a node list, a node found by the
// names on its path, the children and string lists of fixtures written as neutral text, and a
// scaling matrix.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/pageMemC.h"

#include "metaTestSupport.h"

#include <string>
#include <vector>

namespace m3dTestSupport {

// The "NAME" string of the node, "" when it has none (nothing is created).
inline std::string nameOf(metaTreePtrT node) {
    const metaObjectC facade(node, 0);
    return metaObjStrC(facade.childNamedAt(mzComStringC("NAME")), 0).getString().toUtf8();
}

// The names of the listed nodes, in order.
inline std::vector<std::string> namesOf(const pageMemC<metaTreePtrT>& nodes) {
    std::vector<std::string> names;
    for (uint64_t i = 0; i < nodes.count(); ++i) {
        names.push_back(nameOf(nodes.at(i)));
    }
    return names;
}

// The first node under root (root included, depth first) whose "NAME" is the name; 0 for none.
inline metaTreePtrT findNamed(metaTreePtrT root, const std::string& name) {
    if (root == 0) {
        return 0;
    }
    if (metaApi::isNameNode(root) && nameOf(root) == name) {
        return root;
    }
    for (metaTreePtrT child = metaApi::getFirstChild(root); child != 0;
         child = metaApi::getNext(child)) {
        if (const metaTreePtrT found = findNamed(child, name); found != 0) {
            return found;
        }
    }
    return 0;
}

// The one-line rendering of the node's first child with the tag; "" when there is none (nothing
// is created).
inline std::string childText(metaTreePtrT node, const char* tag) {
    const metaTreePtrT child = metaObjectC(node, 0).childNamedAt(mzComStringC(tag, -1));
    return child != 0 ? metaApi::writeText(child, 0, 0).toUtf8() : std::string();
}

// The tags of the node's children, in order ("" for a child that is no name node).
inline std::vector<std::string> childTags(metaTreePtrT node) {
    std::vector<std::string> tags;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        tags.push_back(metaApi::getTag(child).toUtf8());
    }
    return tags;
}

// The texts of a string list, in order.
inline std::vector<std::string> strings(const pageMemC<mzComStringC>& list) {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < list.count(); ++i) {
        texts.push_back(list.at(i).toUtf8());
    }
    return texts;
}

// The scaling by the three factors along the axes.
inline mat4x4d diagonal(double x, double y, double z) {
    mat4x4d matrix = mat4x4d::identity();
    matrix.m[0][0] = x;
    matrix.m[1][1] = y;
    matrix.m[2][2] = z;
    return matrix;
}

} // namespace m3dTestSupport
