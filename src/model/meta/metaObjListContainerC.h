// The list containers: metaObjListContainerC serves all children of a node by position through
// the child-node cache; metaObjListStrContainerC adds string-valued elements, and
// metaObjListObjectContainerC is the base of the typed lists of child objects.
#pragma once

#include "model/meta/childNodeCache.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

/// A list façade over all children of its node, whatever their tags (owns bit and copy rule as
/// metaObjectC). The child-node cache is empty at construction, emptied by every assignment and
/// freed with the container. Missing children yield 0, "" or -1 and a found flag of 0; nothing
/// is reported. Found flags are optional: without one the read writes metaValueValid (the
/// calling thread's scratch cell). Cached lookups may run on any thread (the cache holds its own
/// lock); edits follow the tree service's rules for one tree.
class metaObjListContainerC : public metaObjectC {
public:
    metaObjListContainerC() = default;
    metaObjListContainerC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade, by the copy rule with the owns override.
    metaObjListContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    /// The copy rule; the copy's cache starts empty.
    metaObjListContainerC(const metaObjListContainerC& source)
        : metaObjectVirtualDataBaseC(source, -1), metaObjectC(source, -1) {}
    /// The copy rule, then the cache is emptied so the next lookup reads the new node.
    metaObjListContainerC& operator=(const metaObjListContainerC& source);
    ~metaObjListContainerC() override = default;

    /// The number of children (0 for an empty façade).
    int32_t count() const;
    /// The index-th child; found is set to 1 when there is one, else 0 (and 0 is answered).
    metaTreePtrT childAt(int32_t index, int32_t* found = nullptr) const;
    metaTreePtrT first() const;
    metaTreePtrT last() const;
    /// The node's position among the children; -1 when it is not one of them.
    int32_t indexOf(metaTreePtrT node) const;
    /// The tag of the index-th child; "" with found 0 when there is none or it has no tag.
    mzComStringC tagAt(int32_t index, int32_t* found = nullptr) const;
    /// Replaces the tag of the index-th child; done is 1 when the child existed and took it.
    void setTagAt(int32_t index, const mzComStringC& tag, int32_t* done = nullptr);
    // insertNode and attachNode are those of metaObjectC.

    /// The container's child-node cache (its state is what tests and diagnostics look at).
    const childNodeCache& childCache() const { return m_cache; }

private:
    mutable childNodeCache m_cache;
};

/// A list whose children are string tokens (a child of another kind reads as "" with found 0
/// and is never overwritten). Texts compare case-sensitively.
class metaObjListStrContainerC : public metaObjListContainerC {
public:
    metaObjListStrContainerC() = default;
    metaObjListStrContainerC(metaTreePtrT node, int32_t owns) : metaObjListContainerC(node, owns) {}
    metaObjListStrContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListContainerC(other, ownsOverride) {}

    /// The text of the index-th child; "" with found 0 when there is none or it is no string.
    mzComStringC stringAt(int32_t index, int32_t* found = nullptr) const;
    /// Overwrites the text of the index-th child; done is 1 when it was a string token.
    void setStringAt(int32_t index, const mzComStringC& text, int32_t* done = nullptr);
    /// The first index whose string equals the text exactly; -1 when none.
    int32_t indexOfString(const mzComStringC& text) const;
    /// The texts of all children in order (children that are no strings give "").
    pageMemC<mzComStringC> allStrings() const;
    /// Appends a new string token as the last child.
    void appendString(const mzComStringC& text);
    /// Appends string tokens holding the text until there are at least n children.
    void padStrings(int32_t n, const mzComStringC& text);
    /// Removes all children, then appends one string token per text, in order. Nothing for an
    /// empty façade.
    void setStrings(const pageMemC<mzComStringC>& texts);
};

/// The untyped base of the typed lists of child objects (metaObjListObjectCommonBaseTemplateC):
/// a list container whose children, any tag, are model objects of one class.
class metaObjListObjectContainerC : public metaObjListContainerC {
public:
    metaObjListObjectContainerC() = default;
    metaObjListObjectContainerC(metaTreePtrT node, int32_t owns)
        : metaObjListContainerC(node, owns) {}
    metaObjListObjectContainerC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListContainerC(other, ownsOverride) {}
};
