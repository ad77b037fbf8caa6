// m3dAnnotationCustomDimViewListC: the scale and transform of its children, and its registration as
// the class of "ANNOCUSTDIMVIEWLIST" nodes (see m3dAnnotationCustomDimViewListC.h).

#include "model/m3d/m3dAnnotationCustomDimViewListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Applies scale and transform to a whole list of views by delegating to the inherited walk over
// the children. Each child is handled by the class registered for its tag, so nothing here depends
// on what a view stores, and a child whose tag has no class stays as it is.
mzComStringC m3dAnnotationCustomDimViewListC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimViewListC>);
}

int32_t m3dAnnotationCustomDimViewListC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationCustomDimViewListC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationCustomDimViewListC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationCustomDimViewListC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

// Registers the class under m3dGeomOpBaseC, so that an operation dispatched by tag reaches the
// overrides above.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCustomDimViewListCInM3dGeomOpBaseC,
                       m3dAnnotationCustomDimViewListC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
