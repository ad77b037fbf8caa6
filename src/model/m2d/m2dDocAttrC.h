// The attribute blocks of the 2D documents: the block a document hands out whatever its kind
// (m2dDocAttrC), the drawing's "DRWATTR" and the figure's "FGRATTR". Their content is the
// document attribute block shared with the 3D documents.
#pragma once

#include "model/m2d/m2dBaseObjC.h"
#include "model/m2d/mDocumentAttrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The attribute block of a drawing or a figure; its document part and its drawing part view
/// one node, so reach the node's children through object(). Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m2dDocAttrC : public mDocumentAttrC, public m2dBaseObjC {
public:
    m2dDocAttrC() = default;
    /// Views (owns 0) or owns the node.
    m2dDocAttrC(metaTreePtrT node, int32_t owns)
        : mDocumentAttrC(node, owns), m2dBaseObjC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m2dDocAttrC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), mDocumentAttrC(other, ownsOverride),
          m2dBaseObjC(other.getNodeHandle(), 0) {}
    ~m2dDocAttrC() override = default;

    /// The node seen as a plain façade (its document attribute part).
    metaObjectC& object() { return static_cast<mDocumentAttrC&>(*this); }
    const metaObjectC& object() const { return static_cast<const mDocumentAttrC&>(*this); }
};

/// The attribute block "DRWATTR" of a drawing; rules as m2dDocAttrC.
class m2dDrawingAttrC : public m2dDocAttrC {
public:
    m2dDrawingAttrC() = default;
    m2dDrawingAttrC(metaTreePtrT node, int32_t owns) : m2dDocAttrC(node, owns) {}
    m2dDrawingAttrC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dDocAttrC(other, ownsOverride) {}
    ~m2dDrawingAttrC() override = default;

    /// "DRWATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DRWATTR"); }
};

/// The attribute block "FGRATTR" of a figure; rules as m2dDocAttrC.
class m2dFigureAttrC : public m2dDocAttrC {
public:
    m2dFigureAttrC() = default;
    m2dFigureAttrC(metaTreePtrT node, int32_t owns) : m2dDocAttrC(node, owns) {}
    m2dFigureAttrC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m2dDocAttrC(other, ownsOverride) {}
    ~m2dFigureAttrC() override = default;

    /// "FGRATTR", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FGRATTR"); }
};
