// mUGDocumentC, the document view the NX side holds while it builds a 3D document: every document
// operation reaches the class registered for the document's keyword; and the NX part tag a build
// records on a document node ("PT").
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include <cstdint>

/// The NX part tag recorded under the document node's integer child "PT"; 0 when the child is
/// missing or holds no number (nothing is created), and for a façade without node.
uint32_t getPartTag(const metaObjectC& document);
/// Records the tag in "PT", appending the child when missing; nothing for a façade without node.
/// The one pair every NX-side document view (part, assembly, a member's document) uses.
void setPartTag(metaObjectC& document, uint32_t tag);

/// A 3D document seen from the NX side. It replaces no operation: calls reach the part or
/// assembly class by the node's tag, and a node no class takes gives the neutral results of
/// m3dDocumentC. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none.
class mUGDocumentC : public m3dDocumentC {
public:
    mUGDocumentC() = default;
    /// Views (owns 0) or owns the node.
    mUGDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mUGDocumentC(const metaObjectC& other, int32_t ownsOverride)
        : m3dDocumentC(other, ownsOverride) {}
    ~mUGDocumentC() override = default;

    /// The NX tag of the part built for this document (::getPartTag).
    uint32_t getPartTag() const { return ::getPartTag(object()); }
    /// ::setPartTag.
    void setPartTag(uint32_t tag) { ::setPartTag(object(), tag); }
};
