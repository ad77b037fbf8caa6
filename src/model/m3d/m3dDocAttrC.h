// m3dDocAttrC, the attribute block of a 3D document (its "PARTATTR" or "ASMATTR" child), what the
// document operation getAttributes answers.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/m2d/mDocumentAttrC.h"

#include <cstdint>

/// A 3D document's attribute block; its model part and its attribute part view one node. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m3dDocAttrC : public m3dBaseObjC, public mDocumentAttrC {
public:
    m3dDocAttrC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocAttrC(metaTreePtrT node, int32_t owns)
        : m3dBaseObjC(node, owns), mDocumentAttrC(node, owns) {}
    ~m3dDocAttrC() override = default;
};
