// m3dMemberDocumentC, the view of a document that sits inside an assembly member: every document
// operation reaches the class registered for the document's keyword; the way up to the outermost
// document, and the test whether a node is a part document.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectC.h"

#include <cstdint>

class m3dAsmC;

/// A member's document, whatever its kind: it replaces none of the thirteen document operations
/// (scale and transform included), so a document tagged "PART" behaves as the part class and one
/// tagged "ASSEMBLY" as the assembly class, and a node no class takes gives the neutral results
/// of m3dDocumentC. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none.
class m3dMemberDocumentC : public m3dDocumentC {
public:
    m3dMemberDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m3dMemberDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dMemberDocumentC(const metaObjectC& other, int32_t ownsOverride)
        : m3dDocumentC(other, ownsOverride) {}
    ~m3dMemberDocumentC() override = default;

    /// The outermost document that holds this one through members: from this document up, as
    /// long as the document's parent is a node tagged "MEMBER", the member's parent becomes the
    /// document. A view (not owning, its tag not checked) of where the climb stops: the document
    /// itself when it lies in no member, a view without node when a member has no parent (or
    /// the view is empty). Include m3dAsmC.h to use the result.
    m3dAsmC getTopDocument() const;
};

/// Whether the object's node is a name node tagged "PART" (case-sensitive); false for an empty
/// object.
bool isPartDocument(const metaObjectC& object);
