// mExtAttrValC: its value as text and its registration as the class of "EXTATTRVAL" nodes (see
// mExtAttrValC.h).

#include "model/doc/mExtAttrValC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mExtAttrValC::valueString() {
    return mzComStringC::number(getValue(), 'g', 14);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kMExtAttrValCInMExtAttrBaseC, mExtAttrValC, mExtAttrBaseC, mExtAttrBaseC);

} // namespace
