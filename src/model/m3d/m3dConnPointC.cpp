// m3dConnPointC: its keyword and its registration as the class of "CONNPOINT" nodes (see
// m3dConnPointC.h).

#include "model/m3d/m3dConnPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dConnPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dConnPointC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dConnPointC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
