// mExtAttrVarC: its value as text and its registration as the class of "EXTATTRVAR" nodes (see
// mExtAttrVarC.h).

#include "model/doc/mExtAttrVarC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mExtAttrVarC::valueString() {
    return valueText();
}

namespace {

VORMNX_MODEL_CLASS_ROW(kMExtAttrVarCInMExtAttrBaseC, mExtAttrVarC, mExtAttrBaseC, mExtAttrBaseC);

} // namespace
