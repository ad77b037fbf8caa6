// m3dAnnotationCustomDimRefPointListC: the scale and transform of its children, and its
// registration as the class of "ANNOCUSTDIMREFPOINTS" nodes (see
// m3dAnnotationCustomDimRefPointListC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Passes scale and transform from the list down to its children, so one call on the list node
// reaches the reference points below it. Both operations test their arguments first and then
// answer with the result of the inherited walk over the children.
mzComStringC m3dAnnotationCustomDimRefPointListC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimRefPointListC>);
}

int32_t m3dAnnotationCustomDimRefPointListC::scale(double factor) {
    // The cast selects the geometry part, since the object also has a container part over the same
    // node.
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationCustomDimRefPointListC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationCustomDimRefPointListC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationCustomDimRefPointListC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCustomDimRefPointListCInM3dGeomOpBaseC,
                       m3dAnnotationCustomDimRefPointListC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
