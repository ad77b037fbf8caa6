// m3dAnnotationCustomDimP2PC: its registration as the class of "ANNOCUSTDIMP2P" nodes (see
// m3dAnnotationCustomDimP2PC.h).

#include "model/m3d/m3dAnnotationCustomDimP2PC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimP2PC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimP2PC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCustomDimP2PC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
