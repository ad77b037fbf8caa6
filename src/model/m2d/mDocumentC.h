// mDocumentC, the document part shared by the 2D, 3D and mesh documents (the document's name,
// attributes, preferences and creation options live under its node).
#pragma once

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// The document part of a 2D, 3D or mesh document; it views the same node as the document's other
/// parts. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none.
class mDocumentC : public metaObjectC {
public:
    mDocumentC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentC(const metaObjectC& other, int32_t ownsOverride) : metaObjectC(other, ownsOverride) {}
    ~mDocumentC() override = default;

    // ---- standard children (mDocumentC.cpp) ----------------------------------------------

    /// A view (not owning) of the "GEOMREPS" child, the document's geometry representations,
    /// appended empty as the last child when missing; nothing is created on an empty façade.
    mGeomRepresentationsC getGeomRepresentations();
    /// Whether "GEOMREPS" exists; nothing is created.
    bool hasGeomRepresentations() const;
};
