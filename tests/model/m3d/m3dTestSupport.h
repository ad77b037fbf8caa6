// Helpers of the 3D model's tests: the names of the documents in a node list, and a node found
// by the names on its path, for fixtures written as neutral text.
#pragma once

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

} // namespace m3dTestSupport
