// m3dAsmC, the assembly document ("ASSEMBLY"), registered for its tag among the documents and
// the geometry operations.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An assembly document: its "MEMBER" children hold the member documents with their placements.
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as
/// the registry makes its prototypes.
class m3dAsmC : public m3dDocumentC {
public:
    m3dAsmC() = default;
    /// Views (owns 0) or owns the node.
    m3dAsmC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    ~m3dAsmC() override = default;

    /// "ASSEMBLY", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 2: the leaf lists of the member documents joined member by member, in member order.
    pageMemC<metaTreePtrT> collectLeafDocuments() override;
    /// Slot 3: the assembly's own node, then member by member the member document's full list.
    /// Empty for a view without node.
    pageMemC<metaTreePtrT> collectAllDocuments() override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dAsmC> = "ASSEMBLY";
