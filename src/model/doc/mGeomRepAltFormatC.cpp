// mGeomRepAltFormatC: its registration as the class of "ALTFMTREP" nodes (see
// mGeomRepAltFormatC.h).

#include "model/doc/mGeomRepAltFormatC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mGeomRepAltFormatC::keyword() {
    return mzComStringC(metaObjectClassKeyword<mGeomRepAltFormatC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInMGeomRepresentationC, mGeomRepAltFormatC, mGeomRepresentationC,
                       mGeomRepresentationC);

} // namespace
