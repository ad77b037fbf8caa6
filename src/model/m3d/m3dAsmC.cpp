// m3dAsmC: its registrations as the class of "ASSEMBLY" nodes (see m3dAsmC.h).

#include "model/m3d/m3dAsmC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families: the document and the geometry operations of an
// ASSEMBLY node get one prototype each, both handed out through the m3dGeomOpBaseC part,
// which document callers convert back to m3dDocumentC.
[[maybe_unused]] const bool kInM3dDocumentC =
    metaObjectInterfaceHelperC<m3dAsmC, m3dGeomOpBaseC>::registerHelper<m3dDocumentC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAsmC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
