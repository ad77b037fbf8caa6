// m3dDocumentContainerC, a node that holds a document together with its placement: an assembly
// member ("MEMBER") or a tool document ("TOOLDOC"), whose "PART" or "ASSEMBLY" child is the
// embedded document and whose "MAT" child places it in the container's parent.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class m3dAsmC;
class m3dDocumentC;
class m3dPartC;

/// A holder of a document and its placement. The document is the "PART" child, else the
/// "ASSEMBLY" child (a part wins when both are there); the placement is the "MAT" child, 16
/// numbers row by row (the identity unless exactly 16 are stored): a point p of the document lies
/// at p·MAT in the container's parent. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none. Views answered never own their node.
class m3dDocumentContainerC : public m3dGeomOpBaseC {
public:
    m3dDocumentContainerC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocumentContainerC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dDocumentContainerC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    ~m3dDocumentContainerC() override = default;

    /// The held document as a base document view (its operations reach the part or assembly
    /// class by its tag); a view without node when the container holds neither. Creates nothing.
    m3dDocumentC getDocument() const;
    /// The "NAME" text of the held document ("NAME" is appended to it when missing); "" when
    /// there is no document.
    mzComStringC getDocumentName() const;
    /// A view of the "PART" child, appended empty when the container holds no document at all.
    /// A container that holds an assembly answers a view without node and is left unchanged: a
    /// read never changes which document a container holds.
    m3dPartC getPart();
    /// A view of the "ASSEMBLY" child, appended empty when the container holds no document at
    /// all; a view without node, nothing changed, when it holds a part.
    m3dAsmC getAssembly();
    /// Whether a "PART" / an "ASSEMBLY" child exists; nothing is created.
    bool isPart() const;
    bool isAssembly() const;
    /// Replaces the held document: the current one (as getDocument finds it) is removed and
    /// deleted with its tree, then the node, or with clone set a copy of it, is appended as the
    /// last child. "MAT" stays. Nothing for an empty façade or node 0; nothing either when the
    /// node already is the held document and clone is not set.
    void setDocument(metaTreePtrT node, bool clone);

    /// Slot 0: scales the document, then the placement's translation (scalePlacement); 1, or 0
    /// with nothing changed for a refused factor (m3dGeomOpBaseC::isUsableScaleFactor).
    int32_t scale(double factor) override;
    /// Slot 1: transforms the document, then the placement (transformPlacement); 1, or 0 with
    /// nothing changed for a matrix with an element that is not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// The placement part of scale alone: entries 12, 13 and 14 of "MAT" (appended when missing,
    /// the identity unless it holds 16 numbers) multiplied by the factor, all 16 written back.
    void scalePlacement(double factor);
    /// The placement part of transform alone: "MAT" (read as in scalePlacement) becomes MAT·T.
    void transformPlacement(const matrixC4x4<double>& matrix);
};
