// mDocumentNamePrefixC, the document name prefixes of a document's attribute block
// ("DOCNAMEPRE"): an ordered list of text tokens, one prefix each.
#pragma once

#include "model/meta/metaObjListContainerC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The prefixes, in order (stringAt, allStrings). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mDocumentNamePrefixC : public metaObjListStrContainerC {
public:
    mDocumentNamePrefixC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentNamePrefixC(metaTreePtrT node, int32_t owns) : metaObjListStrContainerC(node, owns) {}
    ~mDocumentNamePrefixC() override = default;

    /// "DOCNAMEPRE", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCNAMEPRE"); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
