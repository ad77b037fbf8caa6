// m3dAnnotationSetCosmeticDrawsC: its registration as the class of "ANNOTATIONSETCOSDRAWS" nodes
// (see m3dAnnotationSetCosmeticDrawsC.h).

#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetCosmeticDrawsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetCosmeticDrawsC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetCosmeticDrawsC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
