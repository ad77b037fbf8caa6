// mDocClassifyVarInfoC: the text fields of a variable record (see mDocClassifyVarInfoC.h).

#include "model/doc/mDocClassifyVarInfoC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Gives access to the four texts of a variable record, each call finding the child by its tag, or
// appending it, and reading or writing it through a temporary string view that owns nothing.
constexpr const char* kClassifyValueKey = "VALUE";
constexpr const char* kUnitKey = "UNIT";

} // namespace

mzComStringC mDocClassifyVarInfoC::getVarId() {
    return metaObjStrC(childByKey(varIdKeyword()), 0).getString();
}

mzComStringC mDocClassifyVarInfoC::getVarName() {
    return metaObjStrC(childByKey(varNameKeyword()), 0).getString();
}

mzComStringC mDocClassifyVarInfoC::getValue() {
    return metaObjStrC(childByName(kClassifyValueKey), 0).getString();
}

mzComStringC mDocClassifyVarInfoC::getUnit() {
    return metaObjStrC(childByName(kUnitKey), 0).getString();
}

void mDocClassifyVarInfoC::setVarId(const mzComStringC& id) {
    metaObjStrC(childByKey(varIdKeyword()), 0).setString(id);
}

void mDocClassifyVarInfoC::setVarName(const mzComStringC& name) {
    metaObjStrC(childByKey(varNameKeyword()), 0).setString(name);
}

// Only the VALUE text changes: going from 25 with unit mm to 1 with unit in takes setUnit as well,
// or the record reads 1 mm.
void mDocClassifyVarInfoC::setValue(const mzComStringC& value) {
    metaObjStrC(childByName(kClassifyValueKey), 0).setString(value);
}

void mDocClassifyVarInfoC::setUnit(const mzComStringC& unit) {
    metaObjStrC(childByName(kUnitKey), 0).setString(unit);
}
