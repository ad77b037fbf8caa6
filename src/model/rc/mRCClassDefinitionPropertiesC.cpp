// mRCClassDefinitionPropertiesC and mRCClassDefinitionArrayDataC: their keywords (see
// mRCClassDefinitionPropertiesC.h).

#include "model/rc/mRCClassDefinitionPropertiesC.h"

mzComStringC mRCClassDefinitionPropertiesC::keyword() {
    return mzComStringC("RCDPL");
}

mzComStringC mRCClassDefinitionArrayDataC::keyword() {
    return mzComStringC("RCDPAP");
}
