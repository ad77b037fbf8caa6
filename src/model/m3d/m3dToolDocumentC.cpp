// m3dToolDocumentC: the scale and transform of a tool document, and its registration as the class
// of "TOOLDOC" nodes (see m3dToolDocumentC.h).

#include "model/m3d/m3dToolDocumentC.h"

#include "model/m3d/m3dDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dToolDocumentC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dToolDocumentC>);
}

// The placement moves with the document, as a member's does: a tool placed away from the part's
// origin would otherwise stay where it was while the part around it is scaled or moved.
int32_t m3dToolDocumentC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dToolDocumentC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // A failure never comes with a change: without a document the placement stays too.
    m3dDocumentC document = getDocument();
    if (!document.object().hasNode()) {
        return 0;
    }
    const int32_t result = document.scale(factor);
    scalePlacement(factor);
    return result;
}

int32_t m3dToolDocumentC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dToolDocumentC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    m3dDocumentC document = getDocument();
    if (!document.object().hasNode()) {
        return 0;
    }
    const int32_t result = document.transform(matrix);
    transformPlacement(matrix);
    return result;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dToolDocumentCInM3dGeomOpBaseC, m3dToolDocumentC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
