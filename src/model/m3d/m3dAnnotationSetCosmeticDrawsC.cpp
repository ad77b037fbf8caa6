// m3dAnnotationSetCosmeticDrawsC: the list, scale and transform of its cosmetic sketches, and its
// registration as the class of "ANNOTATIONSETCOSDRAWS" nodes (see
// m3dAnnotationSetCosmeticDrawsC.h).

#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

// Lists the cosmetic sketches of a set and applies scale and transform to them. The listing
// follows the sibling chain and accepts every child, while the two operations select by the sketch
// tag, so a child with another tag is listed but neither scaled nor transformed by them.
mzComStringC m3dAnnotationSetCosmeticDrawsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetCosmeticDrawsC>);
}

void m3dAnnotationSetCosmeticDrawsC::getCosmeticSketches(
    pageMemC<m3dAnnotationCosSketchC>& out) const {
    // The list in out is not cleared first: with two entries already there and three children
    // here, it ends with five.
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        out.append(m3dAnnotationCosSketchC(child, 0));
    }
}

int32_t m3dAnnotationSetCosmeticDrawsC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetCosmeticDrawsC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // The children are selected by tag, and the answer is 1 even when none of them matches.
    scaleChildren(factor, m3dAnnotationCosSketchC::keyword());
    return 1;
}

int32_t m3dAnnotationSetCosmeticDrawsC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetCosmeticDrawsC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    transformChildren(matrix, m3dAnnotationCosSketchC::keyword());
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetCosmeticDrawsCInM3dGeomOpBaseC,
                       m3dAnnotationSetCosmeticDrawsC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
