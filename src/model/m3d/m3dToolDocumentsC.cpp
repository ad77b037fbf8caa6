// m3dToolDocumentsC: its registration as the class of "TOOLDOCS" nodes (see m3dToolDocumentsC.h).

#include "model/m3d/m3dToolDocumentsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dToolDocumentsC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dToolDocumentsC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dToolDocumentsC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
