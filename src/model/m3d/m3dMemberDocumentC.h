// m3dMemberDocumentC, the view of a document that sits inside an assembly member: every document
// operation reaches the class registered for the document's keyword.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include <cstdint>

/// A member's document, whatever its kind: it replaces no operation, so a document tagged "PART"
/// behaves as the part class and one tagged "ASSEMBLY" as the assembly class, and a node no class
/// takes gives the neutral results of m3dDocumentC. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dMemberDocumentC : public m3dDocumentC {
public:
    m3dMemberDocumentC() = default;
    /// Views (owns 0) or owns the node.
    m3dMemberDocumentC(metaTreePtrT node, int32_t owns) : m3dDocumentC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dMemberDocumentC(const metaObjectC& other, int32_t ownsOverride)
        : m3dDocumentC(other, ownsOverride) {}
    ~m3dMemberDocumentC() override = default;
};
