// mDocClassifyIdInfoParentListC, the parent classes of a class membership ("DOCCLASSPARENTLST"):
// string tokens, the ids of the parent classes in order.
#pragma once

#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of a parent list (the string list operations of metaObjListStrContainerC). Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node.
class mDocClassifyIdInfoParentListC : public metaObjListStrContainerC {
public:
    mDocClassifyIdInfoParentListC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyIdInfoParentListC(metaTreePtrT node, int32_t owns)
        : metaObjListStrContainerC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyIdInfoParentListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListStrContainerC(other, ownsOverride) {}
    ~mDocClassifyIdInfoParentListC() override = default;

    /// "DOCCLASSPARENTLST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSPARENTLST"); }
};
