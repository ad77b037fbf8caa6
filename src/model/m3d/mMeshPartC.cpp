// mMeshPartC: its registration as the class of "MESHPART" nodes (see mMeshPartC.h).

#include "model/m3d/mMeshPartC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the mMesh3dBaseC part, which document callers convert back to
// mMeshDocC.
VORMNX_MODEL_CLASS_ROW(kInMMeshDocC, mMeshPartC, mMesh3dBaseC, mMeshDocC);

} // namespace
