// mDocClassifyListC, the classification of a document ("DOCCLASSIFYLIST"): its schemes, found
// by position or by name.
#pragma once

#include "model/doc/mDocClassifyInfoC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of a classification list: its "DOCCLASSIFYINFO" children in child order (other
/// children are neither counted nor indexed). Owns bit and copy rule as metaObjectC (a copy of
/// an owning list holds a copy of the subtree); default-constructed it views no node, counts 0
/// and appends nothing. The child-node cache starts empty and holds its own lock.
class mDocClassifyListC : public metaObjKeyContainerTemplateC<mDocClassifyInfoC> {
public:
    mDocClassifyListC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyListC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
    ~mDocClassifyListC() override = default;

    /// "DOCCLASSIFYLIST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYLIST"); }

    /// A list over a new free "DOCCLASSIFYLIST" node: with the flag set the list owns it and
    /// releases it when it ends; with 0 the node belongs to whoever links it into a tree or
    /// releases it.
    static mDocClassifyListC create(int32_t owns);

    // count() (the number of "DOCCLASSIFYINFO" children) is the container's.
    /// A view of the index-th info; no node when there is none.
    mDocClassifyInfoC getInfoAt(int32_t index) const { return at(index); }
    /// The same lookup under the name the metadata readers use.
    mDocClassifyInfoC infoAt(int32_t index) const { return getInfoAt(index); }
    /// Appends a new empty "DOCCLASSIFYINFO" as the last child and answers a view of it; a view
    /// without node (nothing created) on a list without node.
    mDocClassifyInfoC add();
    /// A view of the first info, in child order, whose "NAME" equals the name exactly (each info
    /// passed gains an empty "NAME" when it has none); no node when none does.
    mDocClassifyInfoC getByName(const mzComStringC& name);
};
