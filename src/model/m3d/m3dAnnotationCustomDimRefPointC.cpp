// m3dAnnotationCustomDimRefPointC: its registration as the class of "ANNOCUSTDIMREFPOINT" nodes
// (see m3dAnnotationCustomDimRefPointC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimRefPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimRefPointC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationCustomDimRefPointC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
