// mMeshAsmC: its registration as the class of "MESHASM" nodes (see mMeshAsmC.h).

#include "model/m3d/mMeshAsmC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the mMesh3dBaseC part, which document callers convert back to
// mMeshDocC.
VORMNX_MODEL_CLASS_ROW(kInMMeshDocC, mMeshAsmC, mMesh3dBaseC, mMeshDocC);

} // namespace
