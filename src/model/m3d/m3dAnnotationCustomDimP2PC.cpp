// m3dAnnotationCustomDimP2PC: its registration as the class of "ANNOCUSTDIMP2P" nodes (see
// m3dAnnotationCustomDimP2PC.h).

#include "model/m3d/m3dAnnotationCustomDimP2PC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimP2PC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimP2PC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCustomDimP2PCInM3dGeomOpBaseC, m3dAnnotationCustomDimP2PC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
