// m3dAnnotationCustomDimViewC: its registration as the class of "ANNOCUSTDIMVIEW" nodes (see
// m3dAnnotationCustomDimViewC.h).

#include "model/m3d/m3dAnnotationCustomDimViewC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimViewC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimViewC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationCustomDimViewC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
