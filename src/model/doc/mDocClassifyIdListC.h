// mDocClassifyIdListC, the class memberships of one classification scheme
// ("DOCCLASSIFYIDLIST").
#pragma once

#include "model/doc/mDocClassifyIdInfoC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mDocClassifyInfoC;

/// A view of an id list: its "DOCCLASSIFYIDINFO" children in child order (other children are
/// neither counted nor indexed). Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node. The child-node cache starts empty and holds its own lock.
class mDocClassifyIdListC : public metaObjKeyContainerTemplateC<mDocClassifyIdInfoC> {
public:
    mDocClassifyIdListC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyIdListC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyIdListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
    /// A view of the info's "DOCCLASSIFYIDLIST" child, appended empty when missing (no node and
    /// nothing created for an info without node).
    explicit mDocClassifyIdListC(mDocClassifyInfoC& info);
    ~mDocClassifyIdListC() override = default;

    /// "DOCCLASSIFYIDLIST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYIDLIST"); }

    /// The number of "DOCCLASSIFYIDINFO" children, and a view of the index-th (no node when
    /// there is none).
    int32_t idInfoCount() const { return count(); }
    mDocClassifyIdInfoC idInfoAt(int32_t index) const { return at(index); }
    /// Appends a new empty "DOCCLASSIFYIDINFO" as the last child and answers a view of it; a
    /// view without node (nothing created) on a list without node.
    mDocClassifyIdInfoC add();
};
