// mExtAttrStrC: its value as text and its registration as the class of "EXTATTRSTR" nodes (see
// mExtAttrStrC.h).

#include "model/doc/mExtAttrStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC mExtAttrStrC::valueString() {
    return valueText();
}

namespace {

[[maybe_unused]] const bool kInMExtAttrBaseC =
    metaObjectInterfaceHelperC<mExtAttrStrC, mExtAttrBaseC>::registerHelper<mExtAttrBaseC>();

} // namespace
