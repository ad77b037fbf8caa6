// Helpers of the runtime-class tests: the NAME and VALUE texts of records, and instances built
// from a container of definitions given as neutral text.
#pragma once

#include "model/rc/mRCClassDefinitionC.h"
#include "model/rc/mRCClassInstanceC.h"

#include "model/meta/metaObjStrC.h"

#include "metaTestSupport.h"

#include <string>

namespace rcTestSupport {

inline std::string nameOf(const metaObjectC& record) {
    return metaObjStrC(record.childNamedAt(mzComStringC("NAME")), 0).getString().toUtf8();
}

// "NAME=VALUE" of a double property, the value as the tree renders it.
inline std::string nameAndValue(const metaObjectC& property) {
    const metaTreePtrT value = property.childNamedAt(mzComStringC("VALUE"));
    return nameOf(property) + "=" + metaTestSupport::rendered(metaApi::getFirstChild(value));
}

// A free instance, owned by the caller, built from the container's definition of the class.
inline mRCClassInstanceC builtInstance(const metaObjectC& container, const char* className) {
    mRCClassInstanceC instance = mRCClassInstanceC::newFreeInstance(1);
    mRCClassDefinitionC definition =
        mRCClassDefinitionC::findDefinition(container, mzComStringC(className));
    EXPECT_TRUE(definition.isClassDefinition()) << className;
    instance.buildFromDefinition(definition, container);
    return instance;
}

} // namespace rcTestSupport
