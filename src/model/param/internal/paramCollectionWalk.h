// The walk over the entities of a document collection from sibling to sibling, for the scans
// whose reads may add nodes (a TYPE or an element list created empty): such a write changes the
// tree's modification stamp, after which a walk by position would start again from the first
// child at every step, quadratic in the size of the collection.
#pragma once

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

namespace paramCollectionWalk {

/// The position (among all children, whatever their tags) of the first child of the collection
/// for which matches(Entity view, not owning) answers true; -1 when none does. The scan adds no
/// child to the collection, so it sees what a walk by position below the count would.
template <class Entity, class Matches>
int32_t firstPositionWhere(const metaObjectC& collection, Matches matches) {
    metaObjEnumC walk = metaObjEnumC::begin(collection, true);
    int32_t position = 0;
    for (bool more = walk.isValid(); more; more = walk.next(), ++position) {
        Entity entity(walk.current(), 0);
        if (matches(entity)) {
            return position;
        }
    }
    return -1;
}

/// visit(Entity view, not owning) for every child of the collection, in order.
template <class Entity, class Visit>
void forEachEntity(const metaObjectC& collection, Visit visit) {
    (void)firstPositionWhere<Entity>(collection, [&](Entity& entity) {
        visit(entity);
        return false;
    });
}

} // namespace paramCollectionWalk
