// m3dToolDocumentC: its registration as the class of "TOOLDOC" nodes (see m3dToolDocumentC.h).

#include "model/m3d/m3dToolDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dToolDocumentC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dToolDocumentC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dToolDocumentC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
