// pShellVarValueC: a variable's value read as a number (see pShellVarBaseC.h).

#include "model/doc/pShellVarBaseC.h"

double pShellVarValueC::getValueDouble() {
    mzComStringC text = getValue();
    return text.replace(mzComStringC(","), mzComStringC(".")).toDouble();
}
