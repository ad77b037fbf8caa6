// mUGDocumentC, the document view the NX side holds while it builds a 3D document: every document
// operation reaches the class registered for the document's keyword.
#pragma once

#include "model/m3d/m3dDocumentC.h"

#include <cstdint>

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
};
