// mDocumentAttrC, the attribute block of a document (the part's, assembly's, drawing's or
// figure's attribute child), the base that the documents' own attribute classes share.
#pragma once

#include "model/m2d/mDocumentNamePrefixC.h"

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A document's attribute block. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class mDocumentAttrC : public metaObjectC {
public:
    mDocumentAttrC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentAttrC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentAttrC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocumentAttrC() override = default;

    /// A view (not owning) of the "DOCNAMEPRE" child, the document name prefixes, appended empty
    /// as the last child when missing; nothing is created on an empty façade.
    mDocumentNamePrefixC getDocumentNamePrefix() {
        return mDocumentNamePrefixC(childByKey(mDocumentNamePrefixC::keyword()), 0);
    }
};
