// m3dParamClassificationEntryInstanceC: its instance id, its value instance search, the model
// instances naming it, and its registration as the class of "PCLASSENTRYI" nodes (see
// m3dParamClassificationEntryInstanceC.h).

#include "model/param/m3dParamClassificationEntryInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationEntryInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamClassificationEntryInstanceCInM3dParamEntityC,
                       m3dParamClassificationEntryInstanceC, m3dParamEntityC, m3dParamEntityC);

} // namespace

namespace refs = paramReferenceAccess;

mzComStringC m3dParamClassificationEntryInstanceC::getInstanceId(int32_t* found) {
    return refs::readText(*this, "INSTANCEID", found);
}

m3dParamClassificationValueInstanceC
m3dParamClassificationEntryInstanceC::findClassificationValueInstanceById(
    const mzComStringC& valueId) {
    return refs::firstMatching<m3dParamClassificationValueInstanceC>(
        [&] { return getClassificationValueInstanceRefCount(); },
        [&](int32_t i) { return getClassificationValueInstance(i); },
        [&](m3dParamClassificationValueInstanceC& value) { return value.getValueId() == valueId; });
}

pageMemC<m3dParamModelInstanceC>&
m3dParamClassificationEntryInstanceC::getReferencingModelInstances(
    pageMemC<m3dParamModelInstanceC>& out) {
    return refs::collectReferencingOwners(
        *this, out, [](m3dParamDocumentC& d) { return d.getModelInstanceCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getModelInstance(i); },
        [](m3dParamModelInstanceC& m) { return m.getClassificationEntryInstanceRefCount(); },
        [](m3dParamModelInstanceC& m, int32_t j) { return m.getClassificationEntryInstance(j); });
}
