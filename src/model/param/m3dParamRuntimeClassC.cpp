// m3dParamRuntimeClassC and m3dParamRuntimeClassPropertyC: the runtime classes of a parametric
// document and their properties (see m3dParamRuntimeClassC.h and
// m3dParamRuntimeClassPropertyC.h).

#include "model/param/m3dParamRuntimeClassC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/param/m3dParamRuntimeClassPropertyC.h"

namespace refs = paramReferenceAccess;

// Reads the texts of runtime classes and their properties from keyed children of their nodes, and
// links a class to its properties by identifier. The class holds just a list of identifiers; the
// property entities belong to the document, which is asked for them on each access.
mzComStringC m3dParamRuntimeClassC::getName(int32_t* found) {
    return refs::readText(*this, "PNAME", found);
}

m3dParamRuntimeClassPropertyReferencesC m3dParamRuntimeClassC::getPropertyReferences() {
    return m3dParamRuntimeClassPropertyReferencesC(
        childByKey(m3dParamRuntimeClassPropertyReferencesC::keyword()), 0);
}

int32_t m3dParamRuntimeClassC::getPropertyCount() {
    return getPropertyReferences().count();
}

m3dParamRuntimeClassPropertyC m3dParamRuntimeClassC::getProperty(int32_t index) {
    // Two lookups: the index picks an identifier from the list, and the lambda's i is that
    // identifier, not the index. With a list of 4 and 7, index 1 asks the document for property 7.
    return refs::resolveElement<m3dParamRuntimeClassPropertyC>(
        *this, getPropertyReferences(), index,
        [](m3dParamDocumentC& d, int32_t i) { return d.getRuntimeClassProperty(i); });
}

int32_t m3dParamRuntimeClassC::addPropertyReference(int32_t id) {
    // The identifier is checked neither against the document nor for duplicates, so adding 7 twice
    // lists that property twice.
    getPropertyReferences().append(id);
    return 1;
}

mzComStringC m3dParamRuntimeClassPropertyC::getName(int32_t* found) {
    return refs::readText(*this, "PNAME", found);
}

mzComStringC m3dParamRuntimeClassPropertyC::getType(int32_t* found) {
    return refs::readText(*this, "PTYPE", found);
}

mzComStringC m3dParamRuntimeClassPropertyC::getExpression(int32_t* found) {
    return refs::readText(*this, "PEXPR", found);
}

mzComStringC m3dParamRuntimeClassPropertyC::getValue(int32_t* found) {
    return refs::readText(*this, "PVALUE", found);
}
