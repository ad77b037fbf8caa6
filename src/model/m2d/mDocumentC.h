// mDocumentC, the document part shared by the 2D, 3D and mesh documents (the document's name,
// attributes, preferences and creation options live under its node).
#pragma once

#include "model/meta/metaObjectC.h"

/// The document part of a 2D, 3D or mesh document; it views the same node as the document's other
/// parts. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none.
class mDocumentC : public metaObjectC {
public:
    mDocumentC() = default;
    ~mDocumentC() override = default;
};
