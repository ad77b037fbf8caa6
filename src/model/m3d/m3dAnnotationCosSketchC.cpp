// m3dAnnotationCosSketchC: its keyword and its registration as the class of "ANNOTATIONCOSSKETCH"
// nodes (see m3dAnnotationCosSketchC.h).

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCosSketchC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCosSketchC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCosSketchC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
