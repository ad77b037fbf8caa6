// The node position index: the nodes of one tree numbered in document order, with sorted
// orders by handle and by identity so that a node's position, the node at a position and the
// node with an identity are binary searches; and the identity search that walks outward from
// a node. Object references turn nodes into positions and back with it.
#pragma once

#include "model/meta/pageMemC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// Document order: the root, its descendants (each node followed by its own descendants,
/// children in order), then the root's following siblings with theirs. Positions count from 1.
/// The index lists the root's chain on its first lookup after setRoot and keeps that list until
/// the next setRoot or a forced refresh after the tree changed; lookups in between answer from
/// the list (a node released since may still be answered by nodeAt). A listing that cannot get
/// a block throws std::bad_alloc; the next lookup lists again. Owned by one thread (the object
/// references keep one per thread); not locked.
class metaNodePositionIndexC {
public:
    static constexpr uint32_t kBlockSize = 65536;

    metaNodePositionIndexC() = default;
    metaNodePositionIndexC(const metaNodePositionIndexC&) = delete;
    metaNodePositionIndexC& operator=(const metaNodePositionIndexC&) = delete;

    /// Indexes the chain of root (0: none) from the next lookup on.
    void setRoot(metaTreePtrT root);
    /// Lists the tree again: with force 0 only when it was not listed since setRoot, with
    /// force 1 also when the tree service's modification stamp changed since the last listing.
    void refresh(int32_t force);

    /// The node's 1-based position; 0 when it is not listed (or nothing is).
    int32_t positionOf(metaTreePtrT node);
    /// The node at the 1-based position; 0 for position 0, a negative one or one beyond count.
    metaTreePtrT nodeAt(int32_t position);
    /// The listed node with the identity; 0 when none (always for identity 0).
    metaTreePtrT nodeByIdentity(uint64_t identity);

    /// The number of listed nodes (listing the tree first, as every lookup does).
    int32_t count();
    metaTreePtrT root() const { return m_root; }

    /// The identity search: the node with the identity, looked for in the chain from start and
    /// below it, then from its parent (the parent and the siblings after it, with their
    /// subtrees), and so on outward; depth counts from 0 at start, +1 per level down and -1 per
    /// level up, and only depths from -|lowerLimit| to upperLimit are searched. 0 when none.
    static metaTreePtrT findByIdentity(metaTreePtrT start, int32_t lowerLimit, int32_t upperLimit,
                                       uint64_t identity);
    /// The same with the limits -1000 and 1000; the excluded node's subtree is not entered from
    /// start's chain, and the search does not climb to it.
    static metaTreePtrT findByIdentity(metaTreePtrT start, uint64_t identity,
                                       metaTreePtrT excluded);

private:
    void listDocumentOrder();
    void sortEntries();

    pageMemC<metaTreePtrT, kBlockSize> m_nodes;
    pageMemC<int32_t, kBlockSize> m_byHandle;   // entry numbers sorted by handle
    pageMemC<int32_t, kBlockSize> m_byIdentity; // entries of identity != 0, sorted by identity
    metaTreePtrT m_root = 0;
    int32_t m_builtStamp = -1; // -1: not listed since setRoot
};
