// metaObjEnumC, the enumerator over a chain of sibling nodes that keeps its place while the
// children it walks are inserted, removed or moved: it remembers every node it stood on and,
// when the tree changed, goes on with the first child it has not visited yet.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>
#include <memory>

class metaObjectC;
struct metaObjEnumCPrivate;

/// Steps along the chain of siblings it was started on, visiting each node at most once. Nodes
/// are told apart by the tree service's node number. When the tree service's modification stamp
/// changes and the current node is no longer a child of the chain's parent, the enumerator
/// moves to the parent's first child it has not visited; `next` after a change does the same
/// even when the current node is still there, so nodes inserted before it are visited too. A
/// frozen enumerator ignores changes and simply follows the next siblings. Owned by its holder,
/// used by one thread; its private part is created by every constructor and freed with it.
/// A walk over the children of a façade's node:
///
///     metaObjEnumC walk = metaObjEnumC::begin(facade);
///     for (bool more = walk.isValid(); more; more = walk.next()) {
///         const metaTreePtrT child = walk.current();
///         if (child == 0) break; // every later sibling was visited already
///         ...
///     }
class metaObjEnumC {
public:
    /// Stands on nothing (not valid).
    metaObjEnumC();
    /// Stands on the node, recorded as visited; not valid for node 0.
    metaObjEnumC(metaTreePtrT node, bool frozen);
    /// Starts anew on the other's current node (with a fresh visited set), frozen as the other /
    /// as given.
    metaObjEnumC(const metaObjEnumC& other);
    metaObjEnumC(const metaObjEnumC& other, bool frozen);
    ~metaObjEnumC();
    /// Starts anew on the other's current node and takes its frozen flag.
    metaObjEnumC& operator=(const metaObjEnumC& other);
    /// Starts anew on the node (the frozen flag stays).
    metaObjEnumC& operator=(metaTreePtrT node);

    /// An enumerator standing on the first child of the façade's node; not valid when the
    /// façade is empty or the node has no children. (metaObjectC::begin answers the same.)
    static metaObjEnumC begin(const metaObjectC& facade, bool frozen = false);

    // Queries: each first catches up with changes of the tree (see the class comment).
    /// The node the enumerator stands on; 0 when not valid.
    metaTreePtrT current();
    bool isValid();
    /// Valid and the current node has a next sibling.
    bool hasNext();
    /// The nodes from the current one to the end of its chain; 0 when not valid.
    int32_t remainingCount();
    /// The nodes of the current node's whole chain; 0 when not valid.
    int32_t totalCount();
    /// The current node is a name node whose tag equals the text; false when not valid.
    bool currentHasTag(const mzComStringC& tag);

    /// Moves to the next sibling not visited yet (after a change of the tree: to the first child
    /// of the parent not visited yet); true when it moved. On the last node it answers false and
    /// stays there.
    bool next();
    /// Starts anew on the parent's first child (a fresh visited set); used to wrap around.
    void restart();
    bool isFrozen() const;

    /// Catches up with a change of the tree as the queries do; true when it moved.
    bool refresh();
    /// Moves to the first unvisited child whenever the tree changed, even when the current node
    /// is still there; true when it moved.
    bool refreshForced();

private:
    std::unique_ptr<metaObjEnumCPrivate> m_private;
};
