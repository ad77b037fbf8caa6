// mGeomRepAltFormatC: its registration as the class of "ALTFMTREP" nodes (see
// mGeomRepAltFormatC.h).

#include "model/doc/mGeomRepAltFormatC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mGeomRepAltFormatC::keyword() {
    return mzComStringC(metaObjectClassKeyword<mGeomRepAltFormatC>);
}

namespace {

[[maybe_unused]] const bool kInMGeomRepresentationC =
    metaObjectInterfaceHelperC<mGeomRepAltFormatC,
                               mGeomRepresentationC>::registerHelper<mGeomRepresentationC>();

} // namespace
