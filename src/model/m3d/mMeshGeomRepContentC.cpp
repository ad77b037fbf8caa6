// mMeshGeomRepContentC: its registration as the class of "MESHREPCONTENT" nodes (see
// mMeshGeomRepContentC.h).

#include "model/m3d/mMeshGeomRepContentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInMGeomRepresentationC, mMeshGeomRepContentC, mGeomRepresentationC,
                       mGeomRepresentationC);

} // namespace
