// mMeshGeomRepContentC: its registration as the class of "MESHREPCONTENT" nodes (see
// mMeshGeomRepContentC.h).

#include "model/m3d/mMeshGeomRepContentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInMGeomRepresentationC =
    metaObjectInterfaceHelperC<mMeshGeomRepContentC,
                               mGeomRepresentationC>::registerHelper<mGeomRepresentationC>();

} // namespace
