// mMeshGeomRepContentC, a mesh carried as a geometry representation of a document
// ("MESHREPCONTENT"): its content document, a "MESHPART" or "MESHASM" child, to which it hands
// every representation operation.
#pragma once

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshDocC;

/// A mesh content representation. The content is the first "MESHPART" child, else the first
/// "MESHASM" child; the lookup creates nothing. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mMeshGeomRepContentC : public mGeomRepresentationC {
public:
    mMeshGeomRepContentC() = default;
    /// Views (owns 0) or owns the node.
    mMeshGeomRepContentC(metaTreePtrT node, int32_t owns) : mGeomRepresentationC(node, owns) {}
    ~mMeshGeomRepContentC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHREPCONTENT"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// Slot 0: the content document's scale (through its class); 1, also without content.
    int32_t scale(double factor) override;
    /// Slot 1: the content document's transform (through its class); 1, also without content.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// Slot 2: the content document's setUnitBase with the unit itself and the flag.
    void setUnitBase(double unitBase, bool recursive) override;
    /// Slot 3: a view (not owning) of the content document; a view without node when there is
    /// none.
    metaObjectC getContent() override;

    /// Appends the document's node as a child: its clone when the façade owns it, else the node
    /// itself. A content already there stays and keeps counting when it comes first in the
    /// lookup order. Nothing for an empty façade on either side.
    void setContent(const mMeshDocC& document);
};

template <>
inline constexpr const char* metaObjectClassKeyword<mMeshGeomRepContentC> = "MESHREPCONTENT";
