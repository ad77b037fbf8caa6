// m3dDocumentContainerC, a node that holds a document together with its placement.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

/// A holder of a document and its placement. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dDocumentContainerC : public m3dGeomOpBaseC {
public:
    m3dDocumentContainerC() = default;
    ~m3dDocumentContainerC() override = default;
};
