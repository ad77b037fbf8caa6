// m3dAnnotationCosSketchC: its keyword and its registration as the class of "ANNOTATIONCOSSKETCH"
// nodes (see m3dAnnotationCosSketchC.h).

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCosSketchC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCosSketchC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationCosSketchC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
