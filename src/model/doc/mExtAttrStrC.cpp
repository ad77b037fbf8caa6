// mExtAttrStrC: its value as text and its registration as the class of "EXTATTRSTR" nodes (see
// mExtAttrStrC.h).

#include "model/doc/mExtAttrStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mExtAttrStrC::valueString() {
    return valueText();
}

namespace {

VORMNX_MODEL_CLASS_ROW(kMExtAttrStrCInMExtAttrBaseC, mExtAttrStrC, mExtAttrBaseC, mExtAttrBaseC);

} // namespace
