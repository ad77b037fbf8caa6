// The root of every model façade: the handle of the viewed node and the bit saying whether
// this façade deletes the node, with the copy rule that decides when a copy shares the node
// and when it gets a deep copy of its own.
#pragma once

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// Holds one node handle and the owns bit (bit 0 of the flags). A façade is empty (no node),
/// viewing (node, owns clear) or owning (node, owns set); an owning façade releases its node
/// through the tree service when it lets go of it. Copy rule: copying or assigning an owning
/// façade gives the copy a deep copy (cloneTree) that the copy owns; a viewing façade's copy
/// views the same node. A façade is not locked: one thread at a time uses one façade.
class metaObjectVirtualDataBaseC {
public:
    /// An empty façade.
    metaObjectVirtualDataBaseC() = default;
    /// Takes the node; owns = (owns != 0).
    metaObjectVirtualDataBaseC(metaTreePtrT node, int32_t owns);
    /// Starts empty; when the source has a node, assigns from it and then, unless ownsOverride
    /// is -1, sets owns = (ownsOverride != 0). A source without node gives an empty façade
    /// without the owns bit, whatever the override.
    metaObjectVirtualDataBaseC(const metaObjectVirtualDataBaseC& source, int32_t ownsOverride = -1);
    /// Releases an owned node.
    virtual ~metaObjectVirtualDataBaseC();

    /// The copy rule: nothing for the object itself; otherwise lets go of the current node
    /// (released when owned) and takes the source's node (a deep copy when the source owns
    /// it) with the source's owns bit.
    void assign(const metaObjectVirtualDataBaseC& source);
    metaObjectVirtualDataBaseC& operator=(const metaObjectVirtualDataBaseC& source);

    /// Lets go of the current node (released when owned), then takes the node with
    /// owns = (owns != 0).
    void bindNode(metaTreePtrT node, int32_t owns);
    /// Lets go of the node (released when owned): empty and not owning afterwards.
    void reset();
    /// Only when this façade is empty and the source has a node: assign, then the override as
    /// in the copy constructor.
    void assignIfEmpty(const metaObjectVirtualDataBaseC& source, int32_t ownsOverride);
    /// Only when this façade is empty: takes the node with owns = (owns != 0).
    void bindIfEmpty(metaTreePtrT node, int32_t owns);

    void setOwns(int32_t owns);
    void clearOwns() { setOwns(0); }
    bool owns() const { return (m_flags & kOwns) != 0; }
    /// The same: whether the view releases its node when it goes.
    bool ownsNode() const { return owns(); }
    /// Replaces the handle without releasing anything; the owns bit stays.
    void setHandle(metaTreePtrT node) { m_node = node; }
    /// Forgets the handle without releasing anything; the owns bit stays.
    void clearHandle() { m_node = 0; }
    int32_t hasNode() const { return m_node != 0 ? 1 : 0; }
    metaTreePtrT getNodeHandle() const { return m_node; }
    bool equalsHandle(metaTreePtrT handle) const { return m_node == handle; }
    /// True when exactly one of the node and the handle is 0.
    bool differsInPresence(metaTreePtrT handle) const { return (m_node == 0) != (handle == 0); }

private:
    static constexpr uint32_t kOwns = 1;

    // Releases the node when owned; empty and not owning afterwards.
    void letGo();

    uint32_t m_flags = 0;
    metaTreePtrT m_node = 0;
};

/// The node viewed by a list façade whose list part comes first (such as the annotation sets):
/// all its parts view the one node of the shared base, so no part needs to be named.
template <class ListView> metaTreePtrT getListFacadeNodeHandle(const ListView& list) {
    return static_cast<const metaObjectVirtualDataBaseC&>(list).getNodeHandle();
}
