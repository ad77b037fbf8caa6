// m3dParamClassificationValueInstanceC: its value, unit and its value's id and name, the entry
// instances naming it, and its registration as the class of "PCLASSVALUEI" nodes (see
// m3dParamClassificationValueInstanceC.h).

#include "model/param/m3dParamClassificationValueInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamClassificationValueInstanceCInM3dParamEntityC,
                       m3dParamClassificationValueInstanceC, m3dParamEntityC, m3dParamEntityC);

} // namespace

namespace refs = paramReferenceAccess;

mzComStringC m3dParamClassificationValueInstanceC::getValue(int32_t* found) {
    return refs::readText(*this, "VALUE", found);
}

mzComStringC m3dParamClassificationValueInstanceC::getUnit(int32_t* found) {
    return refs::readText(*this, "UNIT", found);
}

mzComStringC m3dParamClassificationValueInstanceC::getValueId() {
    return getClassificationValue().getValueId(&metaValueValid);
}

mzComStringC m3dParamClassificationValueInstanceC::getValueName() {
    return getClassificationValue().getValueName(&metaValueValid);
}

pageMemC<m3dParamClassificationEntryInstanceC>&
m3dParamClassificationValueInstanceC::getReferencingClassificationEntryInstances(
    pageMemC<m3dParamClassificationEntryInstanceC>& out) {
    return refs::collectReferencingOwners(
        *this, out, [](m3dParamDocumentC& d) { return d.getClassificationEntryInstanceCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getClassificationEntryInstance(i); },
        [](m3dParamClassificationEntryInstanceC& e) {
            return e.getClassificationValueInstanceRefCount();
        },
        [](m3dParamClassificationEntryInstanceC& e, int32_t j) {
            return e.getClassificationValueInstance(j);
        });
}
