// m3dMemberC: its keyword and its registration as the class of "MEMBER" nodes (see m3dMemberC.h).

#include "model/m3d/m3dMemberC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dMemberC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dMemberC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dMemberC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
