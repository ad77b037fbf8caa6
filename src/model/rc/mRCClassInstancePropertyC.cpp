// mRCClassInstancePropertyC: the expression of instance properties and the writers and records of
// the four kinds (see mRCClassInstancePropertyC.h).

#include "model/rc/mRCClassInstancePropertyC.h"

#include "model/rc/internal/rcFields.h"
#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

// Writes the fields of instance properties and opens their nested records. Texts such as EXPR,
// VALUE, TYPE and SUBTYPE go through rcFields::writeText, while the class and array kinds hand out
// views with owns 0 on a child node found by keyword. The caller wraps a property in the subclass
// of its kind first, since the tag is not checked here.
void mRCClassInstancePropertyC::setExpression(const mzComStringC& expression) {
    rcFields::writeText(*this, rcFields::kExpression, expression);
}

mzComStringC mRCClassInstanceDoublePropertyC::keyword() {
    return mzComStringC("RCIPD");
}

mzComStringC mRCClassInstanceStringPropertyC::keyword() {
    return mzComStringC("RCIPS");
}

void mRCClassInstanceStringPropertyC::setValue(const mzComStringC& value) {
    rcFields::writeText(*this, rcFields::kValue, value);
}

mzComStringC mRCClassInstanceClassPropertyC::keyword() {
    return mzComStringC("RCIPCLASS");
}

mRCClassInstanceC mRCClassInstanceClassPropertyC::getInstance() {
    return mRCClassInstanceC(childByKey(mRCClassInstanceC::keyword()), 0);
}

void mRCClassInstanceClassPropertyC::setInstance(const mRCClassInstanceC& instance) {
    // Both nodes are tested before childByKey, so an empty source neither creates an RCCINS child
    // nor clears the value already there.
    if (hasNode() == 0 || instance.hasNode() == 0) {
        return;
    }
    // The content is copied into the existing child, so the source keeps its own tree and later
    // changes to it do not show here.
    metaObjectC(childByKey(mRCClassInstanceC::keyword()), 0)
        .assignContent(instance.getNodeHandle(), 0);
}

mzComStringC mRCClassInstanceArrayPropertyC::keyword() {
    return mzComStringC("RCIPA");
}

void mRCClassInstanceArrayPropertyC::setType(const mzComStringC& type) {
    rcFields::writeText(*this, rcFields::kType, type);
}

void mRCClassInstanceArrayPropertyC::setType(const char* type) {
    setType(mzComStringC(type));
}

void mRCClassInstanceArrayPropertyC::setSubType(const mzComStringC& subType) {
    rcFields::writeText(*this, rcFields::kSubType, subType);
}

mRCClassInstanceArrayDataC mRCClassInstanceArrayPropertyC::getArrayData() {
    // Building into this view appends, so running buildFromDefinition twice on it doubles the
    // elements.
    return mRCClassInstanceArrayDataC(childByKey(mRCClassInstanceArrayDataC::keyword()), 0);
}
