// mRCClassInstanceC: the records of an instance and the new free instance (see mRCClassInstanceC.h;
// building is in mRCClassInstanceC_build.cpp, the lookups in mRCClassInstanceC_lookup.cpp).

#include "model/rc/mRCClassInstanceC.h"

#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "model/meta/metaTreeApi.h"

// Reaches the child records of an instance node by keyword, makes free instance nodes and tests
// whether a node is an instance. The getters wrap the child with owns 0 and create it when
// missing, so hasBaseClasses is the question to ask first when the tree must stay unchanged.
mzComStringC mRCClassInstanceC::keyword() {
    return mzComStringC("RCCINS");
}

mRCClassInstanceC mRCClassInstanceC::newFreeInstance(int32_t owns) {
    // With owns 0 nothing here releases the node; rcBuild::createInstance relies on that when it
    // binds the handle to its output with owns 1.
    return mRCClassInstanceC(metaApi::newNamedNode(keyword()), owns);
}

mRCClassInstancePropertiesC mRCClassInstanceC::getProperties() {
    return mRCClassInstancePropertiesC(childByKey(mRCClassInstancePropertiesC::keyword()), 0);
}

mRCClassInstanceBaseClassesC mRCClassInstanceC::getBaseClasses() {
    return mRCClassInstanceBaseClassesC(childByKey(mRCClassInstanceBaseClassesC::keyword()), 0);
}

bool mRCClassInstanceC::hasBaseClasses() const {
    return hasChildNamed(mRCClassInstanceBaseClassesC::keyword()) != 0;
}

void mRCClassInstanceC::setBaseClasses(const metaObjectC& other) {
    // Tested before childByKey, which would create RCCIBC and so make hasBaseClasses true although
    // nothing was copied.
    if (hasNode() == 0 || other.hasNode() == 0) {
        return;
    }
    metaObjectC(childByKey(mRCClassInstanceBaseClassesC::keyword()), 0)
        .assignContent(other.getNodeHandle(), 0);
}

bool mRCClassInstanceC::isClassInstance() const {
    return isClassInstance(getNodeHandle());
}

bool mRCClassInstanceC::isClassInstance(metaTreePtrT node) {
    // The order matters: the tree calls run only on a real node, and the tag is read only from a
    // name node.
    return node != 0 && metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
}

mzComStringC mRCClassInstanceBaseClassesC::keyword() {
    return mzComStringC("RCCIBC");
}

mRCClassInstanceC mRCClassInstanceBaseClassesC::addInstance() {
    return mRCClassInstanceC(metaObjKeyContainerC::addChild(mRCClassInstanceC::keyword()), 0);
}
