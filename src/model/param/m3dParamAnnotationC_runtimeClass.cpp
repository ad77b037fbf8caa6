// m3dParamAnnotationC: the runtime class instance of an annotation, made from the runtime class of
// its document that its "PRCCREF" names (see m3dParamAnnotationC.h).

#include "model/param/m3dParamAnnotationC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/rc/mRCClassInstanceC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Appends one instance property for the runtime class property: a text ("RCIPS") for the type
// "S" exactly, else a number ("RCIPD"); NAME, EXPR and VALUE written in this order.
void appendProperty(mRCClassInstancePropertiesC& properties,
                    m3dParamRuntimeClassPropertyC& property) {
    const bool isText = property.getType() == mzComStringC("S");
    mRCClassInstancePropertyC record =
        properties.addProperty(isText ? mRCClassInstanceStringPropertyC::keyword()
                                      : mRCClassInstanceDoublePropertyC::keyword());
    metaObjStrC(record.childByName("NAME"), 0).setString(property.getName());
    record.setExpression(property.getExpression());
    if (isText) {
        mRCClassInstanceStringPropertyC(record, -1).setValue(property.getValue());
    } else {
        metaObjDoubleC(record.childByName("VALUE"), 0).setDouble(property.getValue().toDouble());
    }
}

} // namespace

mRCClassInstanceC m3dParamAnnotationC::buildRuntimeClassInstance() {
    m3dParamRuntimeClassC runtimeClass = getRuntimeClass();
    // Owned while it is built, so a throw on the way releases it; then handed to the answer.
    mRCClassInstanceC instance = mRCClassInstanceC::newFreeInstance(1);
    metaObjStrC(instance.childByName("NAME"), 0).setString(runtimeClass.getName());
    for (int32_t i = 0; i < runtimeClass.getPropertyCount(); ++i) {
        m3dParamRuntimeClassPropertyC property = runtimeClass.getProperty(i);
        mRCClassInstancePropertiesC properties = instance.getProperties();
        appendProperty(properties, property);
    }
    const metaTreePtrT node = instance.getNodeHandle();
    instance.clearOwns();
    return mRCClassInstanceC(node, 1);
}
