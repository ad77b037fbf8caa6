// m3dCosSketchRetC, one collected cosmetic sketch: a copy of a cosmetic sketch appended under a
// caller's container by the documents' cosmetic-sketch collection, with the data the collection
// stamps on it; and the reading of those results from the container.
#pragma once

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjKeyContainerC.h"

#include <cstdint>

/// A collected cosmetic sketch ("ANNOTATIONCOSSKETCH", not registered apart from its base).
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m3dCosSketchRetC : public m3dAnnotationCosSketchC {
public:
    m3dCosSketchRetC() = default;
    /// Views (owns 0) or owns the node.
    m3dCosSketchRetC(metaTreePtrT node, int32_t owns) : m3dAnnotationCosSketchC(node, owns) {}
    ~m3dCosSketchRetC() override = default;

    /// Writes "COSSKETCHOWNERPARTNR" (appended when missing), the "DOCNR" of the part the sketch
    /// was copied from; nothing for an empty façade.
    void setOwnerPartNumber(int32_t number);
};

/// The number of "ANNOTATIONCOSSKETCH" children of the container's node.
int32_t countCosmeticSketchResults(const metaObjKeyContainerC& container);
/// A view (not owning) of the index-th "ANNOTATIONCOSSKETCH" child, counted among those children
/// only; an empty view when there is none.
m3dCosSketchRetC getCosmeticSketchResult(const metaObjKeyContainerC& container, int32_t index);
