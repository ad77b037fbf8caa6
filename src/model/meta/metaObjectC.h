// metaObjectC, the common base of every model class: a façade over one node of a meta tree
// with the navigation and editing operations that all model classes share, and the loading
// and saving of whole trees.
#pragma once

#include "model/meta/metaObjectVirtualDataBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class metaObjEnumC;

/// A façade over one node (see metaObjectVirtualDataBaseC for the owns bit and the copy rule;
/// the base is virtual, so a model class reached along several paths holds one node handle).
/// Every operation answers 0, false or the empty text when the façade is empty, a child is
/// missing or a service call fails; none reports an error otherwise. Keys compare with the
/// node tags case-sensitively. Nodes handed in with a clone flag of 0 are linked themselves
/// (a linked node is moved); with the flag set a cloneTree copy is linked instead. Not locked:
/// one thread at a time uses one façade; façades on different threads may view one tree as far
/// as the tree service allows.
class metaObjectC : public virtual metaObjectVirtualDataBaseC {
public:
    // ---- construction (metaObjectC.cpp) ---------------------------------------------------
    metaObjectC() = default;
    /// As the complete object: views (owns 0) or owns the node. As the base part of a class
    /// that builds the node handle itself: fills the handle only when it is still empty.
    metaObjectC(metaTreePtrT node, int32_t owns);
    /// The copy rule, with an owns override (-1 keeps what the copy produced). As a base part:
    /// copies only into an empty handle.
    metaObjectC(const metaObjectC& source, int32_t ownsOverride = -1);
    metaObjectC& operator=(const metaObjectC& source) = default;
    ~metaObjectC() override = default;

    /// A façade over a new free name node with the key as its tag.
    static metaObjectC createKeyNode(const mzComStringC& key, int32_t owns);

    // ---- the node and its ancestors (metaObjectC.cpp) -------------------------------------
    /// The tag of a name node; the empty text for any other node.
    mzComStringC typeName() const;
    int32_t hasName() const;
    /// 1 when the node is a name node whose tag equals the text.
    int32_t hasTag(const mzComStringC& tag) const;
    metaTreePtrT parent() const;
    /// The nearest ancestor, from the parent up, whose tag equals the key (the empty key: the
    /// parent). Never the node itself.
    metaTreePtrT ancestorByKey(const mzComStringC& key) const;
    /// The ancestor nearest to the root whose tag equals the key (the empty key: the topmost
    /// ancestor).
    metaTreePtrT outermostAncestorByKey(const mzComStringC& key) const;
    /// The topmost ancestor; 0 when the node has no parent.
    metaTreePtrT rootNode() const;
    /// compareNodes of the two nodes with the case mode: 0 when their content is equal (also
    /// for two empty façades); an empty façade orders before one with a node.
    int32_t compareWith(const metaObjectC& other, uint32_t caseMode) const;
    /// A free deep copy of the node: cloneTreeAlt when the flag is set, else cloneTree.
    metaTreePtrT cloneNode(int32_t flag) const;

    // ---- children (metaObjectC.cpp) -------------------------------------------------------
    int32_t childCount() const;
    /// The child at the index from 0; 0 beyond the last.
    metaTreePtrT childAtPosition(uint32_t index) const;
    /// The first child with the key; never creates one.
    metaTreePtrT childNamedAt(const mzComStringC& key) const;
    int32_t hasChildNamed(const mzComStringC& key) const;
    int32_t countChildrenByKey(const mzComStringC& key) const;
    /// The n-th (from 0) child with the key.
    metaTreePtrT childByKeyNr(int32_t n, const mzComStringC& key) const;
    /// The first child with the key; when there is none, a new name node with the key appended
    /// as the last child.
    metaTreePtrT childByKey(const mzComStringC& key);
    /// childByKey for a key in the system's 8-bit text (Latin-1), such as "NAME" or "VALUE".
    metaTreePtrT childByName(const char* key);
    /// An enumerator standing on the first child (metaObjEnumC.cpp; include metaObjEnumC.h).
    metaObjEnumC begin() const;

