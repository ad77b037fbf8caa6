// mUGAsmC, the NX-side view of a neutral assembly document: the form in which an assembly
// document travels to the NX utility functions, carrying the NX part tag of the document ("PT").
#pragma once

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/mUGDocumentC.h"

#include <cstdint>

/// An assembly document ("ASSEMBLY") seen from the NX side; it replaces no operation of m3dAsmC.
/// Copies are views by the copy rule of metaObjectC. One thread at a time.
class mUGAsmC : public m3dAsmC {
public:
    mUGAsmC() = default;
    /// A second view of the document's node; the owns bit is taken from the source.
    explicit mUGAsmC(const m3dDocumentC& document) : m3dAsmC(document.object(), -1) {}
    /// Views (owns 0) or owns the node.
    mUGAsmC(metaTreePtrT node, int32_t owns) : m3dAsmC(node, owns) {}
    ~mUGAsmC() override = default;

    uint32_t getPartTag() const { return ::getPartTag(object()); }
    void setPartTag(uint32_t tag) { ::setPartTag(object(), tag); }
};

/// Takes an assembly view by value and lets it go.
inline void destroyDocumentByValue(mUGAsmC document) {
    (void)document;
}
/// Takes a document view by value and lets it go.
inline void destroyDocumentByValue(m3dDocumentC document) {
    (void)document;
}
