// The walk over every child of a node of the 2D drawing model, whatever its tag, used where a
// container treats all its children as elements of one kind.
#pragma once

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjectC.h"

/// Calls call(child) for every child of the façade's node, in order, whatever its tag. The
/// enumerator is frozen: the calls may add and rewrite nodes below the children (and elsewhere
/// in the tree), never add or remove the children themselves. Nothing for a façade without node.
template <class Call> void forEachChild(const metaObjectC& container, Call call) {
    metaObjEnumC walk = metaObjEnumC::begin(container, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        call(child);
    }
}