    // ---- editing (metaObjectC_edit.cpp) ---------------------------------------------------
    /// Appends a new name node with the key and, when the other façade has a node, puts that
    /// node (or its clone) under it; answers the new child.
    metaTreePtrT addNamedChild(const mzComStringC& key, const metaObjectC& other, int32_t clone);
    /// Appends a new empty name node with the key as the last child; answers it (0 for an empty
    /// façade).
    metaTreePtrT addChild(const mzComStringC& key);
    /// Appends the node (or its clone), with the nodes linked after it, as the last children;
    /// answers what was appended.
    metaTreePtrT attachNode(metaTreePtrT node, int32_t clone);
    /// Links the node (or its clone) before `before` when given, else after `after` when given,
    /// else as the last child; answers what was linked.
    metaTreePtrT insertNode(metaTreePtrT before, metaTreePtrT after, metaTreePtrT node,
                            int32_t clone);
    /// Moves the child at `from` before the child now at `to`, or to the end for -1; answers the
    /// moved child (nothing moves for equal indexes; 0 when either child is missing).
    metaTreePtrT moveChild(int32_t from, int32_t to);
    /// The first child with the key emptied of its children (or a new last child with the key),
    /// with the node (or its clone) put under it; answers that child.
    metaTreePtrT setNamedChild(const mzComStringC& key, metaTreePtrT node, int32_t clone);
    /// The same with the n-th (from 0) child with the key.
    metaTreePtrT setNamedChildNr(int32_t n, const mzComStringC& key, metaTreePtrT node,
                                 int32_t clone);
    /// The child at the index emptied, with the node (or its clone) put under it; 0 when there
    /// is no such child.
    metaTreePtrT setChildContentAt(uint32_t index, metaTreePtrT node, int32_t clone);
    /// Gives this node the content of the other: its children are replaced by copies of all
    /// the other node's children, in order, and unless keepOwn is set its own kind and tag or
    /// value become the other's. Nothing when either node is missing or both are the same.
    void assignContent(metaTreePtrT other, int32_t keepOwn);
    void removeChildren();
    /// Detach and release a child; 1 when there was one.
    int32_t removeChildByKey(const mzComStringC& key);
    int32_t removeChildAt(uint32_t index);
    int32_t removeChildByKeyNr(int32_t n, const mzComStringC& key);
    /// Detaches the node from its tree and releases it when the flag is set.
    void removeNode(metaTreePtrT node, int32_t release);
    /// Detaches this façade's node from its tree and sets owns = (owns != 0); 1 when done.
    int32_t detach(int32_t owns);
    /// Replaces the node's tag; 1 when the service did.
    int32_t setTag(const mzComStringC& tag);

    // ---- whole trees as files and texts (metaObjectC_text.cpp) ----------------------------
    /// Parses the neutral model file and answers a façade over its root, which heads the chain
    /// of the file's top-level nodes: owning the chain when owns is set, else viewing it (the
    /// caller then hands ownership on). With the pass flag set, the after-load pass of the
    /// custom-storage records runs over the chain first (metaObjectCustomStorageC.h). An empty
    /// façade when the file cannot be read or parsed (metaApi::lastError says why and where).
    static metaObjectC loadFromFile(const mzComStringC& path, int32_t owns, int32_t pass);
    /// The same from a text in memory.
    static metaObjectC loadFromString(const mzComStringC& text, int32_t owns, int32_t pass);
    /// Writes the node's tree as a neutral model file with the mode (0: one line, 1: one node
    /// per line) and flag; answers the tree service's result (1 when written). A node without
    /// parent is written with the siblings after it. When what is written holds custom-storage
    /// records, the before-save pass's copy is written instead (and released); the tree itself
    /// changes only as the records' onSaveBegin changes it.
    int32_t saveToFile(const mzComStringC& path, uint32_t mode, int32_t flag) const;
    /// The rendering of the node's tree, through the before-save pass as saveToFile.
    mzComStringC toText(uint32_t mode, int32_t flag) const;
    /// The rendering into text, which is emptied first; 1, or 0 for an empty façade.
    int32_t toText(mzComStringC& text, uint32_t mode, int32_t flag) const;

private:
    metaTreePtrT firstChild() const;
    // Links the node (or its clone) as the last children of parent; answers what was linked.
    static metaTreePtrT appendUnder(metaTreePtrT parent, metaTreePtrT node, int32_t clone);
    // Detaches and releases the child; 1 when there was one.
    static int32_t dropChild(metaTreePtrT child);
};
