// m3dMateTransZC: its registration as the class of "TRANSZ" nodes (see m3dMateTransZC.h).

#include "model/m3d/m3dMateTransZC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dMateTransZC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dMateTransZC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dMateTransZC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
