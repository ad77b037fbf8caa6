// m3dAnnotationCustomDimRefPointListC: its registration as the class of "ANNOCUSTDIMREFPOINTS"
// nodes (see m3dAnnotationCustomDimRefPointListC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationCustomDimRefPointListC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
