// The child-node cache of the keyed and list containers: the handles of a container node's
// children found so far, in order, so that an indexed loop over n children costs n steps of the
// tree service in all instead of n * n / 2.
#pragma once

#include "model/meta/pageMemC.h"

#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// The children of one container node found by one walk: either all children (a plain walk) or
/// the children whose tag equals one key (a keyed walk, search depth 0). The cache is valid
/// while the container node, the calling thread, the tree's modification stamp and the walk
/// are those it was filled for; any other access resets it (count 0, blocks kept) before it is
/// filled again, so a keyed lookup after a plain walk, or with another key, never answers from
/// the handles another walk cached. Since the stamp changes with every edit of any tree, handles
/// are never answered from before an edit. Filled incrementally: asking for child i walks only
/// from the last cached child on. Owned by its container and destroyed with it; any thread may
/// call, every operation holds the cache's own lock (m_lock guards every other member).
/// Handles answered stay valid only while the tree is not changed.
class childNodeCache {
public:
    childNodeCache() = default;
    ~childNodeCache() { destroy(); }
    childNodeCache(const childNodeCache&) = delete;
    childNodeCache& operator=(const childNodeCache&) = delete;

    /// The index-th child of the container node (any tag); 0 when there is none, for a negative
    /// index and for container 0. Index -1 fills the cache to the end and answers 0.
    metaTreePtrT childAt(metaTreePtrT container, int32_t index);
    /// The index-th child whose tag equals the key; as childAt otherwise.
    metaTreePtrT childAtByKey(metaTreePtrT container, int32_t index, const mzComStringC& key);
    /// The number of children (0 for container 0).
    int32_t count(metaTreePtrT container);
    /// The number of children whose tag equals the key.
    int32_t countByKey(metaTreePtrT container, const mzComStringC& key);
    /// Replaces the contents of out with the children whose tag equals the key, in order, and
    /// answers their number.
    int32_t collectByKey(metaTreePtrT container, pageMemC<metaTreePtrT>& out,
                         const mzComStringC& key);

    /// Empties the cache (count 0, validity cleared); the blocks stay for reuse.
    void invalidate();
    /// Frees the blocks and deletes the lock; the cache is empty afterwards and may be used again.
    void destroy();

    /// The number of handles cached now, and the id of the thread that last used the cache.
    int32_t cachedCount() const;
    uint32_t lastThread() const;

private:
    // The cache lookup of childAt and childAtByKey (key null: a plain walk); lock held.
    metaTreePtrT lookup(metaTreePtrT container, int32_t index, const mzComStringC* key);
    // Resets the cache unless it was filled for this container, thread, stamp and walk, then
    // records them; lock held.
    void validate(metaTreePtrT container, const mzComStringC* key);
    bool isSameWalk(const mzComStringC* key) const;
    // The child after the cursor (the first child for cursor 0) that the walk takes.
    static metaTreePtrT step(metaTreePtrT container, metaTreePtrT cursor, const mzComStringC* key);

    mutable mzCriticalSectionC m_lock{};
    pageMemC<metaTreePtrT, 32> m_blocks; // the cached handles; their count is the cache's count
    metaTreePtrT m_node = 0;             // the container node filled for, 0 = never filled
    int32_t m_stamp = 0;
    uint32_t m_thread = 0;
    bool m_keyed = false; // the walk: keyed (by m_key) or plain
    mzComStringC m_key;
    bool m_complete = false; // the walk reached the last child: nothing more to find
};
