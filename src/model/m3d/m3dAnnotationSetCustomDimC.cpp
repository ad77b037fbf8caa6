// m3dAnnotationSetCustomDimC: the scale and transform of its annotations, and its registration as
// the class of "ANNOTATIONSETCUSTOMDIM" nodes (see m3dAnnotationSetCustomDimC.h).

#include "model/m3d/m3dAnnotationSetCustomDimC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Scales or transforms a set of custom dimensions by handing the call to its children through the
// inherited list walk. The set contributes only the argument test and the registration; the answer
// is 0 for a refused call and otherwise whatever the walk returns.
mzComStringC m3dAnnotationSetCustomDimC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetCustomDimC>);
}

int32_t m3dAnnotationSetCustomDimC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetCustomDimC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetCustomDimC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetCustomDimC::transform", matrix);
    // A refusal ends the call before the walk starts, so no child is transformed by it.
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetCustomDimCInM3dGeomOpBaseC, m3dAnnotationSetCustomDimC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
