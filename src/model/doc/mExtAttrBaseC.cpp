// mExtAttrBaseC: the value as text handed to the class registered for the attribute's kind, and
// the name and value children (see mExtAttrBaseC.h).

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjStrC.h"

mzComStringC mExtAttrBaseC::valueString() {
    return dispatchByTag(*this, mzComStringC(), [](mExtAttrBaseC& p) { return p.valueString(); });
}

mzComStringC mExtAttrBaseC::getName() {
    return metaObjStrC(childByName("NAME"), 0).getString();
}

double mExtAttrBaseC::getValue(int32_t* found) {
    return metaObjDoubleC(childByName("VALUE"), 0).getDouble(found);
}

void mExtAttrBaseC::setValue(const mzComStringC& text) {
    metaObjStrC(childByName("VALUE"), 0).setString(text);
}

mzComStringC mExtAttrBaseC::valueText() {
    return metaObjStrC(childByName("VALUE"), 0).getString();
}
