// mMeshAsmC: its registration as the class of "MESHASM" nodes (see mMeshAsmC.h).

#include "model/m3d/mMeshAsmC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the mMesh3dBaseC part, which document callers convert back to
// mMeshDocC.
[[maybe_unused]] const bool kInMMeshDocC =
    metaObjectInterfaceHelperC<mMeshAsmC, mMesh3dBaseC>::registerHelper<mMeshDocC>();

} // namespace
