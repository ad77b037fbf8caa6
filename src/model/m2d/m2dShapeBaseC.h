// m2dShapeBaseC, a shape or item node of a drawing seen as a drawing object: its classification
// and its extended attributes, and the filter that removes items from an item list by their
// classification.
#pragma once

#include "model/m2d/m2dBaseObjC.h"

#include "model/doc/mExtAttrListC.h"

#include "runtime/com/mzComStringC.h"

/// A shape or item node of a drawing. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none.
class m2dShapeBaseC : public m2dBaseObjC {
public:
    m2dShapeBaseC() = default;
    /// Views (owns 0) or owns the node.
    m2dShapeBaseC(metaTreePtrT node, int32_t owns) : m2dBaseObjC(node, owns) {}
    /// Over the node of another view, by the copy rule with the owns override (-1 keeps the
    /// bit the copy produced).
    m2dShapeBaseC(const metaObjectC& other, int32_t ownsOverride)
        : m2dBaseObjC(other, ownsOverride) {}
    ~m2dShapeBaseC() override = default;

    /// Writes the node's classification into the text and answers it: for a "SHAPEATTR" item
    /// its "CLASSIFICATION" text; for any other node the value text of the attribute named
    /// "QTR_CLASSIFICATION" (in any letter case) of its "EXTATTRLIST", when it has that list and
    /// the list that attribute; else the empty text. Creates no "EXTATTRLIST".
    mzComStringC& getClassification(mzComStringC& classification);
    /// A view (not owning) of the "EXTATTRLIST" child, appended empty when missing.
    mExtAttrListC getExtAttrList();
    /// True when the node has an "EXTATTRLIST" child; creates nothing.
    bool hasExtAttrList() const;
};

/// Removes items from the list by their classification (m2dShapeBaseC::getClassification). The
/// filter text is split at "," into tokens, kept with their blanks, up to the first empty one
/// (so two commas in a row, a leading comma and the end of the text end the list). With tokens,
/// an item stays when its classification contains one of them (exactly, case-sensitively);
/// without, an item stays when it is unclassified. Removed items are detached and released.
void filterByClassification(const metaObjectC& items, const mzComStringC& filter);
