// m3dAnnotationSetThreadC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETTHREAD" nodes (see m3dAnnotationSetThreadC.h).

#include "model/m3d/m3dAnnotationSetThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

int32_t m3dAnnotationSetThreadC::scale(double factor) {
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetThreadC::transform(const matrixC4x4<double>& matrix) {
    return transformListChildren(matrix);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetThreadC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
