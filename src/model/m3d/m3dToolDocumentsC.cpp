// m3dToolDocumentsC: the scale and transform of the list, and its registration as the class of
// "TOOLDOCS" nodes (see m3dToolDocumentsC.h).

#include "model/m3d/m3dToolDocumentsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dToolDocumentsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dToolDocumentsC>);
}

int32_t m3dToolDocumentsC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dToolDocumentsC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleChildren(factor, m3dToolDocumentC::keyword());
    return 1;
}

int32_t m3dToolDocumentsC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dToolDocumentsC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    transformChildren(matrix, m3dToolDocumentC::keyword());
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dToolDocumentsCInM3dGeomOpBaseC, m3dToolDocumentsC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
