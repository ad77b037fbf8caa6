// metaObjKeyContainerC, the façade over a node whose children are reached by keyword and index
// through the child-node cache: the base of every collection of one kind of child (points,
// members, features, dictionary pairs).
#pragma once

#include "model/meta/childNodeCache.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

/// A container façade (the owns bit and the copy rule are those of metaObjectC). Children with
/// a key are counted and indexed through the container's child-node cache, which is empty at
/// construction, emptied by every assignment, and freed with the container. Keys compare with
/// the tags case-sensitively; search depth 0 (children only). Missing children yield 0 and -1;
/// nothing is reported. Any thread may call the cached lookups (the cache holds its own lock);
/// the editing operations follow the tree service's rules for one tree.
class metaObjKeyContainerC : public metaObjectC {
public:
    metaObjKeyContainerC() = default;
    metaObjKeyContainerC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    metaObjKeyContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    /// The copy rule; the copy's cache starts empty.
    metaObjKeyContainerC(const metaObjKeyContainerC& source)
        : metaObjectVirtualDataBaseC(source, -1), metaObjectC(source, -1) {}
    /// The copy rule, then the cache is emptied so the next lookup reads the new node.
    metaObjKeyContainerC& operator=(const metaObjKeyContainerC& source);
    ~metaObjKeyContainerC() override = default;

    /// The index-th child, any tag; 0 when there is none.
    metaTreePtrT anyChildAt(int32_t index) const;
    /// The index-th child with the key; 0 when there is none (a negative index included).
    metaTreePtrT childByKeyAt(const mzComStringC& key, int32_t index) const;
    metaTreePtrT firstByKey(const mzComStringC& key) const;
    metaTreePtrT lastByKey(const mzComStringC& key) const;
    int32_t countByKey(const mzComStringC& key) const;
    /// Replaces the contents of out with the children with the key, in order; answers how many.
    int32_t collectByKey(const mzComStringC& key, pageMemC<metaTreePtrT>& out) const;
    /// The position of the node among the children with the key; -1 when it is not one of them.
    int32_t indexOfByKey(const mzComStringC& key, metaTreePtrT node) const;

    /// The index-th child with the key, after appending new empty name nodes with the key (in
    /// order) until it exists; 0 for an empty façade or a negative index.
    metaTreePtrT resizeByKey(const mzComStringC& key, int32_t index);
    /// Appends new empty name nodes with the key until there are at least n children with it;
    /// never removes any.
    void ensureCountByKey(const mzComStringC& key, int32_t n);
    /// Detach and release the index-th child (any tag) / the index-th child with the key;
    /// 1 when there was one.
    int32_t removeAt(int32_t index);
    int32_t removeByKeyAt(const mzComStringC& key, int32_t index);
    /// Detaches and releases every child with the key; answers how many.
    int32_t removeAllByKey(const mzComStringC& key);

    /// Appends copies of all children (with their subtrees, in order) as the last children of
    /// the other façade's node; answers the first copy, 0 when there is nothing to copy.
    metaTreePtrT copyChildrenTo(const metaObjectC& other) const;
    /// Copies the children one by one under the target's node, collecting each copy in out
    /// (appended); answers out's count.
    int32_t copyChildrenCollect(const metaObjectC& target, pageMemC<metaTreePtrT>& out) const;

    /// The container's child-node cache (its state is what tests and diagnostics look at).
    const childNodeCache& childCache() const { return m_cache; }

private:
    // Appends `missing` new empty name nodes with the key, linked in creation order.
    void appendNamed(const mzComStringC& key, int32_t missing);

    mutable childNodeCache m_cache;
};
