// mDocumentAttrC, the attribute block of a document (the part's, assembly's, drawing's or
// figure's attribute child), the base that the documents' own attribute classes share.
#pragma once

#include "model/m2d/mDocumentNamePrefixC.h"

#include "model/doc/mDocClassifyListC.h"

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

    // ---- the classification (mDocumentAttrC.cpp) ------------------------------------------
    // The block holds it as the text "CLASSIFICATIONINFO" (a rendering of one "DOCCLASSIFYLIST")
    // and, once read, as the "DOCCLASSIFYLIST" child made from that text; the writers keep the
    // two equal. Texts that do not parse (any the tree service refuses, whatever its size or
    // nesting) stand for the empty list. Nothing is created on a block without node.

    /// The "CLASSIFICATIONINFO" text (the child appended empty when missing).
    mzComStringC getClassificationInfo();
    /// A view of the "DOCCLASSIFYLIST" child when there is one. Else the text is parsed (with
    /// the after-load pass) and its root, a "DOCCLASSIFYLIST", is appended as the last child
    /// and viewed; a root with another tag is answered as a list that owns it and is not
    /// attached (so reading never adds to the block what the next read would not find). An
    /// empty or unparsable text gives a list without node and attaches nothing.
    mDocClassifyListC getClassifyList();
    /// Writes the text into "CLASSIFICATIONINFO". An existing "DOCCLASSIFYLIST" child takes the
    /// content of the parsed root (its tag kept); when the text is empty or does not parse, the
    /// child is removed, so the next getClassifyList reads the empty list the text stands for.
    void setClassificationInfo(const mzComStringC& text);
    /// An existing "DOCCLASSIFYLIST" child takes the list's content (it is removed when the list
    /// has no node); then the list's rendering (toText 1, 0) is written into
    /// "CLASSIFICATIONINFO". Without the child only the text is written.
    void setClassifyList(const mDocClassifyListC& list);
};
