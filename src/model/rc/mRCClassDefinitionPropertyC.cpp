// mRCClassDefinitionPropertyC: the kind tests of definition properties and the readers of the four
// kinds (see mRCClassDefinitionPropertyC.h).

#include "model/rc/mRCClassDefinitionPropertyC.h"

#include "model/rc/internal/rcFields.h"
#include "model/rc/mRCClassDefinitionPropertiesC.h"

namespace {

// Tells which kind a definition property is and reads the fields of that kind. Each literal below
// serves both the kind test in the base class and the keyword() of the matching subclass, so the
// two cannot drift apart. The tests only compare the node's tag, while the readers go through
// rcFields and are not const, since a read may create the child. No reader checks the tag, so
// callers test the kind before they choose the subclass.
const char kDouble[] = "RCDPD";
const char kString[] = "RCDPS";
const char kClass[] = "RCDPCLASS";
const char kArray[] = "RCDPA";

} // namespace

bool mRCClassDefinitionPropertyC::isDouble() const {
    return hasTag(mzComStringC(kDouble)) != 0;
}

bool mRCClassDefinitionPropertyC::isString() const {
    return hasTag(mzComStringC(kString)) != 0;
}

bool mRCClassDefinitionPropertyC::isClass() const {
    return hasTag(mzComStringC(kClass)) != 0;
}

bool mRCClassDefinitionPropertyC::isArray() const {
    return hasTag(mzComStringC(kArray)) != 0;
}

mzComStringC mRCClassDefinitionDoublePropertyC::keyword() {
    return mzComStringC(kDouble);
}

double mRCClassDefinitionDoublePropertyC::getDefaultValue(int32_t* found) {
    // A stored 0 and a DEFVALUE without a number both answer 0; only found tells them apart.
    return rcFields::readDouble(*this, rcFields::kDefaultValue, found);
}

mzComStringC mRCClassDefinitionStringPropertyC::keyword() {
    return mzComStringC(kString);
}

mzComStringC mRCClassDefinitionStringPropertyC::getDefaultValue(int32_t* found) {
    return rcFields::readText(*this, rcFields::kDefaultValue, found);
}

mzComStringC mRCClassDefinitionClassPropertyC::keyword() {
    return mzComStringC(kClass);
}

mzComStringC mRCClassDefinitionClassPropertyC::getClassName(int32_t* found) {
    return rcFields::readText(*this, rcFields::kClassName, found);
}

mzComStringC mRCClassDefinitionArrayPropertyC::keyword() {
    return mzComStringC(kArray);
}

mzComStringC mRCClassDefinitionArrayPropertyC::getType(int32_t* found) {
    return rcFields::readText(*this, rcFields::kType, found);
}

mzComStringC mRCClassDefinitionArrayPropertyC::getSubType(int32_t* found) {
    return rcFields::readText(*this, rcFields::kSubType, found);
}

mRCClassDefinitionArrayDataC mRCClassDefinitionArrayPropertyC::getArrayData() {
    // The 0 leaves the RCDPAP node with the property's tree, so the view is usable only while that
    // tree lives.
    return mRCClassDefinitionArrayDataC(childByKey(mRCClassDefinitionArrayDataC::keyword()), 0);
}
