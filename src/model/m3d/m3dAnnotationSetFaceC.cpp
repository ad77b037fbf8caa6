// m3dAnnotationSetFaceC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETFACE" nodes (see m3dAnnotationSetFaceC.h).

#include "model/m3d/m3dAnnotationSetFaceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Hands a scale or a transform of a set of face annotations on to its children, once
// geomOpArgumentsC has accepted the argument.
mzComStringC m3dAnnotationSetFaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetFaceC>);
}

int32_t m3dAnnotationSetFaceC::scale(double factor) {
    // The cast picks the geometry part of the set, which has a list part too; the name passed
    // along identifies the operation being checked.
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetFaceC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetFaceC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetFaceC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

// The tag in this class's keyword leads to the class through this row, so a new tag has to be
// changed there.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetFaceCInM3dGeomOpBaseC, m3dAnnotationSetFaceC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
