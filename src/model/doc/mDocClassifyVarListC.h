// mDocClassifyVarListC, the variables of one class membership ("DOCCLASSIFYVARLIST"), with the
// search for a variable by one of its fields.
#pragma once

#include "model/doc/mDocClassifyVarInfoC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mDocClassifyIdInfoC;

/// A view of a variable list: its "DOCCLASSIFYVARINFO" children in child order (other children
/// are neither counted nor indexed). Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node. The child-node cache starts empty and holds its own lock; edits follow the
/// tree service's rules for one tree.
class mDocClassifyVarListC : public metaObjKeyContainerTemplateC<mDocClassifyVarInfoC> {
public:
    mDocClassifyVarListC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyVarListC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyVarListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
    /// A view of the id info's "DOCCLASSIFYVARLIST" child, appended empty when missing (no node
    /// and nothing created for an id info without node).
    explicit mDocClassifyVarListC(mDocClassifyIdInfoC& idInfo);
    ~mDocClassifyVarListC() override = default;

    /// "DOCCLASSIFYVARLIST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYVARLIST"); }

    /// Appends a new empty "DOCCLASSIFYVARINFO" as the last child and answers a view of it; a
    /// view without node (nothing created) on a list without node.
    mDocClassifyVarInfoC add();
    /// The first child, from the first on, that matches a free pattern node "DOCCLASSIFYVARINFO"
    /// holding one child tagged fieldTag with the string fieldValue (the tree service's pattern
    /// search; the pattern is released before the answer). The hit's own tag is not tested: see
    /// isVarInfo. A view without node when nothing matches.
    mDocClassifyVarInfoC findVariable(const mzComStringC& fieldTag,
                                      const mzComStringC& fieldValue) const;

    /// A variable over a new free "DOCCLASSIFYVARINFO" node outside any tree, owning it when the
    /// flag is set (else the node belongs to whoever links or releases it).
    static mDocClassifyVarInfoC newVarInfo(int32_t owns);
    /// True when the node is a name node tagged "DOCCLASSIFYVARINFO" exactly; false for none.
    static bool isVarInfo(metaTreePtrT node);
    static bool isVarInfo(const metaObjectC& variable) {
        return isVarInfo(variable.getNodeHandle());
    }
};
