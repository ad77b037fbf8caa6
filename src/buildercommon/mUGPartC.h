// mUGPartC, the NX-side view of a neutral part document: the form in which a part document
// travels to the NX utility functions, carrying the NX part tag of the document ("PT").
#pragma once

#include "model/m3d/m3dPartC.h"
#include "model/m3d/mUGDocumentC.h"

#include <cstdint>

/// A part document ("PART") seen from the NX side; it replaces no operation of m3dPartC. Copies
/// are views by the copy rule of metaObjectC: destroying one releases the node only when that
/// view owns it. One thread at a time.
class mUGPartC : public m3dPartC {
public:
    mUGPartC() = default;
    /// A second view of the document's node; the owns bit is taken from the source.
    explicit mUGPartC(const m3dDocumentC& document) : m3dPartC(document.object(), -1) {}
    /// Views (owns 0) or owns the node.
    mUGPartC(metaTreePtrT node, int32_t owns) : m3dPartC(node, owns) {}
    ~mUGPartC() override = default;

    uint32_t getPartTag() const { return ::getPartTag(object()); }
    void setPartTag(uint32_t tag) { ::setPartTag(object(), tag); }
};

/// Takes a part view by value and lets it go: what functions that receive a copy do on return.
inline void destroyDocumentByValue(mUGPartC document) {
    (void)document;
}
